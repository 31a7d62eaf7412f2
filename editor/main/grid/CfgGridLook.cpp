/*
 * Turns grid positions and stored cell values into offsets and looks, without touching a widget.
 * Rows come in pairs, an even content row above its odd label row, and LabelNumber holds the
 * numbering that OffsetOfCell builds on. ContentLook classifies a value with KindOf, takes its
 * slot and reads the type there; ExternLook starts from the device's ExternPar instead.
 */
#include "grid/CfgGridLook.h"

#include "model/Globals.h"
#include "model/GridRules.h"
#include "runtime/Convert.h"

namespace cfggrid {

namespace {

// The type of a slot, the Talvek instance bit removed; nullopt when the slot
// holds none of the 69 types.
std::optional<int> TypeOfSlot(const model::DeviceRecord& device, int slot) {
    // The mask clears bit 7, so a stored 0x85 reads as type 5.
    const int type = device.Params[slot].Type & 0x7F;
    if (type >= model::kParamTypeCount) return std::nullopt;
    return type;
}

} // namespace

int RowCount(bool talvek) {
    const int offsets = model::FamilyOffsetCount(talvek);
    // The division rounds up, so that a last, partly filled row gets its pair too: 14 offsets need
    // 3 pairs, which makes 6 rows.
    return 2 * (offsets / kColumns + (offsets % kColumns != 0 ? 1 : 0));
}

std::optional<int> LabelNumber(int row, int col, bool talvek) {
    if (row < 0 || row >= RowCount(talvek) || col < 0 || col >= kColumns || row % 2 == 0) return std::nullopt;
    // Row 3, column 2 gives 1 * 6 + 2 + 1 = 9, provided the family has that many offsets.
    const int number = (row / 2) * kColumns + col + 1;
    if (number > model::FamilyOffsetCount(talvek)) return std::nullopt;
    return number;
}

std::optional<int> OffsetOfCell(int row, int col, bool talvek) {
    // A content cell takes the number of the label cell below it, so row 2, column 2 also finds 9
    // and yields offset 8.
    const std::optional<int> number = LabelNumber(row % 2 == 0 ? row + 1 : row, col, talvek);
    if (!number) return std::nullopt;
    return *number - 1;
}

CellKind KindOf(std::int16_t value) {
    // The two marker values are tested before the slot ranges, so a marker is not taken for a slot
    // number.
    if (value == model::kEmptyCell) return CellKind::Empty;
    if (value == model::kControlCell) return CellKind::Control;
    if (value >= 0 && value < model::kParamSlots) return CellKind::Param;
    if (value >= model::kFineCellBase && value < model::kFineCellBase + model::kParamSlots) return CellKind::Fine;
    return CellKind::Invalid;
}

int SlotOf(std::int16_t value) { return value >= model::kFineCellBase ? value - model::kFineCellBase : value; }

std::u16string TypePicture(int type) { return u"id" + rt::CStr(type); }

CellLook ContentLook(std::int16_t value, const model::DeviceRecord& device) {
    CellLook look;
    switch (KindOf(value)) {
        case CellKind::Empty:
        case CellKind::Invalid:
            // A fresh CellLook has the action Clear, so these cells are blanked, unlike the Keep
            // used below for an unknown type.
            return look;
        case CellKind::Control:
            look.action = CellLook::Action::Show;
            look.text = kControlPicture;
            look.picture = kControlPicture;
            return look;
        case CellKind::Param:
        case CellKind::Fine: {
            const std::optional<int> type = TypeOfSlot(device, SlotOf(value));
            if (!type) {
                look.action = CellLook::Action::Keep;
                return look;
            }
            look.action = CellLook::Action::Show;
            look.text = KindOf(value) == CellKind::Fine ? u"Fine" : model::gParamTypeNames[*type];
            look.picture = TypePicture(*type);
            return look;
        }
    }
    return look;
}

CellLook ExternLook(const model::DeviceRecord& device) {
    CellLook look;
    // An ExternPar at or beyond kParamSlots points to no slot and must not index Params. An
    // unknown type clears this cell as well, where ContentLook would keep the old picture.
    if (device.ExternPar >= model::kParamSlots) return look;
    const std::optional<int> type = TypeOfSlot(device, device.ExternPar);
    if (!type) return look;
    look.action = CellLook::Action::Show;
    look.text = model::gParamTypeNames[*type];
    look.picture = TypePicture(*type);
    return look;
}

bool LabelHasMark(std::int16_t value) { return value == model::kSharedMark; }

std::u16string ControlOffsetText(int offset) {
    if (offset == model::kAllOffsets) return u"All Offsets";
    if (offset == model::kNoOffset) return u"None";
    // Offsets count from 0 but are shown from 1, so a stored 4 that is neither marker reads "On
    // Offset: 5".
    return u"On Offset: " + rt::CStr(offset + 1);
}

} // namespace cfggrid
