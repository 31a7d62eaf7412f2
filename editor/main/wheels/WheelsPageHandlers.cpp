// The wheel page's events: the bank buttons, the parameter list, drops and
// drags on the grid, its keys and menu, the sensitivity editor and the trash.
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include "MainForm.h"
#include "grid/DragWidgets.h"
#include "model/DeviceChecks.h"
#include "model/Globals.h"
#include "model/WheelDrops.h"
#include "model/WheelRules.h"
#include "runtime/Trap.h"
#include "wheels/DropPicture.h"
#include "wheels/WheelGridCells.h"
#include "wheels/WheelTable.h"

using model::gCurrentBank;
using model::gDropCol;
using model::gDropRow;
using model::gWheelDragSource;

namespace {

// The key handlers take these numbers, not Qt::Key values. DeletePar_Click passes 46 directly, so
// kKeyDelete has to keep that value.
constexpr int kKeyDelete = 46;
constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;

// Return and the keypad's Enter count as the same key. Any other key gives 0, which the event
// filter matches with nothing and passes on.
int KeyCodeOf(const QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Delete:
            return kKeyDelete;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return kKeyEnter;
        case Qt::Key_Escape:
            return kKeyEscape;
        default:
            return 0;
    }
}

} // namespace

// Build must have run: the pointers are used unchecked, and the two static_casts rely on Build
// having made the grid a WheelTable and the trash a DropPicture.
void WheelsPage::Connect() {
    for (int bank = 1; bank < static_cast<int>(BankOption.size()); ++bank)
        connect(BankOption[static_cast<std::size_t>(bank)], &QPushButton::clicked, this,
                [this, bank] { BankOption_Click(bank); });
    connect(ListViewDeviceParameters, &QListWidget::itemClicked, this, [this] { ListViewDeviceParameters_Click(); });
    static_cast<WheelTable*>(MSHFlexGridWheelsAssign)->SetDropHandler([this](int row, int col, const QMimeData* data) {
        return MSHFlexGridWheelsAssign_DragDrop(row, col, data);
    });
    connect(MSHFlexGridWheelsAssign, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The position is relative to the viewport, which is why the viewport maps it to the
        // screen. Beside the cells indexAt gives row and column -1, and the menu then works on the
        // cell that is already current.
        const QModelIndex at = MSHFlexGridWheelsAssign->indexAt(pos);
        MSHFlexGridWheelsAssign_MouseDown(at.row(), at.column(), MSHFlexGridWheelsAssign->viewport()->mapToGlobal(pos));
    });
    connect(MSHFlexGridWheelsAssign, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int col) { MSHFlexGridWheelsAssign_DblClick(row, col); });
    static_cast<DropPicture*>(PictureTrash)->SetDropHandler([this](const QMimeData* data) {
        return PictureTrash_DragDrop(data);
    });
    MSHFlexGridWheelsAssign->installEventFilter(this);
    ComboWheelSense->installEventFilter(this);
}

// Returning true swallows the key, so neither the grid nor the combo box acts on it as well. The
// loss of focus is handled here but still goes on to the base class, as the combo box needs it
// too.
bool WheelsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MSHFlexGridWheelsAssign && event->type() == QEvent::KeyPress) {
        const int code = KeyCodeOf(static_cast<QKeyEvent*>(event));
        if (code == kKeyDelete) {
            MSHFlexGridWheelsAssign_KeyDown(code);
            return true;
        }
    }
    if (watched == ComboWheelSense) {
        if (event->type() == QEvent::KeyPress) {
            const int code = KeyCodeOf(static_cast<QKeyEvent*>(event));
            if (code == kKeyEnter || code == kKeyEscape) {
                ComboWheelSense_KeyDown(code);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            ComboWheelSense_LostFocus();
        }
    }
    return FormPage::eventFilter(watched, event);
}

// Judged by the text in the grid, not by the model, so it is only as current as the last repaint.
// A true result also means that LayerCell has a value for the cell, and callers dereference it on
// that ground.
bool WheelsPage::ShowsParameter(int row, int col) const {
    if (!wheelgrid::LayerCell(row, col) || row >= MSHFlexGridWheelsAssign->rowCount() ||
        col >= MSHFlexGridWheelsAssign->columnCount())
        return false;
    const QTableWidgetItem* item = MSHFlexGridWheelsAssign->item(row, col);
    return item && !item->text().isEmpty();
}

void WheelsPage::BankOption_Click(int index) {
    rt::Trap(u"BankOption_Click", [&] {
        if (form_.bUserPress) return;
        model::ChangeCurrentBank(index);
        // The button shows the bank in force, also after a click on the one already chosen.
        ShowCurrentBank(gCurrentBank);
    });
}

void WheelsPage::ListViewDeviceParameters_Click() {
    rt::Trap(u"", [&] {
        const QListWidgetItem* item = ListViewDeviceParameters->currentItem();
        if (!item) return;
        const int slot = item->data(Qt::UserRole).toInt();
        const model::DeviceParam& p = std::as_const(model::gDevices)[form_.devIndex].Params[slot];
        if (p.Wheels.Count < 1) return;
        // The bank of its first assignment (a free slot's bank is a leftover).
        for (const model::WheelAssignSlot& a : p.Wheels.Slots) {
            if (a.Wheel == model::kFreeWheel) continue;
            if (a.Bank >= 1 && a.Bank <= 6) model::ChangeCurrentBank(a.Bank);
            // Ends at the first taken slot even when its bank is outside 1..6; later slots are not
            // consulted.
            return;
        }
    });
}

void WheelsPage::RestoreDropCell() {
    // A remembered cell that lies outside the grid's present size is ignored and the current cell
    // stays as it is.
    if (gDropRow >= 0 && gDropRow < MSHFlexGridWheelsAssign->rowCount() && gDropCol >= 0 &&
        gDropCol < MSHFlexGridWheelsAssign->columnCount())
        MSHFlexGridWheelsAssign->setCurrentCell(gDropRow, gDropCol);
}

bool WheelsPage::MSHFlexGridWheelsAssign_DragDrop(int row, int col, const QMimeData* data) {
    bool taken = false;
    rt::Trap(u"MSHFlexGridWheelsAssign_DragDrop", [&] {
        if (const auto cell = drag::DecodeWheelCell(data)) {
            // Set before the work is done: the result says that the payload was one of the page's,
            // not that the target cell could use it.
            taken = true;
            DropCellOrClipboard(row, col, &*cell);
        } else if (const auto param = drag::DecodeDeviceParam(data)) {
            taken = true;
            DropParameter(row, col, param->slot);
        }
    });
    return taken;
}

void WheelsPage::DropCellOrClipboard(int row, int col, const drag::WheelCellDrag* source) {
    const std::int16_t device = form_.devIndex;
    model::MarkDeviceModified(device);
    MSHFlexGridWheelsAssign->setCurrentCell(row, col);
    // Remembered before the repaint so that RestoreDropCell can select the cell again after it.
    gDropCol = static_cast<std::int16_t>(col);
    gDropRow = static_cast<std::int16_t>(row);
    const auto target = wheelgrid::LayerCell(row, col);
    if (!target) return;
    if (source) {
        const auto from = wheelgrid::LayerCell(source->row, source->col);
        // MoveWheelAssign gets one bank for both ends, so a cell dragged from a bank that is no
        // longer shown is refused.
        if (!from || source->bank != gCurrentBank) return;
        // A cell dragged from row 4, column 3 to row 8, column 1 moves from layer 1, wheel 2 to
        // layer 3, wheel 0.
        model::MoveWheelAssign(device, gCurrentBank, from->layer, from->wheel, target->layer, target->wheel);
    } else {
        model::PasteWheelAssign(device, gCurrentBank, target->layer, target->wheel);
    }
    RefreshWheelsGrid();
    RestoreDropCell();
    gWheelDragSource = 0;
}

void WheelsPage::DropParameter(int row, int col, int slot) {
    const std::int16_t device = form_.devIndex;
    model::MarkDeviceModified(device);
    MSHFlexGridWheelsAssign->setCurrentCell(row, col);
    gDropCol = static_cast<std::int16_t>(col);
    gDropRow = static_cast<std::int16_t>(row);
    // Cleared ahead of the target test, so a parameter dropped on a title or a sensitivity cell
    // ends its drag as well.
    gWheelDragSource = 0;
    const auto target = wheelgrid::LayerCell(row, col);
    if (!target) return;
    // Unlike the move and the paste, this call is given no bank.
    model::DropParamOnWheel(device, static_cast<std::int16_t>(slot), target->layer, target->wheel);
    RefreshWheelsGrid();
    RestoreDropCell();
}

void WheelsPage::MSHFlexGridWheelsAssign_MouseDown(int row, int col, const QPoint& globalPos) {
    rt::Trap(u"MSHFlexGridWheelsAssign_MouseDown", [&] {
        if (row >= 0 && col >= 0) MSHFlexGridWheelsAssign->setCurrentCell(row, col);
        // The menu belongs to the configuration page and is shared, so its entries are set anew
        // each time it opens here. Copy, Cut and Delete need a filled cell. Paste is not touched
        // here; CopyPar_Click enables it.
        ParamsPage& menu = form_.Params;
        const bool filled =
            ShowsParameter(MSHFlexGridWheelsAssign->currentRow(), MSHFlexGridWheelsAssign->currentColumn());
        menu.CopyPar->setEnabled(filled);
        menu.CutPar->setEnabled(filled);
        menu.DeletePar->setEnabled(filled);
        menu.ParProp->setVisible(false);
        menu.ParMenu->popup(globalPos);
    });
}

void WheelsPage::MSHFlexGridWheelsAssign_KeyDown(int keyCode) {
    rt::Trap(u"MSHFlexGridWheelsAssign_KeyDown", [&] {
        if (keyCode != kKeyDelete) return;
        const int row = MSHFlexGridWheelsAssign->currentRow();
        const int col = MSHFlexGridWheelsAssign->currentColumn();
        if (!ShowsParameter(row, col)) return;
        const auto cell = wheelgrid::LayerCell(row, col);
        model::DeleteWheelAssign(static_cast<std::uint8_t>(gCurrentBank), static_cast<std::uint8_t>(cell->layer),
                                 static_cast<std::uint8_t>(cell->wheel));
    });
}

void WheelsPage::MSHFlexGridWheelsAssign_DblClick(int row, int col) {
    rt::Trap(u"", [&] {
        const auto cell = wheelgrid::SensitivityCell(row, col);
        if (!cell) return;
        const QTableWidgetItem* item = MSHFlexGridWheelsAssign->item(row, col);
        if (!item || item->text().isEmpty()) return;
        // Row 5, column 2 stands for layer 1, wheel 1. A stored value above 6 has no entry in the
        // combo box, so no editor opens for it.
        const model::WheelAssignSlot* a = model::CellAssignment(form_.devIndex, gCurrentBank, cell->layer, cell->wheel);
        if (!a || a->Sensitivity > 6) return;
        // A flag left over from an earlier Escape would make the next loss of focus drop the new
        // choice.
        form_.bIgnoreLostFocus = false;
        ComboWheelSense->setCurrentIndex(a->Sensitivity);
        const QRect r = MSHFlexGridWheelsAssign->visualItemRect(item);
        ComboWheelSense->setGeometry(r.left(), r.top(), r.width(), ComboWheelSense->sizeHint().height());
        // An open edit is known by this cell; without it ComboWheelSense_LostFocus stores nothing.
        senseCell_ = std::make_pair(row, col);
        ComboWheelSense->show();
        ComboWheelSense->setFocus();
    });
}

void WheelsPage::ComboWheelSense_KeyDown(int keyCode) {
    rt::Trap(u"", [&] {
        if (keyCode == kKeyEscape) {
            // Hiding the focused combo box makes it lose the focus, which calls
            // ComboWheelSense_LostFocus. The flag has to be set before that, so that the call
            // returns without storing the choice.
            form_.bIgnoreLostFocus = true;
            senseCell_.reset();
            ComboWheelSense->hide();
        } else if (keyCode == kKeyEnter) {
            // Enter stores the choice by the same path as leaving the box.
            ComboWheelSense_LostFocus();
        }
    });
}

void WheelsPage::ComboWheelSense_LostFocus() {
    rt::Trap(u"", [&] {
        if (form_.bIgnoreLostFocus) {
            form_.bIgnoreLostFocus = false;
            return;
        }
        if (!senseCell_) return;
        const auto [row, col] = *senseCell_;
        const int chosen = ComboWheelSense->currentIndex();
        // Has to come before setFocus, which takes the focus from the combo box and so enters this
        // method again through the event filter. The inner call then finds no open edit and
        // returns, and the choice is stored once. Row, column and choice are read beforehand for
        // the same reason.
        senseCell_.reset();
        MSHFlexGridWheelsAssign->setFocus();
        ComboWheelSense->hide();
        const auto cell = wheelgrid::SensitivityCell(row, col);
        model::WheelAssignSlot* a =
            cell ? model::CellAssignment(form_.devIndex, gCurrentBank, cell->layer, cell->wheel) : nullptr;
        // The index is -1 when nothing is selected; the assignment is then left unchanged.
        if (!a || chosen < 0 || chosen > 6) return;
        a->Sensitivity = static_cast<std::uint8_t>(chosen);
        model::MarkDeviceModified(form_.devIndex);
        // Read before the repaint and set again after it, so the user's place in the grid is kept.
        const int currentRow = MSHFlexGridWheelsAssign->currentRow();
        const int currentCol = MSHFlexGridWheelsAssign->currentColumn();
        RefreshWheelsGrid();
        if (currentRow >= 0 && currentCol >= 0) MSHFlexGridWheelsAssign->setCurrentCell(currentRow, currentCol);
    });
}

bool WheelsPage::PictureTrash_DragDrop(const QMimeData* data) {
    bool taken = false;
    rt::Trap(u"MSHFlexGridWheelsAssign_KeyDown", [&] {
        const auto source = drag::DecodeWheelCell(data);
        // Only a drag begun on this grid, from the bank still shown, deletes anything. Otherwise
        // the result stays false and DropPicture does not accept the drop.
        if (!source || gWheelDragSource != 1 || source->bank != gCurrentBank) return;
        if (!ShowsParameter(source->row, source->col)) return;
        const auto cell = wheelgrid::LayerCell(source->row, source->col);
        model::DeleteWheelAssign(static_cast<std::uint8_t>(gCurrentBank), static_cast<std::uint8_t>(cell->layer),
                                 static_cast<std::uint8_t>(cell->wheel));
        gWheelDragSource = 0;
        taken = true;
    });
    return taken;
}
