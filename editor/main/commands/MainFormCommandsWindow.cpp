// The close and about commands, and the two procedures no control invokes.
#include "MainForm.h"
#include "runtime/Trap.h"
#include "windows/AboutForm.h"
#include "windows/SendDevicesForm.h"

void MainForm::CloseButton_Click() {
    // The unload step offers the save and may keep the window.
    rt::Trap(u"CloseButton_Click", [this] { UnloadForm(); });
}

void MainForm::AboutButton_Click() {
    rt::Trap(u"AboutButton_Click", [this] {
        AboutForm about(this);
        about.exec();
    });
}

void MainForm::ShowSendDevicesDialog() {
    rt::Trap(u"", [this] {
        SendDevicesForm dialog(this);
        dialog.exec();
    });
}

void MainForm::facetButtonWheelAssign_Click() {
    rt::Trap(u"facetButtonWheelAssign_Click", [this] { ChangeCurrentTab(3, false); });
}
