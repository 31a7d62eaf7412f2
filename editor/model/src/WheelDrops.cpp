/*
 * Moves, swaps, copies, pastes and drops wheel assignments on the cells of a device's wheel grid,
 * and checks that grid against the parameters. An assignment is held twice: the cell names a
 * parameter and one of its slots, and that slot names the bank, layer and wheel of the cell. An
 * edit must therefore change both sides. Grid wheels count from 0, slot wheels from 1. Copying
 * fills a global clip that pasting reads later.
 */
#include "model/WheelDrops.h"

#include "model/Globals.h"
#include "model/Messages.h"
#include "model/WheelRules.h"
#include "runtime/Convert.h"

namespace model {

WheelClipOrigin gWheelClipOrigin;

namespace {

// Pasting stops once the parameter's Count has reached this number, before a free slot is looked
// for.
constexpr int kMaxPastedAssignments = 7;

// Covers layer and zero-based wheel only; the bank has to be valid when it comes in.
bool IsCell(int layer, int wheel) {
    return layer >= 0 && layer < WheelGrid::kLayers && wheel >= 0 && wheel < WheelGrid::kWheels;
}

// The parameter a used cell names, when it is a used slot with that assignment index.
DeviceParam* CellParam(std::int16_t device, const WheelCell& cell) {
    // The Par range is tested before Params is indexed with it, and the Slot range so that
    // CellAssignment can index Slots directly.
    if (!cell.Used || cell.Par < 0 || cell.Par >= kParamSlots || cell.Slot >= kWheelSlots) return nullptr;
    DeviceParam& p = gDevices[device].Params[cell.Par];
    return p.Type == kFreeType ? nullptr : &p;
}

// Grid wheel 2 is stored as wheel 3. The bank is not written, so a caller that starts a new
// assignment sets it itself.
void Place(WheelAssignSlot& a, int layer, int wheel) {
    a.Layer = static_cast<std::uint8_t>(layer);
    a.Wheel = static_cast<std::uint8_t>(wheel + 1);
}

} // namespace

WheelAssignSlot* CellAssignment(std::int16_t device, std::int32_t bank, int layer, int wheel) {
    if (!IsCell(layer, wheel)) return nullptr;
    WheelCell& cell = gWheelCells[device].Cells(layer, wheel, bank);
    DeviceParam* p = CellParam(device, cell);
    return p ? &p->Wheels.Slots[cell.Slot] : nullptr;
}

// Works within one bank. A free target takes the assignment over, a used one trades places with
// it, and a drop onto the same cell changes nothing.
WheelDrop MoveWheelAssign(std::int16_t device, std::int32_t bank, int fromLayer, int fromWheel, int toLayer,
                          int toWheel) {
    if (!IsCell(fromLayer, fromWheel) || !IsCell(toLayer, toWheel)) return WheelDrop::Nothing;
    if (fromLayer == toLayer && fromWheel == toWheel) return WheelDrop::Nothing;
    WheelGrid& grid = gWheelCells[device];
    WheelCell& from = grid.Cells(fromLayer, fromWheel, bank);
    WheelCell& to = grid.Cells(toLayer, toWheel, bank);
    // Looked up before the cells change, because the lookup goes through the Par and Slot of the
    // source cell. The pointer stays good afterwards: the slot record does not move, only the
    // cells' contents do.
    WheelAssignSlot* moving = CellAssignment(device, bank, fromLayer, fromWheel);
    if (!moving) return WheelDrop::Nothing;
    if (!to.Used) {
        to = from;
        from = WheelCell{};
        Place(*moving, toLayer, toWheel);
        return WheelDrop::Moved;
    }
    WheelAssignSlot* other = CellAssignment(device, bank, toLayer, toWheel);
    if (!other) return WheelDrop::Nothing; // a used cell naming nothing valid is left alone
    // Each cell now names the other's assignment, so both slots need their new place. Swapping
    // wheels 0 and 2 leaves the moved slot with Wheel 3 and the other with Wheel 1.
    std::swap(from, to);
    Place(*moving, toLayer, toWheel);
    Place(*other, fromLayer, fromWheel);
    return WheelDrop::Swapped;
}

// The clip is written only after the lookup succeeds, so a failed copy keeps the earlier clip.
bool CopyWheelAssign(std::int16_t device, std::int32_t bank, int layer, int wheel) {
    const WheelAssignSlot* a = CellAssignment(device, bank, layer, wheel);
    if (!a) return false;
    const WheelCell& cell = gWheelCells[device].Cells(layer, wheel, bank);
    gWheelClipCell = cell;
    gWheelClipSlot = *a;
    gWheelClipOrigin.filled = true;
    gWheelClipOrigin.device = gDevices[device].Name.Str();
    gWheelClipOrigin.type = gDevices[device].Params[cell.Par].Type;
    return true;
}

// A free cell gets a new assignment of the clip's parameter. A cell already used by that same
// parameter only takes over the sensitivity.
WheelDrop PasteWheelAssign(std::int16_t device, std::int32_t bank, int layer, int wheel) {
    if (!IsCell(layer, wheel)) return WheelDrop::Nothing;
    const auto refuse = [] {
        ShowError(u"Can't assign Parameter here !");
        return WheelDrop::Refused;
    };
    const std::int16_t par = gWheelClipCell.Par;
    // The clip holds a parameter index, which is used only on a device with the name it was copied
    // from. The range tests must come before Params is indexed below.
    if (!gWheelClipOrigin.filled || par < 0 || par >= kParamSlots ||
        gDevices[device].Name.Str() != gWheelClipOrigin.device)
        return refuse();
    DeviceParam& p = gDevices[device].Params[par];
    if (p.Type == kFreeType || p.Type != gWheelClipOrigin.type) return refuse();

    WheelCell& target = gWheelCells[device].Cells(layer, wheel, bank);
    if (target.Used) {
        if (target.Par != par || target.Slot >= kWheelSlots) return refuse();
        p.Wheels.Slots[target.Slot].Sensitivity = gWheelClipSlot.Sensitivity;
        return WheelDrop::SensitivityCopied;
    }
    if (p.Wheels.Count >= kMaxPastedAssignments) {
        ShowError(u"Can't Add more wheels assigned for that parameter !");
        return WheelDrop::Refused;
    }
    // FindNextWheelAssignFree shows its own message when the slots are full, so no second one is
    // shown here. Nothing has been written yet at this point.
    const std::uint8_t k = FindNextWheelAssignFree(device, static_cast<std::uint8_t>(par));
    if (k == kNoFreeWheelSlot || k >= kWheelSlots) return WheelDrop::Refused;
    p.Wheels.Count = rt::ToU8(p.Wheels.Count + 1);
    target.Used = -1;
    target.Par = par;
    target.Slot = k;
    WheelAssignSlot& a = p.Wheels.Slots[k];
    a.Bank = rt::ToU8(bank);
    Place(a, layer, wheel);
    a.Sensitivity = gWheelClipSlot.Sensitivity;
    return WheelDrop::Pasted;
}

WheelDrop DropParamOnWheel(std::int16_t device, std::int16_t slot, int layer, int wheel) {
    if (!IsCell(layer, wheel) || slot < 0 || slot >= kParamSlots) return WheelDrop::Nothing;
    if (gWheelCells[device].Cells(layer, wheel, gCurrentBank).Used) {
        ShowError(u"Can't assign Parameter here !");
        return WheelDrop::Refused;
    }
    // AttachParToWheel returns nothing, so a changed Count is how its success is told.
    const std::uint8_t before = gDevices[device].Params[slot].Wheels.Count;
    AttachParToWheel(device, slot, static_cast<std::uint8_t>(wheel), static_cast<std::uint8_t>(layer));
    return gDevices[device].Params[slot].Wheels.Count != before ? WheelDrop::Attached : WheelDrop::Refused;
}

// Checks from cells to slots, then from slots to cells, then the counts. It stops at the first
// mismatch and describes it in why, which may be null.
bool WheelMapAgrees(std::int16_t device, int wheels, std::string* why) {
    const auto fail = [&](const std::string& text) {
        if (why) *why = text;
        return false;
    };
    const WheelGrid& grid = std::as_const(gWheelCells)[device];
    const DeviceRecord& d = std::as_const(gDevices)[device];
    for (int bank = 1; bank <= 6; ++bank)
        for (int w = 0; w < wheels; ++w)
            for (int layer = 0; layer < WheelGrid::kLayers; ++layer) {
                const WheelCell& cell = grid.Cells(layer, w, bank);
                if (!cell.Used) continue;
                const std::string where = "cell bank " + std::to_string(bank) + " layer " + std::to_string(layer) +
                                          " wheel " + std::to_string(w);
                if (cell.Par < 0 || cell.Par >= kParamSlots || cell.Slot >= kWheelSlots)
                    return fail(where + " names no slot");
                const WheelAssignSlot& a = d.Params[cell.Par].Wheels.Slots[cell.Slot];
                if (a.Bank != bank || a.Layer != layer || a.Wheel != w + 1)
                    return fail(where + " is not where its assignment says");
            }
    for (int i = 0; i < kParamSlots; ++i) {
        const DeviceParam& p = d.Params[i];
        if (p.Type == kFreeType) continue;
        int used = 0;
        for (int k = 0; k < kWheelSlots; ++k) {
            const WheelAssignSlot& a = p.Wheels.Slots[k];
            if (a.Wheel == kFreeWheel) continue;
            ++used;
            // Wheels beyond the console's own have no cell to compare but are already counted
            // above. One console wheel plus six special ones needs a Count of 7.
            if (a.Wheel < 1 || a.Wheel > wheels) continue;
            const WheelCell& cell = grid.Cells(a.Layer, a.Wheel - 1, a.Bank);
            if (!cell.Used || cell.Par != i || cell.Slot != k)
                return fail("slot " + std::to_string(i) + " assignment " + std::to_string(k) + " has no cell");
        }
        if (used != p.Wheels.Count) return fail("slot " + std::to_string(i) + " count differs from its assignments");
    }
    return true;
}

} // namespace model
