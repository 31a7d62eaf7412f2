// The parameter menu: Copy, Cut, Paste, Delete and Properties. On the
// parameter-setup page they act on the cell last pressed (or the Extern cell);
// on the wheel page that page's own commands run. Every change to the record
// marks the device modified.
#include <QAction>
#include <QTableWidget>
#include <utility>

#include "MainForm.h"
#include "grid/CfgGridLook.h"
#include "grid/ParamsPage.h"
#include "grid/ParamsPageTexts.h"
#include "model/DeviceChecks.h"
#include "model/Globals.h"
#include "model/GridRules.h"
#include "model/Messages.h"
#include "runtime/Trap.h"

using cfggrid::CellKind;
using model::gDropCol;
using model::gDropOffset;
using model::gDropOnOccupied;
using model::gDropParType;
using model::gDropRow;

namespace {

// Runs the parameter menu for the tab in gCurrentTab, compared with these two numbers; on other
// tabs the commands do nothing. On the parameter-setup tab the target is the position left in
// gDropRow and gDropCol by the last press, with kExternRow standing for the Extern cell. Copy
// fills the parameter and offset clipboards, Paste adds from them through AddParToDevice, and Cut
// is Copy followed by Delete.
constexpr int kParamsTab = 2;
constexpr int kWheelsTab = 3;

} // namespace

// Resolves the target to a slot number, starting from the Extern parameter and replacing it with
// the map value when a grid cell was pressed. Refusals go to the status panel, not to a message
// box.
void ParamsPage::CopyParameter() {
    const model::DeviceRecord& d = std::as_const(model::gDevices)[form_.devIndex];
    int slot = d.ExternPar;
    if (gDropRow != model::kExternRow) {
        // Label rows and rows outside the grid are turned away before MapValue would index the map
        // with them.
        if (gDropRow < 0 || gDropRow % 2 != 0 || gDropRow >= CfgGrid->rowCount()) return;
        const std::int16_t value = MapValue(gDropRow, gDropCol);
        switch (cfggrid::KindOf(value)) {
            case CellKind::Empty:
            case CellKind::Invalid:
                return;
            case CellKind::Control:
                form_.SetStatusPanelText(3, u"Can't Copy control parameter");
                return;
            case CellKind::Fine:
                form_.SetStatusPanelText(3, paramspage::kClickCoarsePart);
                return;
            case CellKind::Param:
                slot = value;
                break;
        }
    }
    // An ExternPar of kParamSlots or more means that there is no Extern parameter, so the range is
    // tested before the slot is used as an index.
    if (slot >= model::kParamSlots || d.Params[slot].Type == model::kFreeType) return;
    const std::u16string typeName = model::gParamTypeNames[d.Params[slot].Type & 0x7F];
    model::gCurParamIndex = static_cast<std::int16_t>(slot);
    // The clipboard takes its own copy of the parameter, so Cut can remove the slot right
    // afterwards.
    model::gParamClipboard = d.Params[slot];
    model::gOffsetClipboard = d.Offsets[slot];
    form_.SetStatusPanelText(3, u"Parameter " + typeName + u" Copied to Clipbord");
    // Paste becomes available here; PopUpParMenu does not touch its state.
    PastePar->setEnabled(true);
}

// Marks the device modified only where a parameter is really there to remove. Empty cells, label
// rows and the control channel are left alone without a message.
void ParamsPage::DeleteParameter() {
    const model::DeviceRecord& d = std::as_const(model::gDevices)[form_.devIndex];
    if (gDropRow == model::kExternRow) {
        if (d.ExternPar >= model::kParamSlots) return;
        model::MarkDeviceModified();
        model::RemoveParFromDevice(model::kExternRow, 0);
        return;
    }
    if (gDropRow < 0 || gDropRow % 2 != 0 || gDropRow >= CfgGrid->rowCount()) return;
    switch (cfggrid::KindOf(MapValue(gDropRow, gDropCol))) {
        case CellKind::Param:
            model::MarkDeviceModified();
            model::RemoveParFromDevice(gDropRow, gDropCol);
            return;
        case CellKind::Fine: // refused with the rule's own message
            model::RemoveParFromDevice(gDropRow, gDropCol);
            return;
        case CellKind::Empty:
        case CellKind::Control:
        case CellKind::Invalid:
            return;
    }
}

// The Extern cell is recognised by gDropRow, but a grid paste goes to the grid's current cell and
// rewrites gDropRow and gDropCol from it. Every refusal comes before placeClipboard, so a refused
// paste neither marks the device nor repaints the grid.
void ParamsPage::PasteParameter() {
    const std::int16_t device = form_.devIndex;
    const bool talvek = form_.bTalvekOptionCreateType();
    auto placeClipboard = [&] {
        if (model::FindFreeParSlot(device) != model::kFreeType) model::MarkDeviceModified();
        // kPasteKind takes the place of the palette position that a drop would pass.
        model::AddParToDevice(device, model::kPasteKind, gDropOffset);
        // Cleared after the adding, so that a later placement does not inherit it.
        gDropOnOccupied = false;
        RefreshGrid();
    };
    if (gDropRow == model::kExternRow) {
        if (ExternShowsParameter()) {
            model::ShowError(paramspage::kDeleteExternFirst);
            return;
        }
        gDropParType = model::kPasteKind;
        gDropOffset = model::kExternOffset;
        // What is counted is the type on the clipboard: with the option on, a count of four
        // already refuses the paste.
        if (talvek && model::CountParsOfType(model::gParamClipboard) >= 4) {
            model::ShowError(paramspage::kFourOfAKind);
            return;
        }
        gDropOnOccupied = false;
        placeClipboard();
        return;
    }
    const int row = CfgGrid->currentRow();
    const int col = CfgGrid->currentColumn();
    // A grid without a current cell reports -1 for both.
    if (row < 0 || col < 0) return;
    gDropCol = static_cast<std::int16_t>(col);
    gDropRow = static_cast<std::int16_t>(row);
    if (row % 2 != 0) return;
    const std::optional<std::int16_t> offset = LabelNumberBelow(row, col);
    if (!offset) return;
    // The label's number is handed on as it stands, counted from 1: label 12 gives 12.
    gDropOffset = *offset;
    gDropParType = model::kPasteKind;
    if (talvek && model::CountParsOfType(model::gParamClipboard) >= 4) {
        model::ShowError(paramspage::kFourOfAKind);
        return;
    }
    if (model::IsOffsetFull(gDropRow, gDropCol, device, gDropOffset)) {
        model::ShowError(paramspage::kOffsetFull);
        return;
    }
    const CellKind kind = cfggrid::KindOf(MapValue(row, col));
    if (kind == CellKind::Fine) {
        model::ShowError(u"There is a fine part here");
        return;
    }
    // An offset that already shows something can still take the paste, since IsOffsetFull has
    // found room there.
    gDropOnOccupied = kind == CellKind::Param || kind == CellKind::Control;
    placeClipboard();
}

void ParamsPage::CopyPar_Click() {
    rt::Trap(u"Error Copying To Clipboard", [this] {
        if (model::gCurrentTab == kParamsTab)
            CopyParameter();
        else if (model::gCurrentTab == kWheelsTab)
            form_.Wheels.CopyPar_Click();
    });
}

void ParamsPage::CutPar_Click() {
    rt::Trap(u"CutPar_Click", [this] {
        if (model::gCurrentTab == kParamsTab) {
            // Copy has to come first, as Delete removes what it reads. Delete also runs when Copy
            // refused, and applies its own tests to the same cell.
            CopyParameter();
            DeleteParameter();
        } else if (model::gCurrentTab == kWheelsTab) {
            form_.Wheels.CutPar_Click();
        }
    });
}

void ParamsPage::PastePar_Click() {
    rt::Trap(u"", [this] {
        if (model::gCurrentTab == kParamsTab)
            PasteParameter();
        else if (model::gCurrentTab == kWheelsTab)
            form_.Wheels.PastePar_Click();
    });
}

void ParamsPage::DeletePar_Click() {
    rt::Trap(u"", [this] {
        if (model::gCurrentTab == kParamsTab)
            DeleteParameter();
        else if (model::gCurrentTab == kWheelsTab)
            form_.Wheels.DeletePar_Click();
    });
}

void ParamsPage::ParProp_Click() {
    rt::Trap(u"ParProb_Click Error", [this] {
        const model::DeviceRecord& d = std::as_const(model::gDevices)[form_.devIndex];
        std::int16_t slot = d.ExternPar;
        if (gDropRow != model::kExternRow) {
            if (gDropRow < 0 || gDropRow % 2 != 0 || gDropRow >= CfgGrid->rowCount()) return;
            slot = MapValue(gDropRow, gDropCol);
            // Of the grid's cells only a parameter has properties here; the control channel is
            // opened by a double-click or its own button.
            if (cfggrid::KindOf(slot) != CellKind::Param) return;
        }
        // This stops the command when the device has no Extern parameter.
        if (slot >= model::kParamSlots) return;
        OpenPropForm(slot);
    });
}
