// How the parameter-setup page reads its cells: the map value behind a content
// cell, the offset number of a label cell, the cell under the pointer.
#include <QComboBox>
#include <QTableWidget>
#include <utility>

#include "MainForm.h"
#include "ParamsDialogs.h"
#include "grid/ParamsPage.h"
#include "model/Globals.h"
#include "runtime/Convert.h"
#include "runtime/RuntimeError.h"

// Reads what the two grids show and what the model holds behind a cell. In CfgGrid a content cell
// sits in an even row and its offset number in the odd row below, so MapValue takes the content
// row and LabelNumberBelow looks one row further down. SetCurrentCellAt leaves the pressed cell in
// gDropRow and gDropCol, which the mouse and menu handlers read afterwards.
std::int16_t ParamsPage::MapValue(int row, int col) const {
    return std::as_const(model::gGridBlocks)[form_.devIndex].Cells(row, col);
}

std::optional<std::int16_t> ParamsPage::LabelNumberBelow(int row, int col) const {
    const QTableWidgetItem* label = CfgGrid->item(row + 1, col);
    // A missing item and text that is no number both give no offset, and callers stop there.
    if (!label) return std::nullopt;
    bool ok = false;
    const int number = label->text().toInt(&ok);
    if (!ok) return std::nullopt;
    return rt::ToI16(number);
}

bool ParamsPage::SetCurrentCellAt(const QPoint& pos) {
    const QModelIndex index = CfgGrid->indexAt(pos);
    // A miss leaves the current cell and the stored drop position as they were.
    if (!index.isValid()) return false;
    CfgGrid->setCurrentCell(index.row(), index.column());
    model::gDropCol = rt::ToI16(index.column());
    model::gDropRow = rt::ToI16(index.row());
    return true;
}

bool ParamsPage::ExternShowsParameter() const {
    const QTableWidgetItem* cell = ExtGrid->item(0, 0);
    return cell && !cell->text().isEmpty();
}

QTableWidgetItem* ParamsPage::CellItem(QTableWidget* grid, int row, int col) const {
    if (row < 0 || row >= grid->rowCount() || col < 0 || col >= grid->columnCount()) rt::Raise(rt::ErrSubscript);
    QTableWidgetItem* item = grid->item(row, col);
    if (!item) {
        item = new QTableWidgetItem();
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled);
        grid->setItem(row, col, item);
    }
    return item;
}

void ParamsPage::HideChooser() { ParCombo->hide(); }

void ParamsPage::OpenPropForm(std::int16_t slot) {
    model::gCurParamIndex = slot;
    // The copy is taken before the dialog opens, so it holds the parameter as it was before any
    // edit.
    model::gParamBackup = std::as_const(model::gDevices)[form_.devIndex].Params[slot];
    params::ShowPropForm(&form_);
}
