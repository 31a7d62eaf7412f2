// The wheel grid's layout: a header row with the wheels, and for each of the
// six layers a layer row and a sensitivity row.
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QTableWidget>

#include "MainForm.h"
#include "grid/GridCellDelegate.h"
#include "model/Globals.h"
#include "model/WheelRules.h"
#include "qtkit/Twips.h"
#include "wheels/WheelGridCells.h"

namespace {

constexpr int kTopCentre = 3;
constexpr int kBottomCentre = 5;

QTableWidgetItem* CentredCell(const QString& text = QString()) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

QFont TenPoint(const QFont& base, bool bold) {
    QFont f = base;
    f.setPointSize(10);
    f.setBold(bold);
    return f;
}

} // namespace

void WheelsPage::InitWheelsGrid() {
    QTableWidget* grid = MSHFlexGridWheelsAssign;
    // Painting is off while the grid is emptied and refilled, and the last line turns it on again.
    grid->setUpdatesEnabled(false);
    const int wheels = form_.ConsoleWheelsNum();
    const int columns = wheels + 1;
    grid->clear();
    grid->setRowCount(wheelgrid::kRows);
    grid->setColumnCount(columns);

    const int senseHeight = ComboWheelSense->sizeHint().height();
    for (int r = 0; r < wheelgrid::kRows; ++r)
        grid->setRowHeight(r, r % 2 == 0 ? qtkit::TwipsToPixels(540) : senseHeight);
    // The width is split into one share more than there are columns, which leaves room for a title
    // column of one and a half shares. With 6 wheels and 700 pixels, b is 700 / 8 = 87, the title
    // column gets 130 and the wheels 522 together.
    const int b = grid->viewport()->width() / (columns + 1);
    grid->setColumnWidth(0, b * 3 / 2);
    for (int c = 1; c < columns; ++c) grid->setColumnWidth(c, b);

    // The header icons reuse this label's picture, so LoadPictures has to run first for them to
    // show.
    const QPixmap wheel = PictureWheel->pixmap();
    // clear() deleted the items, so each cell gets a new one before the code below uses item()
    // without a null test.
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < wheelgrid::kRows; ++r) grid->setItem(r, c, CentredCell());
    for (int c = 1; c < columns; ++c) {
        QTableWidgetItem* head = grid->item(0, c);
        head->setText(QStringLiteral("Wheel %1").arg(c));
        SetCellTextAlign(head, kTopCentre);
        SetCellPicture(head, QIcon(wheel), kBottomCentre);
        for (int r = 0; r < 2; ++r) {
            grid->item(r, c)->setBackground(Qt::white);
            grid->item(r, c)->setForeground(Qt::black);
        }
    }
    grid->item(0, 0)->setFont(TenPoint(grid->font(), true));
    for (int layer = 0; layer < model::WheelGrid::kLayers; ++layer) {
        QTableWidgetItem* title = grid->item(wheelgrid::LayerRow(layer), 0);
        title->setText(QStringLiteral("Layer%1").arg(layer + 1));
        title->setFont(TenPoint(grid->font(), false));
        grid->item(wheelgrid::LayerRow(layer) + 1, 0)->setText(QStringLiteral("Sensitivity"));
    }
    model::ChangeCurrentBank(1);
    // Comes after the cells are made, because the bank's caption goes into cell (0, 0). The range
    // test keeps ShowCurrentBank from raising its subscript error.
    if (model::gCurrentBank >= 1 && model::gCurrentBank <= 6) ShowCurrentBank(model::gCurrentBank);
    grid->setUpdatesEnabled(true);
}
