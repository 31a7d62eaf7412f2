// The control channel: its button opens the control dialog; the use-control
// menu sets whether the device uses it. And the reset of the grid map.
#include <QAction>
#include <QPushButton>

#include "MainForm.h"
#include "ParamsDialogs.h"
#include "grid/ParamsPage.h"
#include "model/DeviceChecks.h"
#include "model/Globals.h"
#include "model/GridRules.h"
#include "runtime/Trap.h"

namespace {

// The dialog enables the window again when it closes; this makes sure of it
// also when the dialog fails to open.
class DisabledWhileOpen {
public:
    explicit DisabledWhileOpen(QWidget* w) : w_(w) { w_->setEnabled(false); }
    ~DisabledWhileOpen() { w_->setEnabled(true); }
    DisabledWhileOpen(const DisabledWhileOpen&) = delete;
    DisabledWhileOpen& operator=(const DisabledWhileOpen&) = delete;

private:
    QWidget* w_;
};

} // namespace

void ParamsPage::ControlCommand_Click() {
    rt::Trap(u"", [this] {
        model::gPrevControlOffset = model::gDevices[form_.devIndex].Control.Offset;
        DisabledWhileOpen disabled(&form_);
        params::ShowControlForm(&form_);
    });
}

void ParamsPage::mnuUserControl_Click() {
    rt::Trap(u"", [this] {
        model::gDevices[form_.devIndex].UseControl = 255;
        model::MarkDeviceModified();
        ShowControlInUse(true);
    });
}

void ParamsPage::mnuNotUsingControl_Click() {
    rt::Trap(u"", [this] {
        model::gDevices[form_.devIndex].UseControl = 0;
        model::MarkDeviceModified();
        ShowControlInUse(false);
    });
}

void ParamsPage::InitGridBlock() {
    rt::Trap(u"InitGridBlock", [this] {
        for (auto& cell : model::gGridBlocks[form_.devIndex].CellData) cell = model::kEmptyCell;
    });
}
