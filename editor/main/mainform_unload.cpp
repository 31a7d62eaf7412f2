// The unload step: settings written, the save prompt, the tables erased.
#include <QPushButton>
#include <QTreeWidget>

#include "MainForm.h"
#include "model/Globals.h"
#include "model/ParamTypes.h"
#include "qtkit/Prompt.h"
#include "qtkit/Settings.h"

using model::EraseParamTypes;
using model::gDevices;
using model::gDirPath;
using model::gFileNames;
using model::gGridBlocks;
using model::gIconPath;
using model::gLibraryReadOnly;

void MainForm::Form_Unload(std::int16_t& Cancel) {
    const QString app = QStringLiteral("Quorbel");
    // The settings are written before the question, so they are kept even when the user cancels
    // the exit.
    qtkit::SaveSetting(app, QStringLiteral("DevicePath"), QStringLiteral("path"), QString::fromStdU16String(gDirPath));
    iWorkInTalvek = bTalvekOptionCreateType_;
    qtkit::SaveSetting(app, QStringLiteral("Path"), QStringLiteral("IconPath"), QString::fromStdU16String(gIconPath));
    qtkit::SaveSetting(app, QStringLiteral("Setting"), QStringLiteral("WorkInTalvek"),
                       iWorkInTalvek ? QStringLiteral("True") : QStringLiteral("False"));

    QTreeWidgetItem* selected = OrgTree->currentItem();
    if (selected && !gLibraryReadOnly && selected->text(0) != QStringLiteral("Devices")) {
        const QString tag = selected->data(0, kNodeTagRole).toString();
        // Only these two tags lead to the question. A successful write empties the tag, so a
        // device already saved is not asked about.
        if (tag == QStringLiteral("1") || tag == QStringLiteral("New")) {
            // The name comes from the record at devIndex, not from the node's text.
            const QString name = QString::fromStdU16String(gDevices[devIndex].Name.Str());
            const int answer = qtkit::MsgBox(QStringLiteral("Save Device ") + name + QStringLiteral(" ?"),
                                             qtkit::vbYesNoCancel, QStringLiteral("Exit Quorbel"));
            if (answer == qtkit::vbYes) {
                // A directly connected slot runs inside click(), while the tables are still
                // filled; the erasing must stay after it.
                SaveButton->click();
            } else if (answer == qtkit::vbCancel) {
                Cancel = -1;
                // Leaving here keeps the tables for the window that stays open.
                return;
            }
        }
    }

    // Reached after Yes, after No and when no question was needed.
    gDevices.Erase();
    gFileNames.Erase();
    EraseParamTypes();
    gGridBlocks.Erase();
}
