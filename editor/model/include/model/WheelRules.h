#pragma once
// Which parameter sits on which console wheel: each parameter's list of up to
// eight assignments (WheelAssignSlot), the per-device wheel grid that mirrors
// them for the console wheels, the automatic assignment of a new parameter,
// and the special wheels (intensity wheel, trackball pan and tilt) that the
// first Dimmer, Pan and Tilt of a device carry in every bank.
//
// These rules touch only records, except ChangeCurrentBank and
// DeleteWheelAssign, which show their result through the main window. The
// main window offers them under the same names. Each reports its own failures
// (its name as context; FindNextWheelAssignFree and DeleteWheelAssign with
// "... Error").
#include <cstdint>
#include <vector>

namespace model {

// WheelAssignSlot.Wheel values besides the console wheels 1..6.
constexpr std::uint8_t kIntensityWheel = 0;
constexpr std::uint8_t kTrackballPan = 8;
constexpr std::uint8_t kTrackballTilt = 9;
constexpr std::uint8_t kNoFreeWheelSlot = 11; // FindNextWheelAssignFree: all eight used
constexpr std::uint8_t kMiddleSensitivity = 3;

// Console wheels of a family: Talvek 3, Orvalis 5.
constexpr int FamilyWheelCount(bool talvek) { return talvek ? 3 : 5; }

// Makes bank 1..6 current and shows it; the bank already current does nothing.
void ChangeCurrentBank(std::int32_t bank);
// The automatic assignment of a new parameter (its Count 0): the first free
// cell of its bank, layer by layer, wheel by wheel; plus the special wheels of
// a first Dimmer, Pan or Tilt. False when no cell was free (after a message).
bool PutParOnWheel(std::int16_t device, std::int16_t slot);
// Assigns the parameter to cell (layer, wheel index) of the current bank,
// unless that cell is used.
void AttachParToWheel(std::int16_t device, std::int16_t slot, std::uint8_t wheel, std::uint8_t layer);
// Frees every assignment of the parameter and its cells.
void RemoveAllParamWheelAssignes(std::int16_t device, std::int16_t slot);
// Enters the first Count assignments of slots 0..ParCount-1 into the device's
// (zeroed) wheel grid; the counts are not touched.
void BuildMyWheelGrid(std::int16_t device);
// Frees the eight wheel slots of every parameter slot / of one (Count kept).
void InitWheelsPatch(std::int16_t iDevIndex);
void InitParamWheelsPatch(std::int16_t iDevIndex, std::uint8_t iPar);
// Index of the parameter's first free wheel slot; kNoFreeWheelSlot after a
// message when all eight are used.
std::uint8_t FindNextWheelAssignFree(std::int16_t device, std::uint8_t slot);
// Frees the assignment in cell (layer, wheel index, bank) of the main
// window's current device, marks the device changed and repaints the page.
void DeleteWheelAssign(std::uint8_t iNumBank, std::uint8_t iNumLayer, std::uint8_t iNumWheel);
// Gives every parameter without assignment its automatic one and restores
// missing special wheels. The flag is accepted and not used.
void MakeSureAllSpecialWHeelPAramsAsAsgnment(std::int16_t iNumDevice, bool bAddToParamCounter);
// The same two rules for a device on its way to the other family (a
// conversion), on that family's number of console wheels instead of the work
// family's. The parameters that still find no free cell are returned, so the
// conversion reports them in one message instead of one each.
void BuildWheelGridFor(std::int16_t device, int wheels);
std::vector<std::int16_t> AssignMissingWheelsFor(std::int16_t device, int wheels);
// True for the types 0, 1 and 2 (Dimmer, Pan, Tilt).
bool CheckIsThisSpeciaParamWheel(std::uint8_t iParType);
// True when the first parameter of the type has an assignment on its special wheel.
bool CheckIsSpecialParamAsWHeelAssign(std::int16_t device, std::uint8_t type);
// True when slot is the first of its type in 0..ParCount-1 (also when none is).
bool CheckIsParamTypeFirstInDevice(std::int16_t device, std::uint8_t type, std::uint8_t slot);
// True when one of the slot's first Count wheel slots has that bank and wheel.
bool CheckIsSpecialParamAssignBank(std::int16_t device, std::int32_t bank, std::uint8_t slot, std::uint8_t wheel);
// Adds (first parameter of its type only) or removes a parameter's
// special-wheel assignments, keeping the type's count.
void UpdateSpecialWheelAssignment(std::int16_t iDeviceIndex, std::uint8_t iParIndex, bool bAdd);

} // namespace model
