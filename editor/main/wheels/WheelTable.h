#pragma once
// The wheel grid: a table that takes the page's drops, and whose layer cells
// can be dragged; what a drag carries is made by the page from the cell.
#include <functional>

#include "grid/DragWidgets.h"

class WheelTable : public DropTable {
public:
    // The payload of a drag from cell (row, col), or null when it cannot be dragged.
    using MakeDrag = std::function<QMimeData*(int row, int col)>;
    WheelTable(QWidget* parent, QStringList mimes, MakeDrag make);

protected:
    QMimeData* mimeData(const QList<QTableWidgetItem*>& items) const override;

private:
    MakeDrag make_;
};
