// What the device model reaches of the window: the selected node, the status
// bar and the wait state.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include "MainForm.h"
#include "runtime/Convert.h"
#include "runtime/RuntimeError.h"

// The test to make before the three accessors below, which raise ErrObjectNotSet when no node is
// selected.
bool MainForm::HasSelectedNode() const { return gSelectedNode != nullptr; }

std::u16string MainForm::SelectedNodeText() const {
    if (!gSelectedNode) rt::Raise(rt::ErrObjectNotSet);
    return gSelectedNode->text(0).toStdU16String();
}

std::u16string MainForm::SelectedNodeTag() const {
    if (!gSelectedNode) rt::Raise(rt::ErrObjectNotSet);
    // A node that never had a tag gives an empty string, the same value the save commands store
    // once a device is written.
    return gSelectedNode->data(0, kNodeTagRole).toString().toStdU16String();
}

void MainForm::SetSelectedNodeTag(const std::u16string& tag) {
    if (!gSelectedNode) rt::Raise(rt::ErrObjectNotSet);
    gSelectedNode->setData(0, kNodeTagRole, QString::fromStdU16String(tag));
}

void MainForm::SetStatusPanelText(int panel1Based, const std::u16string& text) {
    // Panels count from 1 and the container from 0: with three panels, 3 reaches element 2, while
    // 0 and 4 raise ErrSubscript.
    if (panel1Based < 1 || panel1Based > static_cast<int>(StatusBar1Panels.size())) rt::Raise(rt::ErrSubscript);
    StatusBar1Panels[static_cast<std::size_t>(panel1Based - 1)]->setText(QString::fromStdU16String(text));
}

void MainForm::BeginWait() {
    setEnabled(false);
    // Qt stacks override cursors, so each BeginWait needs its own EndWait. The enabled state is
    // not counted: the first EndWait turns the window on again.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void MainForm::EndWait() {
    setEnabled(true);
    if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void MainForm::ClearExtGrid() {
    QTableWidgetItem* cell = ExtGrid->item(0, 0);
    // A cell that was never filled has no item. The one made here belongs to the grid after
    // setItem.
    if (!cell) {
        cell = new QTableWidgetItem();
        ExtGrid->setItem(0, 0, cell);
    }
    cell->setText(QString());
    cell->setIcon(QIcon());
}

namespace {

void CurrentCell(const QTableWidget* grid, std::int16_t& row, std::int16_t& col) {
    // Without a current cell Qt reports -1 for both, and MakeCurrent refuses that pair.
    row = rt::ToI16(grid->currentRow());
    col = rt::ToI16(grid->currentColumn());
}

void MakeCurrent(QTableWidget* grid, std::int16_t row, std::int16_t col) {
    // Both indexes count from 0, so a grid of five rows takes 0 to 4.
    if (row < 0 || row >= grid->rowCount() || col < 0 || col >= grid->columnCount()) rt::Raise(rt::ErrSubscript);
    grid->setCurrentCell(row, col);
}

} // namespace

void MainForm::GetCfgGridCell(std::int16_t& row, std::int16_t& col) const { CurrentCell(CfgGrid, row, col); }

void MainForm::SetCfgGridCell(std::int16_t row, std::int16_t col) { MakeCurrent(CfgGrid, row, col); }

void MainForm::GetWheelsGridCell(std::int16_t& row, std::int16_t& col) const {
    CurrentCell(MSHFlexGridWheelsAssign, row, col);
}

void MainForm::SetWheelsGridCell(std::int16_t row, std::int16_t col) { MakeCurrent(MSHFlexGridWheelsAssign, row, col); }

void MainForm::ShowCurrentBank(std::int32_t bank) {
    // Slot 0 stands for no bank: a size of 4 accepts banks 1 to 3.
    if (bank < 1 || bank >= static_cast<std::int32_t>(BankOption.size())) rt::Raise(rt::ErrSubscript);
    for (std::size_t b = 1; b < BankOption.size(); ++b) {
        // setChecked can emit its signals before it returns, so the flag is up exactly while the
        // connected slots run.
        bUserPress = true;
        BankOption[b]->setChecked(static_cast<std::int32_t>(b) == bank);
        bUserPress = false;
    }
    // The top left cell repeats the chosen button's text; a grid without rows or columns has no
    // such cell and is left alone.
    if (MSHFlexGridWheelsAssign->rowCount() > 0 && MSHFlexGridWheelsAssign->columnCount() > 0) {
        QTableWidgetItem* corner = MSHFlexGridWheelsAssign->item(0, 0);
        if (!corner) {
            corner = new QTableWidgetItem();
            MSHFlexGridWheelsAssign->setItem(0, 0, corner);
        }
        corner->setText(BankOption[static_cast<std::size_t>(bank)]->text());
    }
}
