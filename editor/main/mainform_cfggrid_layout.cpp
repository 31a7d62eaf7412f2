// The layout of the configuration grid and the Extern cell for the work family.
#include <QTableWidget>

#include "MainForm.h"
#include "qtkit/Twips.h"

namespace {

QTableWidgetItem* CentredCell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

// Label rows are low: their numbers use a smaller font.
QTableWidgetItem* LabelCell(const QTableWidget* grid, const QString& text) {
    QTableWidgetItem* item = CentredCell(text);
    QFont small = grid->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    item->setFont(small);
    return item;
}

} // namespace

// Offsets are laid out in bands of two rows, content above label, and a partly filled band counts
// in full. With six columns, 48 offsets give 8 bands and 16 rows; 128 give 21 full bands plus one
// for the last 2, so 44 rows. The column count must be set before, since it is the divisor.
int MainForm::CfgGridRowCount() const {
    // Talvek devices use offsets 1 to 48, Orvalis devices 1 to 128.
    const int offsets = bTalvekOptionCreateType_ ? 48 : 128;
    const int columns = CfgGrid->columnCount();
    return 2 * (offsets / columns + (offsets % columns != 0 ? 1 : 0));
}

// Rebuilds the grid with empty content cells, so the parameters must be painted again afterwards,
// as RefreshGrid does.
void MainForm::InitCfgGrid() {
    using qtkit::TwipsToPixels;
    const int columns = CfgGrid->columnCount();
    const int rows = CfgGridRowCount();
    CfgGrid->clearContents();
    CfgGrid->setRowCount(rows);
    for (int r = 0; r < rows; ++r) CfgGrid->setRowHeight(r, TwipsToPixels(r % 2 == 0 ? 540 : 240));
    for (int c = 0; c < columns; ++c) CfgGrid->setColumnWidth(c, TwipsToPixels(600));

    int n = 1;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (r % 2 == 0) {
                CfgGrid->setItem(r, c, CentredCell(QString()));
            } else {
                // Whole bands can hold more cells than there are offsets: 44 rows give 132 labels,
                // and 129 to 132 stay blank.
                CfgGrid->setItem(r, c, LabelCell(CfgGrid, n <= 128 ? QString::number(n) : QString()));
                ++n;
            }
        }
    }

    ExtGrid->setRowHeight(0, TwipsToPixels(500));
    ExtGrid->setRowHeight(1, TwipsToPixels(200));
    ExtGrid->setColumnWidth(0, TwipsToPixels(600));
    ExtGrid->setItem(0, 0, CentredCell(QString()));
    ExtGrid->setItem(1, 0, LabelCell(ExtGrid, QStringLiteral("Extern")));
}
