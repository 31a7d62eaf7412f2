#pragma once
// The device records. DeviceRecord arrays are handed to Stelvar exactly as
// they lie in memory and filled in place, so the layout of every record nested
// in DeviceRecord is a binary contract: each size and offset is asserted below.
// Texts are 32-bit text references, lists 32-bit array references; copying a
// record copies them by value (shared bodies, copy on write). A record whose
// bytes are all zero is a valid empty record, and a default-constructed one is
// all zero, gaps included.
#include <cstddef>
#include <cstdint>

#include "automation/Bstr.h"
#include "automation/SafeArray.h"
#include "runtime/Checked.h"
#include "runtime/RuntimeError.h"

namespace model {

using automation::Bstr;
using automation::SafeArray;

constexpr int kParamSlots = 128;    // parameter slots (and offsets) of a device
constexpr int kWheelSlots = 8;      // wheel assignments of a parameter
constexpr int kControlSteps = 24;   // commands of the control channel
constexpr int kParamTypeCount = 69; // predefined parameter types

constexpr std::uint8_t kFreeType = 255;            // DeviceParam.Type of a free slot
constexpr std::uint8_t kNoOffset = 255;            // ParamOffset / DeviceControl.Offset: none
constexpr std::uint8_t kAllOffsets = 254;          // DeviceControl.Offset: broadcast
constexpr std::uint8_t kFreeWheel = 10;            // WheelAssignSlot.Wheel of a free slot
constexpr std::int32_t kMovingHeadFlag = 1;        // DeviceRecord.Flags bit 0
constexpr std::int32_t kNotLoadedFlag = INT32_MIN; // DeviceRecord.Flags bit 31
// DeviceRecord.Flags bit 30, only beside bit 31: the device was listed but its
// header (ID, family) could not be read, so its Id is a placeholder.
constexpr std::int32_t kUnreadableHeaderFlag = 0x40000000;

// One named value range of a parameter. 20 bytes.
struct ParamStep {
    std::uint8_t MinLow = 0;
    std::uint8_t MinHigh = 0;
    std::uint8_t MaxLow = 0;
    std::uint8_t MaxHigh = 0;
    std::int32_t Flags = 0;     // 1 discrete, 2 stopper, 4 after a stopper, 8 dark gel
    std::uint8_t Reserved8 = 0; // left as the library set it
    std::uint8_t Mode = 0;      // 0 one value, 1 range, 2 discrete
    std::uint8_t Gap10[2]{};
    Bstr Name;
    Bstr IconFile;
};

// The steps of a parameter; Items may hold more elements than Count. 8 bytes.
struct ParamStepList {
    std::int32_t Count = 0;
    SafeArray<ParamStep> Items;
};

// One wheel assignment. 4 bytes.
struct WheelAssignSlot {
    std::uint8_t Bank = 0;        // 1 to 6
    std::uint8_t Layer = 0;       // 0 to 5
    std::uint8_t Wheel = 0;       // 1-5 console wheel, 0 intensity, 8/9 trackball, 10 free
    std::uint8_t Sensitivity = 0; // 0 to 6, 3 is the middle
};

// The wheel assignments of a parameter. 36 bytes, byte-aligned.
struct ParamWheelList {
    std::uint8_t Count = 0; // used slots, 0 to 8
    std::uint8_t Reserved1[3]{};
    rt::InlineArray<WheelAssignSlot, kWheelSlots> Slots{};
};

// One parameter slot; free when Type is 255. 68 bytes.
struct DeviceParam {
    std::uint8_t Type = 0; // 0 to 68; bit 7 is the Talvek instance bit
    std::uint8_t InstanceMark = 0;
    std::uint8_t HomeLow = 0;
    std::uint8_t HomeHigh = 0;
    std::int32_t LibType = 0; // 0 Focus, 1 Color, 2 Beam, 3 Intensity
    std::int32_t Bank = 0;
    std::int32_t Flags = 0; // 1 jump at start, 2 invert, 4 excluded, 8 tracking, 16 priority, 32 16-bit
    std::uint8_t Instance = 0;
    std::uint8_t Profile = 0;
    std::uint8_t Gap18[2]{};
    ParamStepList Steps;
    ParamWheelList Wheels;
    Bstr Name;
};

// The coarse and fine offset of one slot. 4 bytes.
struct ParamOffset {
    std::uint8_t Coarse = 0;
    std::uint8_t Fine = 0;
    std::uint8_t Reserved2[2]{};
};

// One command of the control channel. 12 bytes.
struct ControlStep {
    std::uint8_t Value = 0;
    std::uint8_t Gap1 = 0;
    std::int16_t Time = 0; // hundredths of a second
    Bstr Name;
    Bstr IconFile;
};

// The control channel of a device. 300 bytes.
struct DeviceControl {
    std::uint8_t Offset = 0; // 255 none, 254 all offsets
    std::uint8_t ReturnValue = 0;
    std::uint8_t Gap2[2]{};
    std::int32_t Count = 0;
    rt::InlineArray<ControlStep, kControlSteps> Steps{};
    Bstr ControlName;
};

// One device. 9552 bytes.
struct DeviceRecord {
    std::int32_t Id = 0;
    std::uint8_t ParCount = 0;
    std::uint8_t ParCountCopy = 0;
    std::uint8_t ExternPar = 0; // slot of the Extern parameter, 255 none
    std::uint8_t FamilyId = 0;
    std::int32_t Flags = 0; // bit 0 moving head, bit 30 header unreadable, bit 31 listed but not loaded
    std::int16_t PanSpan = 0;
    std::int16_t TiltSpan = 0;
    std::uint8_t UseControl = 0;
    std::uint8_t Gap17[3]{};

    rt::InlineArray<DeviceParam, kParamSlots> Params{};
    rt::InlineArray<ParamOffset, kParamSlots> Offsets{};
    DeviceControl Control;
    Bstr Name;
    Bstr ShortName;
    Bstr Comment;
    Bstr PicturePath;
};
// A listed device whose file could not be read: its Id and FamilyId are no
// device's, so it takes no part in the ID checks and the tree shows it as
// damaged until a load succeeds.
inline bool IsDamagedListedDevice(const DeviceRecord& d) {
    return (d.Flags & kNotLoadedFlag) != 0 && (d.Flags & kUnreadableHeaderFlag) != 0;
}

// ---- Binary layout shared with Stelvar ----
static_assert(sizeof(ParamStep) == 20 && alignof(ParamStep) == 4);
static_assert(offsetof(ParamStep, MinLow) == 0);
static_assert(offsetof(ParamStep, MinHigh) == 1);
static_assert(offsetof(ParamStep, MaxLow) == 2);
static_assert(offsetof(ParamStep, MaxHigh) == 3);
static_assert(offsetof(ParamStep, Flags) == 4);
static_assert(offsetof(ParamStep, Reserved8) == 8);
static_assert(offsetof(ParamStep, Mode) == 9);
static_assert(offsetof(ParamStep, Gap10) == 10);
static_assert(offsetof(ParamStep, Name) == 12);
static_assert(offsetof(ParamStep, IconFile) == 16);

static_assert(sizeof(ParamStepList) == 8 && alignof(ParamStepList) == 4);
static_assert(offsetof(ParamStepList, Count) == 0);
static_assert(offsetof(ParamStepList, Items) == 4);

static_assert(sizeof(WheelAssignSlot) == 4 && alignof(WheelAssignSlot) == 1);
static_assert(offsetof(WheelAssignSlot, Bank) == 0);
static_assert(offsetof(WheelAssignSlot, Layer) == 1);
static_assert(offsetof(WheelAssignSlot, Wheel) == 2);
static_assert(offsetof(WheelAssignSlot, Sensitivity) == 3);

static_assert(sizeof(ParamWheelList) == 36 && alignof(ParamWheelList) == 1);
static_assert(offsetof(ParamWheelList, Count) == 0);
static_assert(offsetof(ParamWheelList, Reserved1) == 1);
static_assert(offsetof(ParamWheelList, Slots) == 4);

static_assert(sizeof(DeviceParam) == 68 && alignof(DeviceParam) == 4);
static_assert(offsetof(DeviceParam, Type) == 0);
static_assert(offsetof(DeviceParam, InstanceMark) == 1);
static_assert(offsetof(DeviceParam, HomeLow) == 2);
static_assert(offsetof(DeviceParam, HomeHigh) == 3);
static_assert(offsetof(DeviceParam, LibType) == 4);
static_assert(offsetof(DeviceParam, Bank) == 8);
static_assert(offsetof(DeviceParam, Flags) == 12);
static_assert(offsetof(DeviceParam, Instance) == 16);
static_assert(offsetof(DeviceParam, Profile) == 17);
static_assert(offsetof(DeviceParam, Gap18) == 18);
static_assert(offsetof(DeviceParam, Steps) == 20);
static_assert(offsetof(DeviceParam, Wheels) == 28);
static_assert(offsetof(DeviceParam, Name) == 64);

static_assert(sizeof(ParamOffset) == 4 && alignof(ParamOffset) == 1);
static_assert(offsetof(ParamOffset, Coarse) == 0);
static_assert(offsetof(ParamOffset, Fine) == 1);
static_assert(offsetof(ParamOffset, Reserved2) == 2);

static_assert(sizeof(ControlStep) == 12 && alignof(ControlStep) == 4);
static_assert(offsetof(ControlStep, Value) == 0);
static_assert(offsetof(ControlStep, Gap1) == 1);
static_assert(offsetof(ControlStep, Time) == 2);
static_assert(offsetof(ControlStep, Name) == 4);
static_assert(offsetof(ControlStep, IconFile) == 8);

static_assert(sizeof(DeviceControl) == 300 && alignof(DeviceControl) == 4);
static_assert(offsetof(DeviceControl, Offset) == 0);
static_assert(offsetof(DeviceControl, ReturnValue) == 1);
static_assert(offsetof(DeviceControl, Gap2) == 2);
static_assert(offsetof(DeviceControl, Count) == 4);
static_assert(offsetof(DeviceControl, Steps) == 8);
static_assert(offsetof(DeviceControl, ControlName) == 296);

static_assert(sizeof(DeviceRecord) == 9552 && alignof(DeviceRecord) == 4);
static_assert(offsetof(DeviceRecord, Id) == 0);
static_assert(offsetof(DeviceRecord, ParCount) == 4);
static_assert(offsetof(DeviceRecord, ParCountCopy) == 5);
static_assert(offsetof(DeviceRecord, ExternPar) == 6);
static_assert(offsetof(DeviceRecord, FamilyId) == 7);
static_assert(offsetof(DeviceRecord, Flags) == 8);
static_assert(offsetof(DeviceRecord, PanSpan) == 12);
static_assert(offsetof(DeviceRecord, TiltSpan) == 14);
static_assert(offsetof(DeviceRecord, UseControl) == 16);
static_assert(offsetof(DeviceRecord, Gap17) == 17);
static_assert(offsetof(DeviceRecord, Params) == 20);
static_assert(offsetof(DeviceRecord, Offsets) == 8724);
static_assert(offsetof(DeviceRecord, Control) == 9236);
static_assert(offsetof(DeviceRecord, Name) == 9536);
static_assert(offsetof(DeviceRecord, ShortName) == 9540);
static_assert(offsetof(DeviceRecord, Comment) == 9544);
static_assert(offsetof(DeviceRecord, PicturePath) == 9548);

// ---- Records that stay inside the editor ----

// One manufacturer family of the family list.
struct FamilyRec {
    std::uint8_t Id = 0;
    Bstr Name;
};

// Configuration-grid map of one device: rows 0..43 by columns 0..5, the row
// index varying fastest. Offset o has its content cell at row 2*(o/6),
// column o%6, and its label cell in the row below.
struct GridBlock {
    static constexpr int kRows = 44;
    static constexpr int kCols = 6;
    rt::InlineArray<std::int16_t, kRows * kCols> CellData{};

    std::int16_t& Cells(long long row, long long col) { return CellData[Index(row, col)]; }
    std::int16_t Cells(long long row, long long col) const { return CellData[Index(row, col)]; }

private:
    static long long Index(long long row, long long col) {
        if (row < 0 || row >= kRows || col < 0 || col >= kCols) rt::Raise(rt::ErrSubscript);
        return col * kRows + row;
    }
};

// One cell of the wheel map.
struct WheelCell {
    std::int16_t Used = 0; // -1 when a parameter is assigned
    std::int16_t Par = 0;  // parameter slot
    std::uint8_t Slot = 0; // index in that parameter's Wheels.Slots
    std::uint8_t Gap5 = 0;
};

// Wheel map of one device: layer 0..5, wheel index 0..5 (console wheel - 1),
// bank 0..7; layer varies fastest, then wheel, then bank.
struct WheelGrid {
    static constexpr int kLayers = 6;
    static constexpr int kWheels = 6;
    static constexpr int kBanks = 8;
    rt::InlineArray<WheelCell, kLayers * kWheels * kBanks> CellData{};
    std::uint8_t IntensityCount = 0;
    std::uint8_t PanCount = 0;
    std::uint8_t TiltCount = 0;
    std::uint8_t Gap = 0;

    WheelCell& Cells(long long layer, long long wheel, long long bank) { return CellData[Index(layer, wheel, bank)]; }
    const WheelCell& Cells(long long layer, long long wheel, long long bank) const {
        return CellData[Index(layer, wheel, bank)];
    }

private:
    static long long Index(long long layer, long long wheel, long long bank) {
        if (layer < 0 || layer >= kLayers || wheel < 0 || wheel >= kWheels || bank < 0 || bank >= kBanks)
            rt::Raise(rt::ErrSubscript);
        return (bank * kWheels + wheel) * kLayers + layer;
    }
};

} // namespace model
