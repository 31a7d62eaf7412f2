#pragma once
// What the configuration grid shows, decided without painting: which offset a
// cell belongs to, what a content, label or Extern cell shows for its map value,
// and the control channel's status text. The page paints these looks.
#include <cstdint>
#include <optional>
#include <string>

#include "model/Records.h"

namespace cfggrid {

// Alignment codes of a cell's picture and text: column (left, centre, right)
// times three plus row (top, centre, bottom).
enum AlignCode : int {
    kLeftTop = 0,
    kLeftCentre = 1,
    kLeftBottom = 2,
    kCentreTop = 3,
    kCentreCentre = 4,
    kCentreBottom = 5,
    kRightTop = 6,
    kRightCentre = 7,
    kRightBottom = 8,
};

inline constexpr int kColumns = 6;
// The picture key of the control channel's cell.
inline constexpr char16_t kControlPicture[] = u"Control";

// Rows of the grid for the family: a content and a label row per six offsets.
int RowCount(bool talvek);
// The 1-based number a label cell shows, or nullopt for a cell without one
// (content cells, the cells after the family's last offset, cells outside).
std::optional<int> LabelNumber(int row, int col, bool talvek);
// The 0-based offset of a content or label cell that carries a number.
std::optional<int> OffsetOfCell(int row, int col, bool talvek);

// What a content cell's map value stands for. A value no rule writes (from a
// damaged or foreign file) is Invalid and painted empty.
enum class CellKind { Empty, Param, Control, Fine, Invalid };
CellKind KindOf(std::int16_t value);
// The slot of a Param or Fine value.
int SlotOf(std::int16_t value);

struct CellLook {
    // Keep: the cell stays as it was painted before.
    enum class Action { Keep, Clear, Show } action = Action::Clear;
    std::u16string text{};
    std::u16string picture{}; // key in ParamIcons
    int pictureAlign = kCentreCentre;
    int textAlign = kCentreBottom;
};

// A content cell of the device: its type's name and picture, "Fine" and the
// type's picture, "Control", or empty. A slot whose type is none of the 69
// keeps what the cell showed.
CellLook ContentLook(std::int16_t value, const model::DeviceRecord& device);
// The Extern cell: the Extern parameter's type name and picture, or empty.
CellLook ExternLook(const model::DeviceRecord& device);
// A label cell shows the shared-offset mark for this value.
bool LabelHasMark(std::int16_t value);
// The ParamIcons key of a type's picture.
std::u16string TypePicture(int type);
// Panel 5 of the status bar for the control channel's offset.
std::u16string ControlOffsetText(int offset);

} // namespace cfggrid
