// The wheel page's painters: the device's parameter list, the special-wheel
// pictures and the grid's layer and sensitivity cells for the bank shown.
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>

#include "MainForm.h"
#include "grid/GridCellDelegate.h"
#include "model/Globals.h"
#include "model/ParamTypes.h"
#include "model/StringTable.h"
#include "model/WheelDrops.h"
#include "runtime/Trap.h"
#include "wheels/WheelGridCells.h"

using model::gCurrentBank;
using model::gDevices;

namespace {

// Codes for SetCellPicture and SetCellTextAlign: a layer cell shows its icon in the middle and the
// parameter name below it.
constexpr int kCentreCentre = 4;
constexpr int kBottomCentre = 5;

// A table cell that never held an item yields null, so one is created on first use. The table owns
// it from setItem on, and later repaints reuse it, which is why the painters must clear old
// content themselves.
QTableWidgetItem* ItemAt(QTableWidget* grid, int row, int col) {
    QTableWidgetItem* item = grid->item(row, col);
    if (!item) {
        item = new QTableWidgetItem();
        grid->setItem(row, col, item);
    }
    return item;
}

} // namespace

void WheelsPage::RefreshWheelsTab() {
    rt::Trap(u"RefreshWheelsTab", [&] {
        ListViewDeviceParameters->clear();
        for (QLabel* picture : {PictureIntensityWhell, PictureTrackBallPan, PictureTrackBallTilt}) picture->clear();
        const model::DeviceRecord& d = std::as_const(gDevices)[form_.devIndex];
        QLabel* special[] = {PictureIntensityWhell, PictureTrackBallPan, PictureTrackBallTilt};
        int listed = 0;
        // Free slots are skipped without counting, so gaps do not hide later parameters. With
        // ParCount 2 and slots 0 and 3 in use, slots 1 and 2 are passed over and the loop ends
        // after slot 3.
        for (int slot = 0; slot < model::kParamSlots && listed < d.ParCount; ++slot) {
            const model::DeviceParam& p = d.Params[slot];
            if (p.Type == model::kFreeType || p.InstanceMark == model::kFreeType) continue;
            const std::uint8_t type = model::TypeProper(p.Type);
            auto* item = new QListWidgetItem(form_.ParamIcons.ListImage(QStringLiteral("id%1").arg(type)),
                                             QString::fromStdU16String(p.Name.Str()));
            // The row number differs from the slot once a gap was skipped (slot 3 sits in row 1 in
            // that case), so the item carries its slot.
            item->setData(Qt::UserRole, slot);
            ListViewDeviceParameters->addItem(item);
            ++listed;
            // Types 0, 1 and 2 index the special array directly, so its order must match the type
            // numbers. When two parameters share a type, the later slot's picture stays.
            if (type <= 2) {
                const QListWidgetItem* palette = form_.Params.ListParam->item(type);
                if (palette) special[type]->setPixmap(palette->icon().pixmap(32, 32));
            }
        }
        RefreshWheelsGrid();
    });
}

// With no node or the tree root selected, the grid is left as it was, not cleared.
void WheelsPage::RefreshWheelsGrid() {
    if (!form_.HasSelectedNode() || form_.SelectedNodeText() == u"Devices") return;
    QTableWidget* grid = MSHFlexGridWheelsAssign;
    grid->setUpdatesEnabled(false);
    // Rows 0 and 1 and column 0 are not painted. Below them the rows alternate: row 2 holds layer
    // cells, row 3 sensitivities, row 4 layers again.
    for (int r = 2; r < grid->rowCount(); ++r)
        for (int c = 1; c < grid->columnCount(); ++c) {
            if (r % 2 == 0)
                PutWheelInRect(static_cast<std::int16_t>(r), static_cast<std::int16_t>(c));
            else
                AddWheelSense(static_cast<std::int16_t>(r), static_cast<std::int16_t>(c));
        }
    grid->setUpdatesEnabled(true);
}

void WheelsPage::PutWheelInRect(std::int16_t row, std::int16_t col) {
    rt::Trap(u"PutWheelInRect", [&] {
        const auto cell = wheelgrid::LayerCell(row, col);
        if (!cell) return;
        QTableWidgetItem* item = ItemAt(MSHFlexGridWheelsAssign, row, col);
        const model::WheelAssignSlot* a = model::CellAssignment(form_.devIndex, gCurrentBank, cell->layer, cell->wheel);
        const model::WheelCell& wc =
            std::as_const(model::gWheelCells)[form_.devIndex].Cells(cell->layer, cell->wheel, gCurrentBank);
        // The parameter type is looked up only for an assigned cell; the 0 for a free one is never
        // used, because the next test checks the assignment first.
        const std::uint8_t type = a ? model::TypeProper(gDevices[form_.devIndex].Params[wc.Par].Type) : 0;
        // A free cell, or one a damaged file points anywhere but a parameter, shows nothing.
        if (!a || type >= model::kParamTypeCount) {
            // Text and picture both go, since the reused item may still show another bank or
            // device.
            item->setText(QString());
            ClearCellPicture(item);
            return;
        }
        item->setText(QString::fromStdU16String(gDevices[form_.devIndex].Params[wc.Par].Name.Str()));
        SetCellPicture(item, form_.ParamIcons.ListImage(QStringLiteral("id%1").arg(type)), kCentreCentre);
        SetCellTextAlign(item, kBottomCentre);
    });
}

void WheelsPage::AddWheelSense(std::int16_t row, std::int16_t col) {
    rt::Trap(u"AddWheelSense", [&] {
        const auto cell = wheelgrid::SensitivityCell(row, col);
        if (!cell) return;
        QTableWidgetItem* item = ItemAt(MSHFlexGridWheelsAssign, row, col);
        const model::WheelAssignSlot* a = model::CellAssignment(form_.devIndex, gCurrentBank, cell->layer, cell->wheel);
        // Sensitivities 0 to 6 map to seven consecutive string resources, so 6 loads
        // kResSensitivityFirst + 6; a larger value would read past them and leaves the cell blank.
        if (!a || a->Sensitivity > 6) {
            item->setText(QString());
            return;
        }
        item->setText(QString::fromStdU16String(model::LoadResString(model::kResSensitivityFirst + a->Sensitivity)));
    });
}
