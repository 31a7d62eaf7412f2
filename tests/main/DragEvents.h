#pragma once
// A drop as a drag delivers it: entered, moved over the point, dropped there,
// each event sent to the widget under the pointer (a view's viewport).
#include <QApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTableWidget>

// True when the widget took the drop.
inline bool DropAt(QWidget* target, const QPoint& at, const QMimeData& data, Qt::DropActions offered = Qt::CopyAction) {
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted()) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(target, &leave);
        return false;
    }
    QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

// The centre of cell (row, col), scrolled into view as the pointer finds it.
inline QPoint CellCentre(QTableWidget* grid, int row, int col) {
    const QModelIndex index = grid->model()->index(row, col);
    grid->scrollTo(index);
    return grid->visualRect(index).center();
}

inline bool DropOnCell(QTableWidget* grid, int row, int col, const QMimeData& data,
                       Qt::DropActions offered = Qt::CopyAction) {
    return DropAt(grid->viewport(), CellCentre(grid, row, col), data, offered);
}
