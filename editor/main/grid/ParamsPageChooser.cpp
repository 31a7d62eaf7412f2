// The offset chooser: which of the items sharing an offset its content cell
// shows. Choosing changes the map only, never the record.
#include <QComboBox>
#include <QTableWidget>
#include <utility>

#include "MainForm.h"
#include "grid/CfgGridLook.h"
#include "grid/ParamsPage.h"
#include "model/Globals.h"
#include "model/GridRules.h"
#include "runtime/Trap.h"

using cfggrid::CellKind;

// Lets the user pick which of several items at one offset the content cell shows. ComParInit fills
// ParCombo from the device record for a label cell and keeps the offset in gComboOffset.
// ParCombo_Click turns that offset back into a cell, finds the slot again from the chosen type
// name, writes it to the map and repaints the cell. The item already shown is not offered, and
// losing the focus empties and hides the list.
void ParamsPage::ComParInit(std::int16_t row, std::int16_t col) {
    rt::Trap(u"Combo init Failed", [&] {
        // Built from an empty chooser, so a double-click lists every item once.
        ParCombo->clear();
        // Labels stand in odd rows: row 3 is the label of content row 2. Other rows end here with
        // the chooser emptied.
        if (row < 1 || row % 2 == 0) return;
        const std::int16_t shown = MapValue(row - 1, col);
        const CellKind kind = cfggrid::KindOf(shown);
        // A fine part's offset holds no other item: the chooser refuses it.
        if (kind != CellKind::Param && kind != CellKind::Control) return;
        const std::optional<std::int16_t> number = LabelNumberBelow(row - 1, col);
        if (!number) return;
        // Labels count from 1 and the record from 0, so label 5 looks for items whose offset is 4.
        const int offset = *number - 1;

        const model::DeviceRecord& d = std::as_const(model::gDevices)[form_.devIndex];
        for (int i = 0; i < model::kParamSlots; ++i) {
            // The Extern parameter is passed over whatever its Offsets entry says, because it is
            // shown in its own cell and not in the grid.
            if (d.Offsets[i].Coarse != offset || i == shown || d.Params[i].Type == model::kFreeType || i == d.ExternPar)
                continue;
            const int type = d.Params[i].Type & 0x7F;
            if (type < model::kParamTypeCount)
                ParCombo->addItem(QString::fromStdU16String(model::gParamTypeNames[type]));
        }
        if (kind != CellKind::Control && d.Control.Offset == offset) ParCombo->addItem(QStringLiteral("Control"));
        if (ParCombo->count() == 0) {
            HideChooser();
            return;
        }
        // Nothing is preselected, so the cell keeps its item until the user picks one.
        ParCombo->setCurrentIndex(-1);
        const QRect cell = CfgGrid->visualItemRect(CellItem(CfgGrid, row, col));
        const QSize size = ParCombo->sizeHint();
        // The chooser covers the label cell but is never narrower than its size hint, so a slim
        // column does not squeeze the names.
        ParCombo->setGeometry(cell.x(), cell.y(), std::max(cell.width(), size.width()), size.height());
        ParCombo->setVisible(true);
        ParCombo->setEnabled(true);
        ParCombo->raise();
        model::gComboOffset = static_cast<std::int16_t>(offset);
    });
}

void ParamsPage::ParCombo_Click() {
    rt::Trap(u"", [this] {
        const QString text = ParCombo->currentText();
        if (text.isEmpty()) return;
        const int offset = model::gComboOffset;
        const std::int16_t row = model::OffsetRow(offset);
        const std::int16_t col = model::OffsetCol(offset);
        const std::int16_t shown = MapValue(row, col);
        const CellKind kind = cfggrid::KindOf(shown);
        if (kind != CellKind::Param && kind != CellKind::Control) return;
        // The text was copied before this, because hiding the chooser can take its focus away, and
        // ParCombo_LostFocus then empties the list.
        HideChooser();

        const model::DeviceRecord& d = std::as_const(model::gDevices)[form_.devIndex];
        std::int16_t chosen = model::kControlCell;
        if (text != QStringLiteral("Control")) {
            int type = -1;
            for (int t = 0; t < model::kParamTypeCount; ++t)
                if (QString::fromStdU16String(model::gParamTypeNames[t]) == text) type = t;
            // The control channel has no parameter slot, so kControlCell must not index Offsets;
            // its offset comes from the Control record instead.
            const int coarse = kind == CellKind::Control ? d.Control.Offset : d.Offsets[shown].Coarse;
            int slot = -1;
            for (int j = 0; j < model::kParamSlots; ++j) {
                if (j == d.ExternPar || j == shown || d.Params[j].Type != type || d.Offsets[j].Coarse != coarse)
                    continue;
                slot = j;
            }
            if (slot < 0) return;
            chosen = static_cast<std::int16_t>(slot);
        }
        model::gGridBlocks[form_.devIndex].Cells(row, col) = chosen;
        ParCombo->clear();
        SetCfgGridCell(row, col);
        PutParInRect(row, col);
        CfgGrid->setFocus();
    });
}

void ParamsPage::ParCombo_LostFocus() {
    rt::Trap(u"", [this] {
        ParCombo->clear();
        HideChooser();
    });
}
