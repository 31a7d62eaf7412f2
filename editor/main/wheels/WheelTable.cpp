/*
 * Makes the table both drag source and drop target. Unless exactly one item is dragged, mimeData
 * returns null and no drag starts.
 */
#include "wheels/WheelTable.h"

WheelTable::WheelTable(QWidget* parent, QStringList mimes, MakeDrag make)
    : DropTable(parent, std::move(mimes)), make_(std::move(make)) {
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

QMimeData* WheelTable::mimeData(const QList<QTableWidgetItem*>& items) const {
    if (items.size() != 1 || !make_) return nullptr;
    return make_(items.front()->row(), items.front()->column());
}
