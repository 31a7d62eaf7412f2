#pragma once
// The module-level tables and variables of the editor: created empty when the
// library loads, alive while it stays loaded, read and written directly by
// the windows and the shared procedures. All on the user-interface thread.
//
// The selected tree node (gSelectedNode) lives in the main window; the model
// reaches its text and tag through gMainForm (MainFormPort.h).
#include <cstdint>
#include <string>

#include "automation/SafeArray.h"
#include "model/Records.h"
#include "runtime/Checked.h"

namespace model {

enum START_MODE : std::int32_t {
    SM_NORMAL = 1,
    SM_SHOW_DEVICE = 2,
    SM_NEW_DEVICE = 3,
};

// ---- Device tables (entry i of each belongs to device i) ----
// Lower bound 0, 9552-byte elements: handed to Stelvar as they are. Sized only
// through ResetDeviceList and ResizeDeviceList.
extern SafeArray<DeviceRecord> gDevices;
extern DeviceRecord gBlankDevice; // the receive template
extern rt::Vector<GridBlock> gGridBlocks;
extern rt::Vector<WheelGrid> gWheelCells;
// Listed entry names, each with one trailing NUL character, relative to gDirPath.
extern rt::Vector<std::u16string> gFileNames;
extern std::int16_t gFileCount;
extern std::int16_t gDeviceCount;
extern std::int16_t gNoDevices; // -1 while no device is loaded, 0 after a load
// The write buffer, bounds 0 to 1: the record for Stelvar's write call and a
// backup during a file-type conversion.
extern SafeArray<DeviceRecord> gWriteDevices;
extern rt::Vector<FamilyRec> gFamilies;

// ---- Parameter types, by type number 0..68 ----
extern rt::InlineArray<std::u16string, kParamTypeCount> gParamTypeNames;
extern rt::InlineArray<DeviceParam, kParamTypeCount> gParamTypes;
extern rt::InlineArray<std::int32_t, kParamTypeCount> gParamTypeBanks;

// ---- Selection, paths and start state ----
extern std::int32_t gLoadMode; // a START_MODE
extern std::int32_t gStartDeviceId;
extern bool gLibraryReadOnly;
extern std::int32_t gCurrentTab; // 1 details, 2 parameter setup, 3 wheel assignments
extern std::u16string gDirPath;  // library folder; first argument of every Stelvar call
extern std::u16string gWorkDirPath;
extern std::u16string gShowDevicePath;
extern std::u16string gIconPath;
extern std::u16string gErrorContext; // context of the failure being reported

// ---- Page state of the main window ----
extern std::int16_t gDropParType;
extern std::int16_t gDropOffset;
extern std::int16_t gDropCol;
extern std::int16_t gDropRow; // 253 = the Extern cell
extern bool gDropOnOccupied;
extern std::int16_t gComboOffset;
extern std::int16_t gCurParamIndex;
extern std::int16_t gPrevControlOffset;
extern std::int32_t gCurrentBank;     // 1 to 6
extern std::int32_t gWheelDragSource; // 0 none, 1 grid cell, 2 wheel clipboard, 4 parameter list

// ---- Clipboards and dialog results ----
extern DeviceParam gParamClipboard;
extern ParamOffset gOffsetClipboard;
extern WheelCell gWheelClipCell;
extern WheelAssignSlot gWheelClipSlot;
extern DeviceParam gParamBackup;
extern bool gSaveAsOk;
extern std::u16string gSaveAsFolder;
extern std::int32_t gCreationType;    // 1 Orvalis, 0 Talvek
extern std::int32_t gStartLoadAction; // 1 load, 2 finish a save-as, 3 reload
extern std::u16string InputBoxAnswer;
extern std::int32_t MsgBoxAnswer;

// ---- Parameter dialog helpers ----
extern bool gComboClickOn;
extern std::u16string gBlankName7; // seven blanks once the type names are filled

} // namespace model
