#pragma once
// Cells of a grid that show one picture and one text, each placed by an
// alignment code of its own (0..8: column left, centre, right times three
// plus row top, centre, bottom). The codes and the picture live in the
// item's data; the delegate draws them so that they never overlap: the
// picture takes the room the text leaves, above, below or beside it.
#include <QRect>
#include <QStyledItemDelegate>

namespace qtkit {

inline constexpr int kCellPictureRole = Qt::UserRole + 20;
inline constexpr int kCellPictureAlignRole = Qt::UserRole + 21;
inline constexpr int kCellTextAlignRole = Qt::UserRole + 22;

// Qt's alignment for a code; an unknown code is centre-centre.
Qt::Alignment AlignmentOfCode(int code);

struct CellParts {
    QRect picture; // null: no picture shown
    QRect text;    // null: no text
};

// Where a cell's picture and text lie inside its area. The text keeps its
// own size (cut to the area) at its alignment; the picture, a square of at
// most maxSide, lies at its alignment within the largest room the text
// leaves free.
CellParts LayOutCell(const QRect& area, const QSize& textSize, bool hasPicture, int pictureAlign, int textAlign,
                     int maxSide);

// The area of a cell's rectangle that the delegate paints into.
QRect CellArea(const QRect& cellRect);

class PictureCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace qtkit
