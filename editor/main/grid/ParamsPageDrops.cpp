// Palette types dropped on the configuration grid and on the Extern cell.
// The payload is decoded first: data of another kind changes nothing.
#include <QTableWidget>
#include <utility>

#include "MainForm.h"
#include "grid/CfgGridLook.h"
#include "grid/DragPayload.h"
#include "grid/ParamsPage.h"
#include "grid/ParamsPageTexts.h"
#include "model/DeviceChecks.h"
#include "model/Globals.h"
#include "model/GridRules.h"
#include "model/Messages.h"
#include "runtime/Convert.h"
#include "runtime/Trap.h"

using cfggrid::CellKind;
using model::gDropCol;
using model::gDropOffset;
using model::gDropOnOccupied;
using model::gDropParType;
using model::gDropRow;

// Adds a palette type to the current device, at an offset of the grid or in the Extern cell. Both
// handlers return false for a payload they cannot decode and true otherwise, even when a rule
// refused the drop. The target and the type go into the shared gDrop variables before
// AddParToDevice runs, and the grid is repainted afterwards. An occupied offset accepts further
// items until IsOffsetFull reports it full.
bool ParamsPage::CfgGrid_DragDrop(int row, int col, const QMimeData* data) {
    const std::optional<drag::PaletteType> payload = drag::DecodePaletteType(data);
    if (!payload) return false;
    rt::Trap(u"CfgGrid_Drag Error", [&] {
        model::MarkDeviceModified();
        CfgGrid->setCurrentCell(row, col);
        gDropCol = static_cast<std::int16_t>(col);
        gDropRow = static_cast<std::int16_t>(row);
        if (row % 2 != 0) return;
        gDropParType = payload->position;
        const std::optional<std::int16_t> offset = LabelNumberBelow(row, col);
        if (!offset) return;
        gDropOffset = *offset;
        const std::int16_t device = form_.devIndex;
        // Palette positions count from 1, as item t + 1 stands for type t: position 3 reads
        // gParamTypes[2].
        if (form_.bTalvekOptionCreateType() && model::CountParsOfType(model::gParamTypes[gDropParType - 1]) >= 4) {
            model::ShowError(paramspage::kFourOfAKind);
            return;
        }
        const std::int16_t shown = MapValue(row, col);
        // An unusable map value is treated like an empty cell, so a drop can still fill it.
        switch (cfggrid::KindOf(shown)) {
            case CellKind::Empty:
            case CellKind::Invalid:
                gDropOnOccupied = false;
                model::AddParToDevice(device, gDropParType, gDropOffset);
                RefreshGrid();
                return;
            case CellKind::Fine:
                model::ShowError(u"Can't assign on fine offset");
                return;
            case CellKind::Param:
            case CellKind::Control:
                break;
        }
        gDropOnOccupied = true;
        if (model::IsOffsetFull(gDropRow, gDropCol, device, gDropOffset)) {
            model::ShowError(paramspage::kOffsetFull);
            return;
        }
        // Without a free slot nothing is placed, and no home value is shared.
        const bool placed = model::FindFreeParSlot(device) != model::kFreeType;
        // The free slot was looked up before this call, because the new parameter may take the
        // last one and a later search would then wrongly say that nothing was placed.
        model::AddParToDevice(device, gDropParType, gDropOffset);
        gDropOnOccupied = false;
        if (!placed) return;
        // Only a parameter's map value is a slot with a HomeLow to pass on; the control channel
        // has none. The offset goes in counted from 0, so a drop at label 7 passes 6.
        if (cfggrid::KindOf(shown) == CellKind::Param)
            model::SetSharedParValues(rt::ToU8(gDropOffset - 1),
                                      std::as_const(model::gDevices)[device].Params[shown].HomeLow, false);
        RefreshGrid();
    });
    return true;
}

bool ParamsPage::ExtGrid_DragDrop(const QMimeData* data) {
    const std::optional<drag::PaletteType> payload = drag::DecodePaletteType(data);
    if (!payload) return false;
    rt::Trap(u"External Grid_Drag Error", [&] {
        // The Extern cell holds a single parameter, and a drop does not replace it.
        if (ExternShowsParameter()) {
            model::ShowError(paramspage::kDeleteExternFirst);
            return;
        }
        gDropParType = payload->position;
        gDropOffset = model::kExternOffset;
        const std::int16_t device = form_.devIndex;
        // The device is marked only when a slot is free, as otherwise the record gains nothing.
        if (model::FindFreeParSlot(device) != model::kFreeType) model::MarkDeviceModified();
        model::AddParToDevice(device, gDropParType, model::kExternOffset);
        RefreshGrid();
    });
    return true;
}
