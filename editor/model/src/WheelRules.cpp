/*
 * Decides which wheel, bank and layer a device's parameters sit on. Three records have to stay in
 * step: the parameter's slots with their Count, the grid cells, and the device's counts of placed
 * intensity, pan and tilt parameters. AssignMissing walks the parameters and sends those without
 * assignment to PlaceOnWheels, which takes the first free cell and calls
 * UpdateSpecialWheelAssignment for the special wheels in banks 1 to 6. The public functions run
 * their bodies through rt::Trap, so a result is a local that is set before the call.
 */
#include "model/WheelRules.h"

#include <QString>

#include "model/DeviceChecks.h"
#include "model/Globals.h"
#include "model/MainFormPort.h"
#include "model/Messages.h"
#include "model/ParamTypes.h"
#include "runtime/Convert.h"
#include "runtime/Trap.h"

namespace model {

namespace {

// Only these one-based wheels have their cell cleared in RemoveAllParamWheelAssignes; a special
// wheel number must not become a grid index there.
bool IsConsoleWheel(std::uint8_t wheel) { return wheel >= 1 && wheel <= 6; }

// The special wheel of type 0, 1 or 2 and the count that goes with it.
struct Special {
    std::uint8_t wheel;
    // A pointer to member, so that one piece of code can raise or lower whichever of the three
    // counts belongs to the type.
    std::uint8_t WheelGrid::*count;
};

// For other types out stays as it was, so it may be used only after a true result.
bool SpecialOf(std::uint8_t type, Special& out) {
    switch (type) {
        case 0:
            out = {kIntensityWheel, &WheelGrid::IntensityCount};
            return true;
        case 1:
            out = {kTrackballPan, &WheelGrid::PanCount};
            return true;
        case 2:
            out = {kTrackballTilt, &WheelGrid::TiltCount};
            return true;
        default:
            return false;
    }
}

// Lowest free wheel slot of the parameter, or -1.
int FirstFreeSlot(const DeviceParam& p) {
    for (int k = 0; k < kWheelSlots; ++k) {
        if (p.Wheels.Slots[k].Wheel == kFreeWheel) return k;
    }
    return -1;
}

// Writes the parameter's side only; Occupy does the cell's side. The slot must be free, since
// Count goes up in any case, and wheel counts from 1. Sensitivity is left to the caller.
void Assign(DeviceParam& p, int k, std::uint8_t bank, std::uint8_t layer, std::uint8_t wheel) {
    WheelAssignSlot& a = p.Wheels.Slots[k];
    a.Bank = bank;
    a.Layer = layer;
    a.Wheel = wheel;
    p.Wheels.Count = rt::ToU8(p.Wheels.Count + 1);
}

// Only the Wheel mark is reset; Bank and Layer keep their old values. The slot must be in use,
// because Count drops by one on each call.
void FreeSlot(DeviceParam& p, int k) {
    p.Wheels.Slots[k].Wheel = kFreeWheel;
    p.Wheels.Count = rt::ToU8(p.Wheels.Count - 1);
}

void Occupy(WheelCell& cell, std::int16_t slot, int k) {
    cell.Used = -1;
    cell.Par = slot;
    cell.Slot = static_cast<std::uint8_t>(k);
}

// The automatic assignment on a console of the given number of wheels.
// False when no cell of the parameter's bank is free.
bool PlaceOnWheels(std::int16_t device, std::int16_t slot, int wheels) {
    // This frees the slots but leaves Count alone, so the parameter should arrive with a Count of
    // 0, as it does from AssignMissing. Otherwise Assign would add to the old number.
    InitParamWheelsPatch(device, rt::ToU8(slot));
    DeviceParam& p = gDevices[device].Params[slot];
    WheelGrid& grid = gWheelCells[device];
    const std::int32_t bank = p.Bank;
    // Layer 0 is filled across all its wheels before layer 1 is tried. With four wheels and layer
    // 0 full, the next parameter lands on layer 1, wheel 0.
    for (int layer = 0; layer < WheelGrid::kLayers; ++layer) {
        for (int w = 0; w < wheels; ++w) {
            WheelCell& cell = grid.Cells(layer, w, bank);
            if (cell.Used) continue;
            const int k = 0; // every slot was just freed
            Assign(p, k, rt::ToU8(bank), static_cast<std::uint8_t>(layer), static_cast<std::uint8_t>(w + 1));
            p.Wheels.Slots[k].Sensitivity = kMiddleSensitivity;
            Occupy(cell, slot, k);
            Special special{};
            const std::uint8_t type = TypeProper(p.Type);
            if (SpecialOf(type, special)) {
                // The special wheels are added only while the first parameter of the type lacks
                // them. The count below goes up for each placed parameter of the type, first or
                // not, so that a removal can tell whether others remain.
                if (!CheckIsSpecialParamAsWHeelAssign(device, type))
                    UpdateSpecialWheelAssignment(device, rt::ToU8(slot), true);
                std::uint8_t& count = gWheelCells[device].*special.count;
                count = rt::ToU8(count + 1);
            }
            return true;
        }
    }
    return false;
}

// Fills the grid from the slots. It only marks cells as used and clears none, so cells marked
// earlier stay marked.
void EnterIntoGrid(std::int16_t device, int wheels) {
    const DeviceRecord& d = std::as_const(gDevices)[device];
    WheelGrid& grid = gWheelCells[device];
    const int lastWheel = wheels + 1;
    for (int i = 0; i < d.ParCount; ++i) {
        const DeviceParam& p = d.Params[i];
        if (p.Type == kFreeType) continue;
        for (int k = 0; k < p.Wheels.Count; ++k) {
            const WheelAssignSlot& a = p.Wheels.Slots[k];
            if (a.Wheel == 0 || a.Wheel > lastWheel) continue;
            Occupy(grid.Cells(a.Layer, a.Wheel - 1, a.Bank), static_cast<std::int16_t>(i), k);
        }
    }
}

// Every used slot but the Extern parameter: one without assignment is
// placed by place(slot), a first Dimmer, Pan or Tilt gets its special
// wheels back.
template <class Place>
void AssignMissing(std::int16_t device, Place place) {
    const int parCount = std::as_const(gDevices)[device].ParCount;
    const int externSlot = std::as_const(gDevices)[device].ExternPar;
    for (int i = 0; i < parCount; ++i) {
        const DeviceParam& p = std::as_const(gDevices)[device].Params[i];
        // The Extern parameter carries no wheel assignment.
        if (p.Type == kFreeType || i == externSlot) continue;
        const std::uint8_t type = TypeProper(p.Type);
        // The two branches need not both run: PlaceOnWheels already asks for the special wheels of
        // a parameter it places.
        if (p.Wheels.Count == 0) {
            place(static_cast<std::int16_t>(i));
        } else if (CheckIsThisSpeciaParamWheel(type) && !CheckIsSpecialParamAsWHeelAssign(device, type)) {
            // The call does nothing unless this is the first parameter of its type, so a second
            // Pan passes through unchanged.
            UpdateSpecialWheelAssignment(device, static_cast<std::uint8_t>(i), true);
        }
    }
}

} // namespace

void ChangeCurrentBank(std::int32_t bank) {
    rt::Trap(u"ChangeCurrentBank", [&] {
        // The same bank again causes no redraw. As the bank is stored before the form is told, a
        // nested call with that bank would also end here.
        if (bank == gCurrentBank) return;
        gCurrentBank = bank;
        MainFormPort& form = RequireMainForm();
        form.ShowCurrentBank(bank);
        form.RefreshWheelsGrid();
    });
}

// Searches the parameter's own bank, not the current one, and shows a message when that bank has
// no free cell.
bool PutParOnWheel(std::int16_t device, std::int16_t slot) {
    bool placed = false;
    rt::Trap(u"PutParOnWheel", [&] {
        placed = PlaceOnWheels(device, slot, RequireMainForm().ConsoleWheelsNum());
        if (!placed) ShowError(u"Can't assign parameter to wheel ");
    });
    return placed;
}

// Works in the current bank with a zero-based wheel. A used cell ends it silently, a parameter
// without free slots after a message; both leave slots and grid unchanged.
void AttachParToWheel(std::int16_t device, std::int16_t slot, std::uint8_t wheel, std::uint8_t layer) {
    rt::Trap(u"AttachParToWheel", [&] {
        const std::int32_t bank = gCurrentBank;
        WheelCell& cell = gWheelCells[device].Cells(layer, wheel, bank);
        if (cell.Used) return;
        const std::uint8_t k = FindNextWheelAssignFree(device, rt::ToU8(slot));
        if (k == kNoFreeWheelSlot) return;
        DeviceParam& p = gDevices[device].Params[slot];
        Assign(p, k, rt::ToU8(bank), layer, static_cast<std::uint8_t>(wheel + 1));
        p.Wheels.Slots[k].Sensitivity = kMiddleSensitivity;
        Occupy(cell, slot, k);
    });
}

void RemoveAllParamWheelAssignes(std::int16_t device, std::int16_t slot) {
    rt::Trap(u"RemoveAllParamWheelAssignes", [&] {
        DeviceParam& p = gDevices[device].Params[slot];
        if (p.Wheels.Count == 0) return;
        WheelGrid& grid = gWheelCells[device];
        // Runs over every slot and not up to Count, which FreeSlot lowers on the way. With a Count
        // of 3 as the limit, the loop would end after two slots.
        for (int k = 0; k < kWheelSlots; ++k) {
            const WheelAssignSlot& a = p.Wheels.Slots[k];
            if (a.Wheel >= kFreeWheel) continue;
            // Must come before FreeSlot, which overwrites the Wheel that finds the cell. The cell
            // keeps its old Par and Slot, so these mean something only while Used is set.
            if (IsConsoleWheel(a.Wheel)) grid.Cells(a.Layer, a.Wheel - 1, a.Bank).Used = 0;
            FreeSlot(p, k);
        }
        const std::uint8_t type = TypeProper(p.Type);
        if (CheckIsThisSpeciaParamWheel(type)) UpdateSpecialWheelAssignment(device, rt::ToU8(slot), false);
    });
}

void BuildMyWheelGrid(std::int16_t device) {
    rt::Trap(u"BuildMyWheelGrid", [&] { EnterIntoGrid(device, RequireMainForm().ConsoleWheelsNum()); });
}

// Takes the number of wheels from the caller, so it works without a main form.
void BuildWheelGridFor(std::int16_t device, int wheels) {
    rt::Trap(u"BuildMyWheelGrid", [&] { EnterIntoGrid(device, wheels); });
}

// Marks the slots free and nothing else: Count, the grid cells and the special counts keep their
// values.
void InitWheelsPatch(std::int16_t iDevIndex) {
    rt::Trap(u"InitWheelsPatch", [&] {
        for (DeviceParam& p : gDevices[iDevIndex].Params)
            for (WheelAssignSlot& a : p.Wheels.Slots) a.Wheel = kFreeWheel;
    });
}

void InitParamWheelsPatch(std::int16_t iDevIndex, std::uint8_t iPar) {
    rt::Trap(u"InitParamWheelsPatch", [&] {
        for (WheelAssignSlot& a : gDevices[iDevIndex].Params[iPar].Wheels.Slots) a.Wheel = kFreeWheel;
    });
}

// Does not reserve the slot: a second call gives the same index until a wheel has been stored
// there. When all are taken it shows a message and returns kNoFreeWheelSlot.
std::uint8_t FindNextWheelAssignFree(std::int16_t device, std::uint8_t slot) {
    std::uint8_t result = 0;
    rt::Trap(u"FindNextWheelAssignFree Error", [&] {
        const int k = FirstFreeSlot(std::as_const(gDevices)[device].Params[slot]);
        if (k >= 0) {
            result = static_cast<std::uint8_t>(k);
            return;
        }
        ShowError(
            u"Can't assign Parameter to more than 8 banks!\r\n"
            u"Try to remove it from one its existing banks befor assigning");
        result = kNoFreeWheelSlot;
    });
    return result;
}

// Acts on the device selected in the main form; iNumWheel counts from 0.
void DeleteWheelAssign(std::uint8_t iNumBank, std::uint8_t iNumLayer, std::uint8_t iNumWheel) {
    rt::Trap(u"DeleteWheelAssign Error", [&] {
        MainFormPort& form = RequireMainForm();
        const std::int16_t device = form.DevIndex();
        WheelCell& cell = gWheelCells[device].Cells(iNumLayer, iNumWheel, iNumBank);
        // A free cell names no assignment: freeing "its" slot would take one
        // from whichever parameter it last held.
        if (!cell.Used) return;
        FreeSlot(gDevices[device].Params[cell.Par], cell.Slot);
        cell.Used = 0;
        MarkDeviceModified(device);
        std::int16_t row = 0;
        std::int16_t col = 0;
        // The selected cell is read before the refresh and set again after it, so the selection
        // ends where it was.
        form.GetWheelsGridCell(row, col);
        form.RefreshWheelsGrid();
        form.SetWheelsGridCell(row, col);
    });
}

void MakeSureAllSpecialWHeelPAramsAsAsgnment(std::int16_t iNumDevice, bool /*bAddToParamCounter*/) {
    rt::Trap(u"MakeSureAllSpecialWHeelPAramsAsAsgnment",
             [&] { AssignMissing(iNumDevice, [&](std::int16_t slot) { PutParOnWheel(iNumDevice, slot); }); });
}

// Does the same work as the function above for a given number of wheels, but returns the slots
// that found no cell instead of showing a message for each.
std::vector<std::int16_t> AssignMissingWheelsFor(std::int16_t device, int wheels) {
    std::vector<std::int16_t> unplaced;
    rt::Trap(u"MakeSureAllSpecialWHeelPAramsAsAsgnment", [&] {
        AssignMissing(device, [&](std::int16_t slot) {
            bool placed = false;
            rt::Trap(u"PutParOnWheel", [&] { placed = PlaceOnWheels(device, slot, wheels); });
            if (!placed) unplaced.push_back(slot);
        });
    });
    return unplaced;
}

bool CheckIsThisSpeciaParamWheel(std::uint8_t iParType) {
    bool result = false;
    rt::Trap(u"CheckIsThisSpeciaParamWheel", [&] { result = iParType <= 2; });
    return result;
}

// Looks at one parameter only, the first of the type that is not the Extern one. The return after
// its slots keeps a later parameter of the same type from deciding the result.
bool CheckIsSpecialParamAsWHeelAssign(std::int16_t device, std::uint8_t type) {
    bool result = false;
    rt::Trap(u"CheckIsSpecialParamAsWHeelAssign", [&] {
        Special special{};
        if (!SpecialOf(type, special)) return;
        const DeviceRecord& d = std::as_const(gDevices)[device];
        for (int i = 0; i < d.ParCount; ++i) {
            const DeviceParam& p = d.Params[i];
            if (i == d.ExternPar || TypeProper(p.Type) != type) continue;
            for (const WheelAssignSlot& a : p.Wheels.Slots) {
                if (a.Wheel == special.wheel) result = true;
            }
            return;
        }
    });
    return result;
}

// With Pans in slots 3 and 7, slot 3 gives true and slot 7 false. The result is also true when the
// device has no parameter of the type.
bool CheckIsParamTypeFirstInDevice(std::int16_t device, std::uint8_t type, std::uint8_t slot) {
    bool result = true;
    rt::Trap(u"CheckIsParamTypeFirstInDevice", [&] {
        const DeviceRecord& d = std::as_const(gDevices)[device];
        for (int i = 0; i < d.ParCount; ++i) {
            if (i != d.ExternPar && TypeProper(d.Params[i].Type) == type) {
                result = i == slot;
                return;
            }
        }
    });
    return result;
}

bool CheckIsSpecialParamAssignBank(std::int16_t device, std::int32_t bank, std::uint8_t slot, std::uint8_t wheel) {
    bool result = false;
    rt::Trap(u"CheckIsSpecialParamAssignBank", [&] {
        const ParamWheelList& wheels = std::as_const(gDevices)[device].Params[slot].Wheels;
        for (int k = 0; k < wheels.Count; ++k) {
            const WheelAssignSlot& a = wheels.Slots[k];
            if (a.Bank == bank && a.Wheel == wheel) {
                result = true;
                return;
            }
        }
    });
    return result;
}

void UpdateSpecialWheelAssignment(std::int16_t iDeviceIndex, std::uint8_t iParIndex, bool bAdd) {
    rt::Trap(u"UpdateSpecialWheelAssignment", [&] {
        DeviceParam& p = gDevices[iDeviceIndex].Params[iParIndex];
        const std::uint8_t type = TypeProper(p.Type);
        Special special{};
        if (!SpecialOf(type, special)) return;
        if (bAdd) {
            if (!CheckIsParamTypeFirstInDevice(iDeviceIndex, type, iParIndex)) return;
            // Banks that already have the special wheel are skipped, so a repeated call adds
            // nothing. Only the parameter's slots are written, no grid cell. If the slots run out,
            // the banks done so far are kept.
            for (std::uint8_t bank = 1; bank <= 6; ++bank) {
                if (CheckIsSpecialParamAssignBank(iDeviceIndex, bank, iParIndex, special.wheel)) continue;
                const int k = FirstFreeSlot(p);
                if (k < 0) return;
                Assign(p, k, bank, 0, special.wheel);
            }
            return;
        }
        // The special wheels go only when the count reaches 0. With two Dimmers counted, the first
        // removal makes it 1 and returns here; the second makes it 0 and frees the given
        // parameter's special slots. A count of 0 is not lowered further.
        std::uint8_t& count = gWheelCells[iDeviceIndex].*special.count;
        if (count > 0) --count;
        if (count > 0) return;
        for (int k = 0; k < kWheelSlots; ++k) {
            if (p.Wheels.Slots[k].Wheel == special.wheel) FreeSlot(p, k);
        }
    });
}

} // namespace model
