#pragma once
// The changes the wheel page makes to a device's assignments: moving and
// swapping a cell, pasting the wheel clipboard, attaching a parameter dragged
// from the list, and the sensitivity. Each keeps the wheel map and the
// parameters' assignment lists in agreement: every used cell of a console
// wheel is named by exactly the assignment it refers to, and every console
// wheel assignment has its cell.
#include <cstdint>
#include <string>

#include "model/Records.h"

namespace model {

// What a drop or paste did.
enum class WheelDrop {
    Nothing,           // outside a cell, onto itself, or nothing to move
    Moved,             // onto a free cell
    Swapped,           // onto another used cell
    Pasted,            // a new assignment from the clipboard
    SensitivityCopied, // the clipboard onto an assignment of its own parameter
    Attached,          // a parameter from the list
    Refused,           // after its message
};

// The wheel clipboard: gWheelClipCell and gWheelClipSlot, with the device and
// parameter they were copied from, so a paste never attaches another one.
struct WheelClipOrigin {
    bool filled = false;
    std::u16string device; // the device's name
    std::uint8_t type = 0; // the parameter's Type when copied
};
extern WheelClipOrigin gWheelClipOrigin;

// Moves the assignment of cell (fromLayer, fromWheel) to cell (toLayer,
// toWheel) of bank; a used target swaps the two. Bank is unchanged.
WheelDrop MoveWheelAssign(std::int16_t device, std::int32_t bank, int fromLayer, int fromWheel, int toLayer,
                          int toWheel);
// Copies the assignment of the cell into the wheel clipboard; false for a free cell.
bool CopyWheelAssign(std::int16_t device, std::int32_t bank, int layer, int wheel);
// Pastes the wheel clipboard onto the cell of bank. A free cell gets a new
// assignment with the clipboard's sensitivity (at most 7 by pasting); a cell
// of the same parameter takes the sensitivity only; another parameter's cell,
// or a clipboard from another device or parameter, is refused.
WheelDrop PasteWheelAssign(std::int16_t device, std::int32_t bank, int layer, int wheel);
// Assigns parameter slot to the free cell of the current bank (gCurrentBank);
// a used cell is refused.
WheelDrop DropParamOnWheel(std::int16_t device, std::int16_t slot, int layer, int wheel);
// The assignment a used cell names, or null for a free cell or one naming no
// valid slot (a damaged file).
WheelAssignSlot* CellAssignment(std::int16_t device, std::int32_t bank, int layer, int wheel);

// True when the map and the assignment lists agree for the console wheels
// 1..wheels; otherwise why names the first disagreement.
bool WheelMapAgrees(std::int16_t device, int wheels, std::string* why = nullptr);

} // namespace model
