// The painters of the parameter-setup page: the grid, one content cell, the
// shared-offset mark of a label cell and the Extern cell. They write by the
// cell's address and never move the grid's current cell.
#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <utility>

#include "MainForm.h"
#include "grid/CfgGridLook.h"
#include "grid/GridCellDelegate.h"
#include "grid/ParamsPage.h"
#include "model/Globals.h"
#include "runtime/Trap.h"

namespace {

// Carries out a CellLook on one item. Keep leaves the cell exactly as it was, Clear removes text
// and picture but not the alignment, and Show overwrites text, picture and text alignment
// together, so nothing of an earlier look shows through.
void ApplyLook(QTableWidgetItem* item, const cfggrid::CellLook& look, const ImageList& icons) {
    using Action = cfggrid::CellLook::Action;
    switch (look.action) {
        case Action::Keep:
            return;
        case Action::Clear:
            item->setText(QString());
            ClearCellPicture(item);
            return;
        case Action::Show:
            item->setText(QString::fromStdU16String(look.text));
            SetCellPicture(item, icons.ListImage(QString::fromStdU16String(look.picture)), look.pictureAlign);
            SetCellTextAlign(item, look.textAlign);
            return;
    }
}

// The grid is drawn once, when the repaint is over, also after a failure.
class NoRedraw {
public:
    // The earlier state is remembered instead of assuming true: if a caller has already switched
    // updates off, the destructor leaves them off.
    explicit NoRedraw(QWidget* w) : w_(w), was_(w->updatesEnabled()) { w_->setUpdatesEnabled(false); }
    ~NoRedraw() { w_->setUpdatesEnabled(was_); }
    NoRedraw(const NoRedraw&) = delete;
    NoRedraw& operator=(const NoRedraw&) = delete;

private:
    QWidget* w_;
    bool was_;
};

} // namespace

// Repaints from the selected device in one pass. HideChooser comes before the early return, so it
// runs even when no device node is selected; the node "Devices" counts as no device.
void ParamsPage::RefreshGrid() {
    rt::Trap(u"Error at Grid_Refresh", [this] {
        HideChooser();
        if (!form_.HasSelectedNode() || form_.SelectedNodeText() == u"Devices") return;
        NoRedraw quiet(CfgGrid);
        const model::DeviceRecord& d = std::as_const(model::gDevices)[form_.devIndex];
        form_.SetStatusPanelText(5, cfggrid::ControlOffsetText(d.Control.Offset));
        // The wanted row count follows the work family, 16 or 44 with six columns. On a mismatch
        // the grid must be laid out again before its cells are painted by address.
        if (CfgGrid->rowCount() != CfgGridRowCount()) InitCfgGrid();
        for (int r = 0; r < CfgGrid->rowCount(); ++r) {
            for (int c = 0; c < CfgGrid->columnCount(); ++c) {
                const auto row = static_cast<std::int16_t>(r);
                const auto col = static_cast<std::int16_t>(c);
                if (r % 2 != 0)
                    CheckExtGrid(row, col);
                else
                    PutParInRect(row, col);
            }
        }
        ApplyLook(CellItem(ExtGrid, 0, 0), cfggrid::ExternLook(d), form_.ParamIcons);
    });
}

void ParamsPage::PutParInRect(std::int16_t row, std::int16_t col) {
    rt::Trap(u"Error Puting Par at Rect", [&] {
        if (row == CfgGrid->rowCount() - 1 && col >= 3) return;
        QTableWidgetItem* item = CellItem(CfgGrid, row, col);
        const model::DeviceRecord& d = std::as_const(model::gDevices)[form_.devIndex];
        ApplyLook(item, cfggrid::ContentLook(MapValue(row, col), d), form_.ParamIcons);
    });
}

// Changes picture and text placement of a label cell; the number itself stays. With a mark, the
// number moves to the bottom centre and the picture sits at the right.
void ParamsPage::CheckExtGrid(std::int16_t row, std::int16_t col) {
    QTableWidgetItem* item = CellItem(CfgGrid, row, col);
    if (cfggrid::LabelHasMark(MapValue(row, col))) {
        SetCellPicture(item, QIcon(More->pixmap()), cfggrid::kRightCentre);
        SetCellTextAlign(item, cfggrid::kCentreBottom);
    } else {
        ClearCellPicture(item);
    }
}

// Empties the content cell in row 0; the "Extern" label in row 1 stays.
void ParamsPage::ClearExtGrid() {
    QTableWidgetItem* cell = CellItem(ExtGrid, 0, 0);
    cell->setText(QString());
    ClearCellPicture(cell);
}
