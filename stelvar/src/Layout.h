#pragma once
// Byte offsets of the device records as the editor hands them over. The
// records reach this library only as raw memory, so every field is read and
// written at these offsets; the asserts tie each record's fields to its size.
#include <cstddef>
#include <cstdint>

namespace stelvar::layout {

// ControlStep: 12 bytes.
inline constexpr std::size_t kCtlStepValue = 0; // u8
inline constexpr std::size_t kCtlStepTime = 2;  // i16
inline constexpr std::size_t kCtlStepName = 4;  // text
inline constexpr std::size_t kCtlStepIcon = 8;  // text
inline constexpr std::size_t kCtlStepSize = 12;

// DeviceControl: 300 bytes.
inline constexpr std::size_t kCtlOffset = 0;      // u8
inline constexpr std::size_t kCtlReturnValue = 1; // u8
inline constexpr std::size_t kCtlCount = 4;       // i32
inline constexpr std::size_t kCtlSteps = 8;       // ControlStep[24]
inline constexpr std::size_t kCtlStepCount = 24;
inline constexpr std::size_t kCtlName = 296; // text
inline constexpr std::size_t kCtlSize = 300;
static_assert(kCtlSteps + kCtlStepCount * kCtlStepSize == kCtlName);
static_assert(kCtlName + 4 == kCtlSize);

// ParamStep: 20 bytes.
inline constexpr std::size_t kStepMinLow = 0;
inline constexpr std::size_t kStepMinHigh = 1;
inline constexpr std::size_t kStepMaxLow = 2;
inline constexpr std::size_t kStepMaxHigh = 3;
inline constexpr std::size_t kStepFlags = 4;    // i32
inline constexpr std::size_t kStepReserved = 8; // u8, kept as stored
inline constexpr std::size_t kStepMode = 9;     // u8
inline constexpr std::size_t kStepName = 12;    // text
inline constexpr std::size_t kStepIcon = 16;    // text
inline constexpr std::size_t kStepSize = 20;
static_assert(kStepIcon + 4 == kStepSize);

// WheelAssignSlot: 4 bytes.
inline constexpr std::size_t kWheelBank = 0;
inline constexpr std::size_t kWheelLayer = 1;
inline constexpr std::size_t kWheelWheel = 2;
inline constexpr std::size_t kWheelSensitivity = 3;
inline constexpr std::size_t kWheelSlotSize = 4;
inline constexpr std::uint8_t kWheelFree = 10;

// ParamWheelList: 36 bytes.
inline constexpr std::size_t kWheelsCount = 0;    // u8
inline constexpr std::size_t kWheelsReserved = 1; // 3 bytes
inline constexpr std::size_t kWheelsSlots = 4;    // WheelAssignSlot[8]
inline constexpr std::size_t kWheelSlotCount = 8;
inline constexpr std::size_t kWheelsSize = 36;
static_assert(kWheelsSlots + kWheelSlotCount * kWheelSlotSize == kWheelsSize);

// DeviceParam: 68 bytes.
inline constexpr std::size_t kParType = 0;
inline constexpr std::size_t kParInstanceMark = 1;
inline constexpr std::size_t kParHomeLow = 2;
inline constexpr std::size_t kParHomeHigh = 3;
inline constexpr std::size_t kParLibType = 4;    // i32
inline constexpr std::size_t kParBank = 8;       // i32
inline constexpr std::size_t kParFlags = 12;     // i32
inline constexpr std::size_t kParInstance = 16;  // u8
inline constexpr std::size_t kParProfile = 17;   // u8
inline constexpr std::size_t kParStepCount = 20; // i32
inline constexpr std::size_t kParStepItems = 24; // list of ParamStep
inline constexpr std::size_t kParWheels = 28;    // ParamWheelList
inline constexpr std::size_t kParName = 64;      // text
inline constexpr std::size_t kParSize = 68;
static_assert(kParWheels + kWheelsSize == kParName);
static_assert(kParName + 4 == kParSize);
inline constexpr std::uint8_t kFreeType = 255;

// ParamOffset: 4 bytes.
inline constexpr std::size_t kOffCoarse = 0;
inline constexpr std::size_t kOffFine = 1;
inline constexpr std::size_t kOffSize = 4;

// DeviceRecord: 9552 bytes.
inline constexpr std::size_t kDevId = 0;           // i32
inline constexpr std::size_t kDevParCount = 4;     // u8
inline constexpr std::size_t kDevParCountCopy = 5; // u8
inline constexpr std::size_t kDevExternPar = 6;    // u8
inline constexpr std::size_t kDevFamilyId = 7;     // u8
inline constexpr std::size_t kDevFlags = 8;        // i32
inline constexpr std::size_t kDevPanSpan = 12;     // i16
inline constexpr std::size_t kDevTiltSpan = 14;    // i16
inline constexpr std::size_t kDevUseControl = 16;  // u8
inline constexpr std::size_t kDevParams = 20;      // DeviceParam[128]
inline constexpr std::size_t kParamSlots = 128;
inline constexpr std::size_t kDevOffsets = 8724;     // ParamOffset[128]
inline constexpr std::size_t kDevControl = 9236;     // DeviceControl
inline constexpr std::size_t kDevName = 9536;        // text
inline constexpr std::size_t kDevShortName = 9540;   // text
inline constexpr std::size_t kDevComment = 9544;     // text
inline constexpr std::size_t kDevPicturePath = 9548; // text
inline constexpr std::size_t kDevSize = 9552;
static_assert(kDevParams + kParamSlots * kParSize == kDevOffsets);
static_assert(kDevOffsets + kParamSlots * kOffSize == kDevControl);
static_assert(kDevControl + kCtlSize == kDevName);
static_assert(kDevPicturePath + 4 == kDevSize);

// Flags bit 31: listed by the editor but not loaded yet.
inline constexpr std::uint32_t kDevNotLoaded = 0x80000000u;

// A step list holds at most this many steps (the editor's receive capacity).
inline constexpr std::size_t kMaxSteps = 256;

inline constexpr std::size_t ParamAt(std::size_t slot) { return kDevParams + slot * kParSize; }
inline constexpr std::size_t OffsetAt(std::size_t slot) { return kDevOffsets + slot * kOffSize; }
inline constexpr std::size_t ControlStepAt(std::size_t k) { return kDevControl + kCtlSteps + k * kCtlStepSize; }

} // namespace stelvar::layout
