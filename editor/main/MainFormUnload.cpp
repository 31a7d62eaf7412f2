// The unload step: settings written, the save prompt, the tables erased.
#include <QPushButton>

#include "MainForm.h"
#include "model/Globals.h"
#include "model/ParamTypes.h"
#include "qtkit/Prompt.h"
#include "qtkit/SettingNames.h"
#include "qtkit/Settings.h"

using model::EraseParamTypes;
using model::gDevices;
using model::gDirPath;
using model::gFileNames;
using model::gGridBlocks;
using model::gIconPath;

void MainForm::Form_Unload(std::int16_t& Cancel) {
    namespace names = qtkit::settings;
    qtkit::SaveSetting(names::kApp, names::kDevicePath, names::kLastPath, QString::fromStdU16String(gDirPath));
    iWorkInTalvek = bTalvekOptionCreateType_;
    qtkit::SaveSetting(names::kApp, names::kPath, names::kIconPath, QString::fromStdU16String(gIconPath));
    qtkit::SaveSetting(names::kApp, names::kSetting, names::kWorkInTalvek,
                       iWorkInTalvek ? QStringLiteral("True") : QStringLiteral("False"));

    // Cancel, or a Yes whose save was refused or failed, keeps the window
    // open with the change.
    if (!OfferSaveBeforeLeaving()) {
        Cancel = -1;
        return;
    }

    gDevices.Erase();
    gFileNames.Erase();
    EraseParamTypes();
    gGridBlocks.Erase();
}
