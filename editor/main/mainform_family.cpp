// The work family: the controls that depend on it and the switch to the other one.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

#include "FamilyFolders.h"
#include "MainForm.h"
#include "model/Globals.h"
#include "runtime/Trap.h"

using model::gDirPath;
using model::gLibraryReadOnly;
using model::gLoadMode;
using model::gShowDevicePath;
using model::gStartLoadAction;
using model::gWorkDirPath;
using model::SM_NEW_DEVICE;
using model::SM_SHOW_DEVICE;

// Fits tabs, buttons and fields to the family; bEnable is true for Orvalis. Form_Load and
// ChangeWorkDeviceType set bTalvekOptionCreateType_ first and pass its negation. The count checks
// let a repeated call leave the tabs as they are, without a second wheel tab.
void MainForm::EnableOrvalisControls(bool bEnable) {
    rt::Trap(u"EnableOrvalisControls", [&] {
        ComboFamilyId->setVisible(bEnable);
        Label4[3]->setVisible(bEnable);
        ChangeCurrentTab(1, false);
        if (bEnable) {
            if (TabDeviceProp->count() < 3) TabDeviceProp->insertTab(2, QStringLiteral("Wheel Assignments"));
            // In these two start modes a device can be saved to the library but not imported.
            // SaveAsButton and DeleteButton are set in this branch alone; otherwise this method
            // leaves their state.
            if (gLoadMode == SM_SHOW_DEVICE || gLoadMode == SM_NEW_DEVICE) {
                SaveAsButton->setEnabled(!gLibraryReadOnly);
                DeleteButton->setEnabled(false);
                SaveToLibButton->setEnabled(true);
                ImportToLibButton->setEnabled(false);
            } else {
                SaveToLibButton->setEnabled(false);
                ImportToLibButton->setEnabled(true);
            }
        } else {
            if (TabDeviceProp->count() >= 3) TabDeviceProp->removeTab(2);
            SaveToLibButton->setEnabled(false);
            ImportToLibButton->setEnabled(false);
        }
        Flag1->setVisible(!bEnable);
    });
}

void MainForm::ChangeWorkDeviceType(bool bWorkInTalvek) {
    rt::Trap(u"ChangeWorkDeviceType", [&] {
        // Set before the comparison, so it follows the request even when the family is unchanged;
        // the failure branch below has to put it back.
        iWorkInTalvek = bWorkInTalvek;
        if (bWorkInTalvek == bTalvekOptionCreateType_) return;

        // A family without its folders cannot be worked in: the family in
        // force stays, with its tab, its folders and the window.
        const FamilyFolders folders = ReadFamilyFolders(bWorkInTalvek);
        if (!folders.Complete()) {
            ShowMissingSettings();
            iWorkInTalvek = bTalvekOptionCreateType_;
            SelectFamilyTab(bTalvekOptionCreateType_);
            return;
        }
        bTalvekOptionCreateType_ = bWorkInTalvek;
        gDirPath = folders.dirPath;
        gWorkDirPath = folders.workDirPath;
        gShowDevicePath = folders.showDevicePath;
        ConsoleWheelsNum_ = bWorkInTalvek ? 3 : 5;

        ChangeCurrentTab(1, true);
        EnableOrvalisControls(!bTalvekOptionCreateType_);
        QDir::setCurrent(QString::fromStdU16String(gDirPath));

        // The action is stored before the timer starts; being single-shot, the timer fires once,
        // about a second later.
        gStartLoadAction = 3;
        TimerStartLoadTimer->start();

        // The entries are nodes visited in the family being left. With the current index at -1,
        // UpdateHistoryButtons disables both buttons.
        NodeHistory.fill(nullptr);
        iCurrentNodeInList = -1;
        UpdateHistoryButtons();
    });
}

// Gives -1 when no tab carries the key, as after Form_Load has removed the Talvek tab;
// SelectFamilyTab then leaves the selection alone.
int MainForm::TabIndexByKey(const QString& key) const {
    for (int i = 0; i < TabStripTalvekOrvalis->count(); ++i)
        if (TabStripTalvekOrvalis->tabData(i).toString() == key) return i;
    return -1;
}

void MainForm::SelectFamilyTab(bool talvek) {
    const int index = TabIndexByKey(talvek ? QStringLiteral("Talvek") : QStringLiteral("Orvalis"));
    if (index >= 0) TabStripTalvekOrvalis->setCurrentIndex(index);
}
