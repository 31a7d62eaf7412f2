/*
 * Paints an item-view cell that shows text and a picture side by side without overlap. The style
 * first draws background, selection and focus from an option stripped of text and icon; the
 * picture and then the text go on top. Layout works from sizes and alignment codes alone: the text
 * is placed first, and the picture gets the largest square that fits in the space left around it.
 */
#include "qtkit/PictureCellDelegate.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "qtkit/WindowLook.h"

namespace qtkit {

namespace {

// Space kept between a cell's text and its picture.
constexpr int kGap = 1;

int SquareIn(const QRect& room, int maxSide) {
    if (room.isEmpty()) return 0;
    return std::min({room.width(), room.height(), maxSide});
}

} // namespace

// Codes run down each column: code / 3 picks the column and code % 3 the row, so 5 is centre
// bottom and 6 is right top. Anything outside 0 to 8 counts as 4, the centre.
Qt::Alignment AlignmentOfCode(int code) {
    if (code < 0 || code > 8) code = 4;
    static constexpr Qt::AlignmentFlag columns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static constexpr Qt::AlignmentFlag rows[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return columns[code / 3] | rows[code % 3];
}

QRect CellArea(const QRect& cellRect) { return cellRect.adjusted(1, 1, -1, -1); }

CellParts LayOutCell(const QRect& area, const QSize& textSize, bool hasPicture, int pictureAlign, int textAlign,
                     int maxSide) {
    CellParts parts;
    if (!textSize.isEmpty())
        parts.text =
            QStyle::alignedRect(Qt::LeftToRight, AlignmentOfCode(textAlign), textSize.boundedTo(area.size()), area);
    if (!hasPicture) return parts;

    // The rooms above and below span the full width, those at the sides the full height. QRect's
    // right() and bottom() are the last pixel inside, hence the extra 1. A 100 by 40 area with
    // centred 30 by 12 text leaves 13 rows above and below but 34 columns at each side, so the
    // picture goes to a side.
    std::vector<QRect> rooms;
    if (parts.text.isNull()) {
        rooms.push_back(area);
    } else {
        const QRect& t = parts.text;
        rooms.push_back(QRect(QPoint(area.left(), area.top()), QPoint(area.right(), t.top() - 1 - kGap)));
        rooms.push_back(QRect(QPoint(area.left(), t.bottom() + 1 + kGap), QPoint(area.right(), area.bottom())));
        rooms.push_back(QRect(QPoint(area.left(), area.top()), QPoint(t.left() - 1 - kGap, area.bottom())));
        rooms.push_back(QRect(QPoint(t.right() + 1 + kGap, area.top()), QPoint(area.right(), area.bottom())));
    }
    // The largest picture wins; between equals, the room on the side the
    // picture's own alignment names.
    const Qt::Alignment align = AlignmentOfCode(pictureAlign);
    auto leaning = [&](std::size_t i) {
        switch (i) {
            case 0:
                return (align & Qt::AlignBottom) ? 0 : 1;
            case 1:
                return (align & Qt::AlignTop) ? 0 : 1;
            case 2:
                return (align & Qt::AlignLeft) ? 2 : 0;
            default:
                return (align & Qt::AlignRight) ? 2 : 0;
        }
    };
    int bestSide = 0;
    int bestLean = -1;
    QRect best;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const int side = SquareIn(rooms[i], maxSide);
        const int lean = rooms.size() == 1 ? 0 : leaning(i);
        // A full tie keeps the earlier room, so a centred picture prefers above to below and left
        // to right. A room without space has side 0 and cannot win, so text that fills the area
        // leaves the picture null.
        if (side > bestSide || (side == bestSide && side > 0 && lean > bestLean)) {
            bestSide = side;
            bestLean = lean;
            best = rooms[i];
        }
    }
    if (bestSide > 0) parts.picture = QStyle::alignedRect(Qt::LeftToRight, align, QSize(bestSide, bestSide), best);
    return parts;
}

void PictureCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear();
    opt.icon = QIcon();
    opt.features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration);
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget); // background, selection, focus

    const QRect area = CellArea(option.rect);
    const QIcon picture = index.data(kCellPictureRole).value<QIcon>();
    const QVariant pictureCode = index.data(kCellPictureAlignRole);
    const QVariant textCode = index.data(kCellTextAlignRole);
    // An empty size tells LayOutCell there is no text, and the picture then gets the whole area.
    const QSize textSize = text.isEmpty() ? QSize() : opt.fontMetrics.size(Qt::TextSingleLine, text);
    const CellParts parts =
        LayOutCell(area, textSize, !picture.isNull(), pictureCode.isValid() ? pictureCode.toInt() : 4,
                   textCode.isValid() ? textCode.toInt() : 4, kCellPictureSide);
    if (!parts.picture.isNull()) picture.paint(painter, parts.picture);
    if (!parts.text.isNull()) {
        painter->save();
        painter->setFont(opt.font);
        painter->setPen(
            opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        // Layout cut the rectangle to the area, so longer text is shortened with an ellipsis.
        painter->drawText(parts.text, Qt::AlignCenter | Qt::TextSingleLine,
                          opt.fontMetrics.elidedText(text, Qt::ElideRight, parts.text.width()));
        painter->restore();
    }
}

} // namespace qtkit
