/*
 * Links a draggable list and a droppable grid to their page through callbacks: PayloadList asks
 * make_ for the data of the dragged row, and DropTable hands the cell and the data to handler_.
 */
#include "grid/DragWidgets.h"

#include <QMimeData>

PayloadList::PayloadList(QWidget* parent, QString mime, MakePayload make)
    : QListWidget(parent), mime_(std::move(mime)), make_(std::move(make)) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
    setMouseTracking(true);
}

QMimeData* PayloadList::mimeData(const QList<QListWidgetItem*>& items) const {
    // With no data returned, Qt starts no drag.
    if (items.size() != 1 || !make_) return nullptr;
    return make_(row(items.front()));
}

DropTable::DropTable(QWidget* parent, QStringList mimes) : QTableWidget(parent), mimes_(std::move(mimes)) {
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    setDragDropOverwriteMode(true);
    setDropIndicatorShown(false);
    setDefaultDropAction(Qt::CopyAction);
}

bool DropTable::dropMimeData(int row, int column, const QMimeData* data, Qt::DropAction) {
    // A drop outside the cells, or one that comes before SetDropHandler was called, is refused
    // here, so the handler can rely on a valid row and column.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount() || !handler_) return false;
    return handler_(row, column, data);
}
