// The parameter menu's commands on the wheel page: Copy, Cut, Delete and
// Paste of the assignment in the grid's current cell.
#include <QAction>
#include <QTableWidget>

#include "MainForm.h"
#include "model/Globals.h"
#include "model/WheelDrops.h"
#include "model/WheelRules.h"
#include "runtime/Trap.h"
#include "wheels/WheelGridCells.h"

using model::gCurrentBank;

void WheelsPage::CopyPar_Click() {
    rt::Trap(u"CopyPar_Click", [&] {
        const auto cell =
            wheelgrid::LayerCell(MSHFlexGridWheelsAssign->currentRow(), MSHFlexGridWheelsAssign->currentColumn());
        // Nothing is marked and Paste is not enabled when the cell is no layer cell or the copy
        // fails.
        if (!cell || !model::CopyWheelAssign(form_.devIndex, gCurrentBank, cell->layer, cell->wheel)) return;
        model::gWheelDragSource = 2;
        form_.Params.PastePar->setEnabled(true);
    });
}

void WheelsPage::CutPar_Click() {
    // The copy has to come first, since the deletion removes the assignment it reads.
    CopyPar_Click();
    DeletePar_Click();
}

// 46 is the Delete code that the key handler accepts, so menu and key share its checks.
void WheelsPage::DeletePar_Click() { MSHFlexGridWheelsAssign_KeyDown(46); }

void WheelsPage::PastePar_Click() {
    rt::Trap(u"PastePar_Click", [&] {
        model::gWheelDragSource = 2;
        const int row = MSHFlexGridWheelsAssign->currentRow();
        const int col = MSHFlexGridWheelsAssign->currentColumn();
        // Without a current cell both are -1. The null source below selects the clipboard.
        if (row < 0 || col < 0) return;
        DropCellOrClipboard(row, col, nullptr);
    });
}
