/*
 * Holds the state that the model's functions share instead of passing it to each other: devices
 * and their grids, parameter templates, the drop position, clipboards and dialog answers. A drop,
 * for instance, is read from gDropRow and gDropCol, and the slot it filled is left in
 * gCurParamIndex.
 */
#include "model/Globals.h"

namespace model {

SafeArray<DeviceRecord> gDevices;
DeviceRecord gBlankDevice;
// Indexed by the same device number as gDevices, so both must cover the same devices.
rt::Vector<GridBlock> gGridBlocks;
rt::Vector<WheelGrid> gWheelCells;
rt::Vector<std::u16string> gFileNames;
std::int16_t gFileCount = 0;
std::int16_t gDeviceCount = 0;
std::int16_t gNoDevices = 0;
SafeArray<DeviceRecord> gWriteDevices(0, 1);
rt::Vector<FamilyRec> gFamilies;

rt::InlineArray<std::u16string, kParamTypeCount> gParamTypeNames;
rt::InlineArray<DeviceParam, kParamTypeCount> gParamTypes{};
rt::InlineArray<std::int32_t, kParamTypeCount> gParamTypeBanks{};

std::int32_t gLoadMode = 0;
std::int32_t gStartDeviceId = 0;
bool gLibraryReadOnly = false;
std::int32_t gCurrentTab = 0;
std::u16string gDirPath;
std::u16string gWorkDirPath;
std::u16string gShowDevicePath;
std::u16string gIconPath;
std::u16string gErrorContext;

std::int16_t gDropParType = 0;
std::int16_t gDropOffset = 0;
std::int16_t gDropCol = 0;
std::int16_t gDropRow = 0;
bool gDropOnOccupied = false;
std::int16_t gComboOffset = 0;
std::int16_t gCurParamIndex = 0;
std::int16_t gPrevControlOffset = 0;
std::int32_t gCurrentBank = 0;
std::int32_t gWheelDragSource = 0;

// Starts with a free type so that ParamClipboardHolds answers false until a parameter has been
// copied.
DeviceParam gParamClipboard = [] {
    DeviceParam empty;
    empty.Type = kFreeType;
    return empty;
}();
ParamOffset gOffsetClipboard;
WheelCell gWheelClipCell;
WheelAssignSlot gWheelClipSlot;
DeviceParam gParamBackup;
bool gSaveAsOk = false;
std::u16string gSaveAsFolder;
std::int32_t gCreationType = 0;
std::int32_t gStartLoadAction = 0;
std::u16string InputBoxAnswer;
std::int32_t MsgBoxAnswer = 0;

bool gComboClickOn = false;
std::u16string gBlankName7;

} // namespace model
