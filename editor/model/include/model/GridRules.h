#pragma once
// How parameters and the control channel occupy the 128 offsets of a device,
// and the configuration-grid map (GridBlock) that mirrors them.
//
// Offsets are 0-based in the records and 1-based where the grid shows them
// (AddParToDevice takes them 1-based). A content cell holds 255 (empty), a
// parameter slot 0..127, 128 (the control channel) or 256 + slot (the fine part
// of a 16-bit slot); its label cell below holds 252 when the offset holds more
// than one item.
//
// The procedures that take no device index work on the current device: the
// one named by the selected tree node. GridReset and BuildMyGrid report their
// own failures; the others pass failures to the caller's handler.
#include <cstdint>

#include "model/Records.h"

namespace model {

constexpr std::int16_t kEmptyCell = 255;
constexpr std::int16_t kControlCell = 128;
constexpr std::int16_t kFineCellBase = 256;
constexpr std::int16_t kSharedMark = 252;
constexpr std::int16_t kExternRow = 253;    // gDropRow of the Extern cell
constexpr std::int16_t kPasteKind = 255;    // AddParToDevice: the parameter clipboard
constexpr std::int16_t kControlKind = 128;  // AddParToDevice: the control channel
constexpr std::int16_t kExternOffset = 255; // AddParToDevice: the Extern cell

// Offsets a device of the family has: Talvek 48, Orvalis 128. Every rule that
// places a coarse or fine offset stops there, and the grid shows as many.
constexpr int FamilyOffsetCount(bool talvek) { return talvek ? 48 : 128; }
// The offsets of the work family.
int WorkOffsetCount();

// Content cell of a 0-based offset.
constexpr std::int16_t OffsetRow(int offset) { return static_cast<std::int16_t>(2 * (offset / 6)); }
constexpr std::int16_t OffsetCol(int offset) { return static_cast<std::int16_t>(offset % 6); }

// gDevices index of the current device (error 91 without a selected node).
std::int16_t CurrentDeviceIndex();

// Every cell of the device's map becomes empty.
void GridReset(std::int16_t device);
// Fills the device's map from slots 0..ParCount-1 and the control channel;
// the caller runs GridReset first. Leaves gDropRow/gDropCol on the control
// cell and gPrevControlOffset on its offset.
void BuildMyGrid(std::int16_t device);

// Places an item on the cell (gDropRow, gDropCol) that the caller chose, with
// gDropOnOccupied telling whether the offset already holds one. kind 1..69 is
// the palette entry of type kind - 1, kControlKind the control channel,
// kPasteKind gParamClipboard; offset 1..128, or kExternOffset for the Extern cell.
void AddParToDevice(std::int16_t device, std::int16_t kind, std::int16_t offset);
// True when gParamClipboard holds a copied parameter: until the first Copy or
// Cut of a parameter it holds a free slot, and a paste has nothing to place.
bool ParamClipboardHolds();
// Places a parameter (kind as above, not the control channel) in the Extern cell.
void InsertParFromTemplate(std::int16_t device, std::int16_t kind);
// Removes the parameter of a content cell of the current device (row
// kExternRow: the Extern parameter) and repaints what changed.
void RemoveParFromDevice(std::int16_t row, std::int16_t col);
// Moves slot to the 0-based coarse offset newCoarse, its fine offset along;
// a fine offset beyond the work family's last offset makes it 8-bit.
void CheckFineOffset(std::int16_t device, std::int16_t slot, std::int16_t newCoarse);

// True when no other slot of the current device uses the 0-based offset as
// coarse or fine offset and the offset is below WorkOffsetCount().
bool IsOffsetFree(std::int16_t offset, std::int16_t slot);
bool IsOffsetFreeForPar(std::int16_t offset, std::int16_t slot);
// Marks the offset of the content cell (row, col) as shared.
void MarkSharedOffset(std::int16_t row, std::int16_t col, std::int16_t device);
// True when the offset (1-based) of the content cell is marked shared and five
// or more used slots of the current device lie on it.
bool IsOffsetFull(std::int16_t row, std::int16_t col, std::int16_t device, std::int16_t offset);
// Slots 0..127 of the current device whose Type byte equals param's.
std::int16_t CountParsOfType(const DeviceParam& param);
// First free slot of the device, or 255 when it is full.
std::int16_t FindFreeParSlot(std::int16_t device);

// Gives the parameters on one coarse offset (0-based) of the current device,
// the Extern parameter excepted, the same home value: high sets HomeHigh (and
// HomeLow 0), otherwise HomeLow (and HomeHigh 0), where the byte differs.
void SetSharedParValues(std::uint8_t offset, std::uint8_t value, bool high);
inline void SetSharedParValues(const ParamOffset& offset, std::uint8_t value, bool high) {
    SetSharedParValues(offset.Coarse, value, high);
}

} // namespace model
