/*
 * Keeps the configuration grid and the device records in step while parameters are placed, pasted
 * and removed. A content cell holds a slot number, kFineCellBase plus a slot for a fine part,
 * kControlCell or kEmptyCell; the cell below it can carry kSharedMark when several items use the
 * offset. BuildMyGrid derives the cells from the records, while AddParToDevice and
 * RemoveParFromDevice change both sides. Placing needs gDropRow, gDropCol and gDropOnOccupied set
 * beforehand, and several helpers work on the device selected in the main form, which must then be
 * the one being changed.
 */
#include "model/GridRules.h"

#include <QString>

#include "model/DeviceList.h"
#include "model/Globals.h"
#include "model/MainFormPort.h"
#include "model/Messages.h"
#include "model/ParamTypes.h"
#include "model/WheelRules.h"
#include "qtkit/Prompt.h"
#include "runtime/Convert.h"
#include "runtime/Trap.h"

namespace model {

namespace {

std::int16_t& ContentCell(GridBlock& grid, int offset) { return grid.Cells(OffsetRow(offset), OffsetCol(offset)); }

// A placed parameter is named after its type, numbered from the second one on.
std::u16string DefaultName(std::uint8_t type, std::int16_t existing) {
    // With two of the type already there the new one ends in " 3"; the first gets the plain type
    // name.
    std::u16string name = gParamTypeNames[type];
    if (existing > 0) name += u" " + rt::CStr(static_cast<long long>(existing) + 1);
    return name;
}

// What the Orvalis family changes in a palette template.
void AdjustTemplateForOrvalis(DeviceParam& p, std::int16_t type) {
    // With this option on the template values stay as they are. Otherwise the first step must
    // exist, since its low minimum is read here.
    if (RequireMainForm().bTalvekOptionCreateType()) return;
    ParamStep& first = p.Steps.Items[0];
    if (first.MinLow == 1) first.MinLow = 0;
    if (p.HomeLow == 1) p.HomeLow = 0;
    p.Bank = gParamTypeBanks[type];
}

} // namespace

int WorkOffsetCount() { return FamilyOffsetCount(RequireMainForm().bTalvekOptionCreateType()); }

std::int16_t CurrentDeviceIndex() {
    const std::int32_t index = FindDevIndexByName(RequireMainForm().SelectedNodeText());
    // Turns a failed lookup into a subscript error, so callers can index gDevices with the result
    // without testing it.
    if (index < 0) rt::Raise(rt::ErrSubscript);
    return rt::ToI16(index);
}

void GridReset(std::int16_t device) {
    rt::Trap(u"GridReset", [&] {
        for (auto& cell : gGridBlocks[device].CellData) cell = kEmptyCell;
    });
}

// Only adds to the grid, so GridReset has to run first; leftover cells would be taken for other
// items and marked as shared.
void BuildMyGrid(std::int16_t device) {
    rt::Trap(u"BuildMyGrid", [&] {
        const DeviceRecord& d = gDevices[device];
        GridBlock& grid = gGridBlocks[device];
        for (int i = 0; i < d.ParCount; ++i) {
            // The Extern parameter has no grid cell. Its coarse offset is stored as 0 and would
            // otherwise show up at the first offset.
            if (d.Params[i].Type == kFreeType || i == d.ExternPar) continue;
            const ParamOffset& o = d.Offsets[i];
            if (o.Coarse < kParamSlots) {
                std::int16_t& cell = ContentCell(grid, o.Coarse);
                // The later slot wins the cell. If slots 2 and 7 both have coarse offset 10, the
                // cell ends up as 7 and the one below it as kSharedMark.
                if (cell != kEmptyCell) grid.Cells(OffsetRow(o.Coarse) + 1, OffsetCol(o.Coarse)) = kSharedMark;
                cell = static_cast<std::int16_t>(i);
            }
            if (o.Fine < kParamSlots) {
                std::int16_t& cell = ContentCell(grid, o.Fine);
                // A fine part takes only an empty cell and never displaces an item; slot 3 shows
                // as kFineCellBase + 3.
                if (cell == kEmptyCell) cell = static_cast<std::int16_t>(kFineCellBase + i);
            }
        }
        const int control = d.Control.Offset;
        // The control comes last and so covers a parameter at the same offset. Its place also
        // becomes the current drop position and the previous control offset.
        if (control < kAllOffsets) {
            const std::int16_t row = OffsetRow(control);
            const std::int16_t col = OffsetCol(control);
            if (grid.Cells(row, col) != kEmptyCell) grid.Cells(row + 1, col) = kSharedMark;
            grid.Cells(row, col) = kControlCell;
            gDropRow = row;
            gDropCol = col;
            gPrevControlOffset = static_cast<std::int16_t>(control);
        }
    });
}

// Offsets and template kinds count from 1 here and from 0 in the record: kind 5 at offset 21 uses
// template 4 and stores coarse offset 20. The Extern offset goes to InsertParFromTemplate and
// touches no cell, and a control drop changes only the grid, not the record.
void AddParToDevice(std::int16_t device, std::int16_t kind, std::int16_t offset) {
    if (offset == kExternOffset) {
        InsertParFromTemplate(device, kind);
        return;
    }
    GridBlock& grid = gGridBlocks[device];
    if (kind == kControlKind) {
        if (gDropOnOccupied) {
            grid.Cells(gDropRow + 1, gDropCol) = kSharedMark;
            // The flag is used up by this drop; left set, it would make the next one mark its
            // offset as shared.
            gDropOnOccupied = false;
        } else {
            grid.Cells(gDropRow, gDropCol) = kControlCell;
            grid.Cells(gDropRow + 1, gDropCol) = offset;
        }
        return;
    }
    const std::int16_t slot = FindFreeParSlot(device);
    // kFreeType doubles as the answer for a full device, so it must be tested before it is used as
    // an index.
    if (slot == kFreeType) {
        ShowError(u"Too many parameters were allready assigned");
        return;
    }
    DeviceRecord& d = gDevices[device];
    if (kind == kPasteKind) {
        // Counted before the slot is filled, so the new parameter does not count itself when its
        // name is numbered.
        const std::int16_t n = CountParsOfType(gParamClipboard);
        d.Params[slot] = gParamClipboard;
        // The copied offsets must be in place before CheckFineOffset, which takes the distance
        // between fine and coarse from them.
        d.Offsets[slot] = gOffsetClipboard;
        d.Params[slot].Name = DefaultName(d.Params[slot].Type, n);
        CheckFineOffset(device, slot, rt::ToI16(offset - 1));
        gCurParamIndex = slot;
        // Drops the wheel assignments copied along with the parameter before it is put on a wheel
        // in its own right.
        d.Params[slot].Wheels.Count = 0;
        PutParOnWheel(device, slot);
    } else {
        const std::int16_t type = rt::ToI16(kind - 1);
        const DeviceParam& templ = gParamTypes[type];
        const std::int16_t n = CountParsOfType(templ);
        d.ParCount = rt::ToU8(d.ParCount + 1);
        DeviceParam& p = d.Params[slot];
        p = templ;
        // Works on the copy in the slot, after the assignment, so the shared template keeps its
        // values for later drops.
        AdjustTemplateForOrvalis(p, type);
        p.Name = DefaultName(static_cast<std::uint8_t>(type), n);
        d.Offsets[slot].Coarse = rt::ToU8(offset - 1);
        p.Wheels.Count = 0;
        PutParOnWheel(device, slot);
        gCurParamIndex = slot;
    }
    if (gDropOnOccupied) {
        grid.Cells(gDropRow + 1, gDropCol) = kSharedMark;
        gDropOnOccupied = false;
    } else {
        grid.Cells(gDropRow, gDropCol) = slot;
        grid.Cells(gDropRow + 1, gDropCol) = rt::ToI16(offset - 1);
    }
}

bool ParamClipboardHolds() { return gParamClipboard.Type != kFreeType; }

void InsertParFromTemplate(std::int16_t device, std::int16_t kind) {
    const std::int16_t slot = FindFreeParSlot(device);
    if (slot == kFreeType) {
        ShowError(u"No place for more parameters");
        return;
    }
    DeviceRecord& d = gDevices[device];
    if (kind == kPasteKind) {
        d.Params[slot] = gParamClipboard;
    } else {
        const std::int16_t type = rt::ToI16(kind - 1);
        DeviceParam& p = d.Params[slot];
        p = gParamTypes[type];
        p.Name = gParamTypeNames[type];
        AdjustTemplateForOrvalis(p, type);
    }
    // The Extern parameter has no wheel assignment: neither the template's
    // zeroed slots nor the copied parameter's assignments, which would have
    // no cells and come back from a load onto cells of other parameters.
    ParamWheelList& wheels = d.Params[slot].Wheels;
    wheels.Count = 0;
    for (WheelAssignSlot& a : wheels.Slots) a.Wheel = kFreeWheel;
    // A placeholder, not a place on the grid: loops that compare coarse offsets, as in
    // RemoveParFromDevice and SetSharedParValues, skip ExternPar because of it.
    d.Offsets[slot].Coarse = 0;
    d.ExternPar = static_cast<std::uint8_t>(slot);
}

// Acts on the selected device. Apart from the Extern row, row and col must name a content cell, as
// the row below it is addressed too.
void RemoveParFromDevice(std::int16_t row, std::int16_t col) {
    const std::int16_t device = CurrentDeviceIndex();
    DeviceRecord& d = gDevices[device];
    if (row == kExternRow) {
        if (d.ExternPar < kParamSlots) {
            const int s = d.ExternPar;
            d.Params[s].Type = kFreeType;
            d.Params[s].InstanceMark = 255;
            d.Offsets[s].Coarse = kNoOffset;
            d.ExternPar = kFreeType;
            RequireMainForm().ClearExtGrid();
        }
        return;
    }
    GridBlock& grid = gGridBlocks[device];
    std::int16_t& cell = grid.Cells(row, col);
    if (cell == kEmptyCell) return;
    if (cell >= kFineCellBase) {
        qtkit::MsgBox(QStringLiteral("This is a 16 bit Parameter. Delete the Course part"), qtkit::vbOKOnly);
        return;
    }
    // Copied out because cell is a reference that is emptied next and may then receive another
    // slot.
    const std::int16_t s = cell;
    ParamOffset& offsets = d.Offsets[s];
    cell = kEmptyCell;
    const int fine = offsets.Fine;
    const bool sixteenBit = fine < kNoOffset;
    // Only the fine part of this parameter is taken off: a fine cell that
    // shows another item keeps it.
    if (sixteenBit && fine < kParamSlots && ContentCell(grid, fine) == kFineCellBase + s)
        ContentCell(grid, fine) = kEmptyCell;
    // Saved before the record is cleared; the search for other items at this offset needs it.
    const int c = offsets.Coarse;
    RemoveAllParamWheelAssignes(device, s);
    d.Params[s].Type = kFreeType;
    d.Params[s].InstanceMark = 255;
    offsets.Fine = kNoOffset;
    offsets.Coarse = kNoOffset;

    // Finds what else sits at the offset and shows it in the freed cell. If slots 2 and 5 remain,
    // left becomes 2 and the cell shows 5, the last one found; a control at the offset takes
    // precedence over both.
    int left = 0;
    for (int i = 0; i < kParamSlots; ++i) {
        if (i == d.ExternPar || d.Offsets[i].Coarse != c) continue;
        cell = static_cast<std::int16_t>(i);
        ++left;
    }
    if (d.Control.Offset == c) {
        cell = kControlCell;
        ++left;
    }
    MainFormPort& form = RequireMainForm();
    if (left == 1) {
        grid.Cells(row + 1, col) = s;
        form.CheckExtGrid(static_cast<std::int16_t>(row + 1), col);
    }
    std::int16_t curRow = 0;
    std::int16_t curCol = 0;
    form.GetCfgGridCell(curRow, curCol);
    form.PutParInRect(row, col);
    if (sixteenBit && fine < kParamSlots) form.PutParInRect(OffsetRow(fine), OffsetCol(fine));
    // A grid without a current cell has none to get back.
    if (curRow >= 0 && curCol >= 0) form.SetCfgGridCell(curRow, curCol);
}

// Moves a parameter to newCoarse and takes its fine part along at the same distance. If the fine
// part finds no place, the parameter falls back to 8 bit, but the coarse move still happens.
void CheckFineOffset(std::int16_t device, std::int16_t slot, std::int16_t newCoarse) {
    DeviceRecord& d = gDevices[device];
    DeviceParam& p = d.Params[slot];
    ParamOffset& o = d.Offsets[slot];
    if (o.Fine != kNoOffset) {
        // With coarse 10, fine 11 and newCoarse 20 this gives 20 + (11 - 10) = 21. The old coarse
        // value is needed here, which is why it is replaced only at the end.
        const int f = newCoarse + (o.Fine - o.Coarse);
        auto makeEightBit = [&] {
            // The flag and the fine offset go together, so that the record does not keep one
            // without the other.
            p.Flags &= ~32;
            o.Fine = kNoOffset;
        };
        if (f > WorkOffsetCount() || f < 0) {
            makeEightBit();
        } else if (!IsOffsetFree(static_cast<std::int16_t>(f), slot)) {
            ShowError(u"Fine offset is occupied.\r\nPlease update parameter.");
            makeEightBit();
        } else {
            o.Fine = static_cast<std::uint8_t>(f);
            std::int16_t& cell = ContentCell(gGridBlocks[device], f);
            if (cell == kEmptyCell) cell = static_cast<std::int16_t>(kFineCellBase + slot);
        }
    }
    o.Coarse = rt::ToU8(newCoarse);
}

// Looks at the coarse and fine offsets of the selected device's parameters; the control's offset
// is not considered.
bool IsOffsetFree(std::int16_t offset, std::int16_t slot) {
    const DeviceRecord& d = std::as_const(gDevices)[CurrentDeviceIndex()];
    for (int i = 0; i < kParamSlots; ++i) {
        // A parameter does not block itself, so it may move onto an offset that it already uses.
        if (i == slot) continue;
        if (d.Offsets[i].Coarse == offset || d.Offsets[i].Fine == offset) return false;
    }
    return offset < WorkOffsetCount();
}

bool IsOffsetFreeForPar(std::int16_t offset, std::int16_t slot) { return IsOffsetFree(offset, slot); }

void MarkSharedOffset(std::int16_t row, std::int16_t col, std::int16_t device) {
    gGridBlocks[device].Cells(row + 1, col) = kSharedMark;
}

bool IsOffsetFull(std::int16_t row, std::int16_t col, std::int16_t device, std::int16_t offset) {
    // Without the shared mark there is no need to count.
    if (std::as_const(gGridBlocks)[device].Cells(row + 1, col) != kSharedMark) return false;
    const DeviceRecord& d = std::as_const(gDevices)[CurrentDeviceIndex()];
    int count = 0;
    for (int i = 0; i < kParamSlots; ++i) {
        // The offset passed in counts from 1, the stored one from 0. Only coarse parts count, and
        // the fifth makes the offset full.
        if (d.Params[i].Type != kFreeType && d.Offsets[i].Coarse == offset - 1) ++count;
    }
    return count >= 5;
}

std::int16_t CountParsOfType(const DeviceParam& param) {
    const DeviceRecord& d = std::as_const(gDevices)[CurrentDeviceIndex()];
    std::int16_t count = 0;
    for (int i = 0; i < kParamSlots; ++i) {
        // Compares the stored type as it is, so one carrying the 0x80 bit from MarkParInstances
        // counts apart from the plain type.
        if (d.Params[i].Type == param.Type) ++count;
    }
    return count;
}

std::int16_t FindFreeParSlot(std::int16_t device) {
    const DeviceRecord& d = std::as_const(gDevices)[device];
    for (int i = 0; i < kParamSlots; ++i) {
        if (d.Params[i].Type == kFreeType) return static_cast<std::int16_t>(i);
    }
    return kFreeType;
}

// Gives all parameters sharing a coarse offset the same home value in one half and clears the
// other half where that changed something. Setting high to 3 turns high 2, low 40 into 3 and 0,
// but leaves high 3, low 40 alone.
void SetSharedParValues(std::uint8_t offset, std::uint8_t value, bool high) {
    DeviceRecord& d = gDevices[CurrentDeviceIndex()];
    for (int i = 0; i < kParamSlots; ++i) {
        if (i == d.ExternPar || d.Offsets[i].Coarse != offset) continue;
        DeviceParam& p = d.Params[i];
        if (high) {
            if (p.HomeHigh != value) {
                p.HomeHigh = value;
                p.HomeLow = 0;
            }
        } else if (p.HomeLow != value) {
            p.HomeLow = value;
            p.HomeHigh = 0;
        }
    }
}

} // namespace model
