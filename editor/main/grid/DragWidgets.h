#pragma once
// A list whose drags carry a payload of the window's own, and a grid that
// hands every drop of its payloads to its page. The grid lets a drop land
// only on a cell, never between cells, and never moves or overwrites items
// itself: what a drop does is the page's alone.
#include <QListWidget>
#include <QStringList>
#include <QTableWidget>
#include <functional>

// Items are dragged one at a time; the payload is made from the item's row.
class PayloadList : public QListWidget {
public:
    using MakePayload = std::function<QMimeData*(int row)>;
    PayloadList(QWidget* parent, QString mime, MakePayload make);

protected:
    QStringList mimeTypes() const override { return {mime_}; }
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
    // What a drag from the list offers; the list itself takes no drops.
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }

private:
    QString mime_;
    MakePayload make_;
};

class DropTable : public QTableWidget {
public:
    // row and column of the cell dropped on; true when the drop was taken.
    using DropHandler = std::function<bool(int row, int col, const QMimeData* data)>;
    DropTable(QWidget* parent, QStringList mimes);
    void SetDropHandler(DropHandler handler) { handler_ = std::move(handler); }

protected:
    QStringList mimeTypes() const override { return mimes_; }
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool Offers(const QMimeData* data) const;
    QStringList mimes_;
    DropHandler handler_;
};
