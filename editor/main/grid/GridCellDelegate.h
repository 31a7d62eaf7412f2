#pragma once
// Cells of the window's grids that show one picture and one text, each with an
// alignment code of its own (0..8: column left, centre, right times three plus
// row top, centre, bottom). The codes and the picture live in the item's data;
// the delegate draws them.
#include <QIcon>
#include <QStyledItemDelegate>

class QTableWidgetItem;

inline constexpr int kPictureRole = Qt::UserRole + 20;
inline constexpr int kPictureAlignRole = Qt::UserRole + 21;
inline constexpr int kTextAlignRole = Qt::UserRole + 22;

// Qt's alignment for a code; an unknown code is centre-centre.
Qt::Alignment AlignmentOfCode(int code);

void SetCellPicture(QTableWidgetItem* item, const QIcon& picture, int alignCode);
void ClearCellPicture(QTableWidgetItem* item);
void SetCellTextAlign(QTableWidgetItem* item, int alignCode);
QIcon CellPicture(const QTableWidgetItem* item);

class GridCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
