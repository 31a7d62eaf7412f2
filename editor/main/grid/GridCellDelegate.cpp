#include "grid/GridCellDelegate.h"

#include <QTableWidgetItem>

void SetCellPicture(QTableWidgetItem* item, const QIcon& picture, int alignCode) {
    item->setData(kPictureRole, picture);
    item->setData(kPictureAlignRole, alignCode);
}

void ClearCellPicture(QTableWidgetItem* item) { item->setData(kPictureRole, QVariant()); }

void SetCellTextAlign(QTableWidgetItem* item, int alignCode) {
    item->setData(kTextAlignRole, alignCode);
    item->setTextAlignment(AlignmentOfCode(alignCode));
}

QIcon CellPicture(const QTableWidgetItem* item) { return item->data(kPictureRole).value<QIcon>(); }
