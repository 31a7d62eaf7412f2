#pragma once
// A list whose drags carry a payload of the window's own, and a grid that
// hands the drops it accepts to its page. The grid lets a drop land only on a
// cell, never between cells.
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
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction | Qt::MoveAction; }
    bool dropMimeData(int row, int column, const QMimeData* data, Qt::DropAction action) override;

private:
    QStringList mimes_;
    DropHandler handler_;
};
