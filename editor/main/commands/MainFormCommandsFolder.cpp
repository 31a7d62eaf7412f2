// The library-folder command: another folder, its setting, and the reload.
#include <QDir>
#include <QFileInfo>
#include <QPushButton>

#include "MainForm.h"
#include "model/Globals.h"
#include "model/Listing.h"
#include "qtkit/Prompt.h"
#include "qtkit/SettingNames.h"
#include "qtkit/Settings.h"
#include "runtime/Trap.h"

using model::gDirPath;

bool MainForm::OfferSaveBeforeLeaving() {
    if (!SelectedDeviceHasChanges()) return true;
    const int answer = AskToSaveDevice();
    if (answer == qtkit::vbCancel) return false;
    if (answer == qtkit::vbYes) {
        SaveButton->click();
        // A save that left the device unsaved keeps it and its changes.
        if (SelectedDeviceHasChanges()) return false;
    }
    return true;
}

void MainForm::DirectoryButton_Click() {
    rt::Trap(u"DirectoryButton_Click", [this] {
        const std::u16string chosen = model::BrowseFolder(0, gDirPath);
        if (chosen.empty() || chosen == gDirPath || !QFileInfo(QString::fromStdU16String(chosen)).isDir()) return;
        // The device shown belongs to the library being left: offered before
        // anything of that library is let go.
        if (!OfferSaveBeforeLeaving()) return;

        gDirPath = chosen;
        if (bTalvekOptionCreateType_) {
            // One folder serves Talvek as library, work and show folder.
            model::gWorkDirPath = chosen;
            model::gShowDevicePath = chosen;
        }
        namespace names = qtkit::settings;
        qtkit::SaveSetting(names::kApp, names::kDevicePath,
                           bTalvekOptionCreateType_ ? names::kTalvekDirPath : names::kOrvalisDirPath,
                           QString::fromStdU16String(gDirPath));
        QDir::setCurrent(QString::fromStdU16String(gDirPath));
        ArmReload();
        Tree.ClearHistory();
    });
}
