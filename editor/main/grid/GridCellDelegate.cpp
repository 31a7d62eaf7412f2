/*
 * Keeps a cell's picture and alignment codes in item roles and draws them from there. The setters
 * write the roles, and paint reads them back through the model index. It works in layers, the
 * style's background first, then the picture, then the text, so text lies on top where the two
 * overlap.
 */
#include "grid/GridCellDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTableWidgetItem>

Qt::Alignment AlignmentOfCode(int code) {
    // The fallback to 4 also keeps both table lookups below within their three entries.
    if (code < 0 || code > 8) code = 4;
    static constexpr Qt::AlignmentFlag columns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static constexpr Qt::AlignmentFlag rows[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    // Code 5 gives column 5 / 3 = 1 and row 5 % 3 = 2, which is centre and bottom.
    return columns[code / 3] | rows[code % 3];
}

void SetCellPicture(QTableWidgetItem* item, const QIcon& picture, int alignCode) {
    item->setData(kPictureRole, picture);
    item->setData(kPictureAlignRole, alignCode);
}

// The alignment code stays in the item, but paint does not read it while there is no picture.
void ClearCellPicture(QTableWidgetItem* item) { item->setData(kPictureRole, QVariant()); }

void SetCellTextAlign(QTableWidgetItem* item, int alignCode) {
    item->setData(kTextAlignRole, alignCode);
    item->setTextAlignment(AlignmentOfCode(alignCode));
}

QIcon CellPicture(const QTableWidgetItem* item) { return item->data(kPictureRole).value<QIcon>(); }

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // The text is copied out and then removed from the option; otherwise the style would draw it
    // too, and it would appear twice.
    opt.text.clear();
    opt.icon = QIcon();
    opt.features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration);
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget); // background, selection, focus

    const QRect area = option.rect.adjusted(1, 1, -1, -1);
    const QIcon picture = index.data(kPictureRole).value<QIcon>();
    if (!picture.isNull()) {
        // The picture is a square of at most 24 pixels that shrinks with the cell: a cell 40 wide
        // and 16 high leaves an area of 38 by 14, so the side is 14.
        const int side = std::min({area.width(), area.height(), 24});
        const QVariant code = index.data(kPictureAlignRole);
        const QRect target = QStyle::alignedRect(opt.direction, AlignmentOfCode(code.isValid() ? code.toInt() : 4),
                                                 QSize(side, side), area);
        picture.paint(painter, target);
    }
    if (!text.isEmpty()) {
        const QVariant code = index.data(kTextAlignRole);
        // The painter is shared with the cells drawn next, so the font and pen set here must be
        // undone.
        painter->save();
        painter->setFont(opt.font);
        painter->setPen(
            opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        // A cell that was given no code falls back on the Qt alignment set on its item.
        const Qt::Alignment align = code.isValid() ? AlignmentOfCode(code.toInt()) : opt.displayAlignment;
        painter->drawText(area, static_cast<int>(align),
                          opt.fontMetrics.elidedText(text, Qt::ElideRight, area.width()));
        painter->restore();
    }
}
