#include "grid/DragWidgets.h"

#include <QDragEnterEvent>
#include <QDropEvent>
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

bool DropTable::Offers(const QMimeData* data) const {
    if (!data) return false;
    for (const QString& mime : mimes_)
        if (data->hasFormat(mime)) return true;
    return false;
}

// A drop copies a payload into the page: the source keeps its items.
void DropTable::dragEnterEvent(QDragEnterEvent* event) {
    if (!Offers(event->mimeData()) || !(event->possibleActions() & Qt::CopyAction)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void DropTable::dragMoveEvent(QDragMoveEvent* event) {
    if (!Offers(event->mimeData()) || !(event->possibleActions() & Qt::CopyAction) ||
        !indexAt(event->position().toPoint()).isValid()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

// Qt's own handling of a drop (moving items, overwriting a cell) never runs.
void DropTable::dropEvent(QDropEvent* event) {
    const QModelIndex at = indexAt(event->position().toPoint());
    if (Offers(event->mimeData()) && at.isValid() && handler_ && handler_(at.row(), at.column(), event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}
