// Presses, clicks and double-clicks on the configuration grid and the Extern
// cell, and the parameter menu they pop up.
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTableWidget>
#include <utility>

#include "MainForm.h"
#include "grid/CfgGridLook.h"
#include "grid/ParamsPage.h"
#include "grid/ParamsPageTexts.h"
#include "model/Globals.h"
#include "model/GridRules.h"
#include "model/Messages.h"
#include "runtime/Trap.h"

using cfggrid::CellKind;
using model::gDropCol;
using model::gDropRow;

// Handles presses, clicks and double-clicks on both grids. A press on CfgGrid stores the cell
// through SetCurrentCellAt and must come first, because the click and double-click handlers act on
// that stored cell. A right press can then pop up the parameter menu, a click on a label opens the
// offset chooser, and a double-click opens the dialog for what the cell shows. PopUpParMenu leaves
// Paste as CopyParameter set it, so an empty cell can still offer it.
void ParamsPage::PopUpParMenu(bool parameterShown, const QPoint& globalPos) {
    for (QAction* a : {CopyPar, CutPar, DeletePar, ParProp}) a->setEnabled(parameterShown);
    ParProp->setVisible(true);
    ParMenu->popup(globalPos);
}

void ParamsPage::CfgGrid_MouseDown(Qt::MouseButton button, const QPoint& pos, const QPoint& globalPos) {
    rt::Trap(u"Cfg_MousDown Error", [&] {
        // The left button stores the cell too; only the menu further down is limited to the right
        // one.
        if (!SetCurrentCellAt(pos)) return;
        if (gDropRow % 2 != 0) return;
        const CellKind kind = cfggrid::KindOf(MapValue(gDropRow, gDropCol));
        if (kind == CellKind::Fine) return;
        // A content cell without a numbered label has no offset to act on, so it gets no menu.
        if (!LabelNumberBelow(gDropRow, gDropCol) || button != Qt::RightButton) return;
        if (kind == CellKind::Control) return;
        PopUpParMenu(kind == CellKind::Param, globalPos);
    });
}

void ParamsPage::CfgGrid_Click(const QPoint& pos) {
    rt::Trap(u"", [&] {
        // Any click closes the chooser first; ComParInit shows it again if a label was pressed and
        // its offset has other items.
        HideChooser();
        ParCombo->clear();
        if (!CfgGrid->indexAt(pos).isValid()) return;
        if (gDropRow % 2 != 0 && gDropRow < CfgGrid->rowCount()) {
            ComParInit(gDropRow, gDropCol);
        } else if (CfgGrid->currentRow() % 2 == 0) {
            SetCurrentCellAt(pos);
        }
    });
}

void ParamsPage::CfgGrid_DblClick(const QPoint& pos) {
    rt::Trap(u"CfgGrid_DblClick", [&] {
        const QModelIndex under = CfgGrid->indexAt(pos);
        if (!under.isValid()) return;
        CfgGrid->setCurrentCell(under.row(), under.column());
        // The press that began the gesture chose the cell.
        if (gDropRow < 0 || gDropRow >= CfgGrid->rowCount()) return;
        if (gDropRow % 2 != 0) {
            // The first click of the gesture may have filled the chooser already; ComParInit
            // starts by clearing it.
            ComParInit(gDropRow, gDropCol);
            return;
        }
        const std::int16_t value = MapValue(gDropRow, gDropCol);
        switch (cfggrid::KindOf(value)) {
            case CellKind::Empty:
            case CellKind::Invalid:
                return;
            case CellKind::Fine:
                model::ShowError(paramspage::kClickCoarsePart);
                return;
            case CellKind::Control:
                ControlCommand_Click();
                return;
            case CellKind::Param:
                // For a parameter the map value is the slot number itself.
                OpenPropForm(value);
                SetCfgGridCell(gDropRow, gDropCol);
                CfgGrid->setFocus();
                return;
        }
    });
}

void ParamsPage::ExtGrid_MouseDown(Qt::MouseButton button, const QPoint& globalPos) {
    rt::Trap(u"External Grid_MouseDown Error", [&] {
        if (button != Qt::RightButton) return;
        // Directs the menu's commands to the Extern cell until the next press on a grid cell.
        gDropRow = model::kExternRow;
        PopUpParMenu(ExternShowsParameter(), globalPos);
    });
}

void ParamsPage::ExtGrid_MouseMove() {
    rt::Trap(u"", [this] {
        // The text is read again on each move, so the tooltip follows the cell, and a missing item
        // clears it.
        const QTableWidgetItem* cell = ExtGrid->item(0, 0);
        ExtGrid->setToolTip(cell ? cell->text() : QString());
    });
}

void ParamsPage::ExtGrid_DblClick() {
    rt::Trap(u"", [this] {
        const std::uint8_t slot = std::as_const(model::gDevices)[form_.devIndex].ExternPar;
        // The cell must show a parameter and the record must hold a valid slot before the dialog
        // opens.
        if (ExternShowsParameter() && slot < model::kParamSlots) OpenPropForm(slot);
    });
}
