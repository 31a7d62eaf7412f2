/*
 * A label that takes a drag only while its data has one of the listed formats. On the drop it asks
 * the page's handler, and the proposed action is accepted only when a handler is set and returns
 * true.
 */
#include "wheels/DropPicture.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

DropPicture::DropPicture(QWidget* parent, QStringList mimes) : QLabel(parent), mimes_(std::move(mimes)) {
    setAcceptDrops(true);
}

bool DropPicture::Offers(const QMimeData* data) const {
    if (!data) return false;
    for (const QString& mime : mimes_)
        if (data->hasFormat(mime)) return true;
    return false;
}

void DropPicture::dragEnterEvent(QDragEnterEvent* event) {
    if (Offers(event->mimeData())) event->acceptProposedAction();
}

void DropPicture::dragMoveEvent(QDragMoveEvent* event) {
    if (Offers(event->mimeData())) event->acceptProposedAction();
}

void DropPicture::dropEvent(QDropEvent* event) {
    if (Offers(event->mimeData()) && handler_ && handler_(event->mimeData())) event->acceptProposedAction();
}
