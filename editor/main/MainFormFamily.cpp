// The work family: the controls that depend on it and the switch to the other one.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>

#include "FamilyFolders.h"
#include "MainForm.h"
#include "model/Globals.h"
#include "qtkit/Prompt.h"
#include "runtime/ScopedFlag.h"
#include "runtime/Trap.h"

using model::gDevices;
using model::gDirPath;
using model::gLibraryReadOnly;
using model::gLoadMode;
using model::gShowDevicePath;
using model::gStartLoadAction;
using model::gWorkDirPath;
using model::SM_NEW_DEVICE;
using model::SM_SHOW_DEVICE;

// Switches the window between its two work families, Talvek and Orvalis, and fits the
// family-dependent controls to the choice. A click on the family strip first offers to save, then
// has the new family's folders read, and only a complete set commits the switch; after that the
// details page is shown, the controls are adjusted and a reload is armed. iWorkInTalvek holds the
// family asked for and bTalvekOptionCreateType_ the one in force, and a refused switch sets the
// strip back to the latter.
void MainForm::EnableOrvalisControls(bool bEnable) {
    rt::Trap(u"EnableOrvalisControls", [&] {
        Details.ComboFamilyId->setVisible(bEnable);
        Details.Label4[3]->setVisible(bEnable);
        ChangeCurrentTab(1, false);
        // Adding or removing the wheel tab is no click on the strip.
        rt::ScopedFlag pressing(bUserPress);
        if (bEnable) {
            // The count check makes repeated calls harmless: a third tab is added only when it is
            // absent. Index 2 on the strip is page 3 in ChangeCurrentTab.
            if (TabDeviceProp->count() < 3) TabDeviceProp->insertTab(2, QStringLiteral("Wheel Assignments"));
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
        Details.Flag1->setVisible(!bEnable);
    });
}

void MainForm::ChangeWorkDeviceType(bool bWorkInTalvek) {
    rt::Trap(u"ChangeWorkDeviceType", [&] {
        // The request is recorded before the comparison, so the early return leaves both flags
        // equal.
        iWorkInTalvek = bWorkInTalvek;
        if (bWorkInTalvek == bTalvekOptionCreateType_) return;

        // A family without its folders cannot be worked in: the family in
        // force stays, with its tab, its folders and the window.
        const FamilyFolders folders = ReadFamilyFolders(bWorkInTalvek);
        if (!folders.Complete()) {
            ShowMissingSettings();
            // The flag goes back before the tab does. If moving the tab runs the click handler,
            // that handler finds its key matching iWorkInTalvek and returns instead of starting
            // another switch.
            iWorkInTalvek = bTalvekOptionCreateType_;
            SelectFamilyTab(bTalvekOptionCreateType_);
            return;
        }
        bTalvekOptionCreateType_ = bWorkInTalvek;
        gDirPath = folders.dirPath;
        gWorkDirPath = folders.workDirPath;
        gShowDevicePath = folders.showDevicePath;
        ConsoleWheelsNum_ = bWorkInTalvek ? 3 : 5;

        // True also moves the page strip to its first tab. This comes before
        // EnableOrvalisControls, which may remove the wheel tab and whose own page change has
        // nothing left to do once this one has succeeded.
        ChangeCurrentTab(1, true);
        EnableOrvalisControls(!bTalvekOptionCreateType_);
        QDir::setCurrent(QString::fromStdU16String(gDirPath));

        // Only arms the timer: the tree is rebuilt in a later tick, which by then reads the
        // folders and family set above.
        ArmReload();

        Tree.ClearHistory();
    });
}

// Tabs are found by their stored key, not by position, because the load step removes the Talvek
// tab in some start modes and the index of the other may shift. Gives -1 when the key is absent,
// which SelectFamilyTab takes as nothing to do.
int MainForm::TabIndexByKey(const QString& key) const {
    for (int i = 0; i < TabStripTalvekOrvalis->count(); ++i)
        if (TabStripTalvekOrvalis->tabData(i).toString() == key) return i;
    return -1;
}

void MainForm::SelectFamilyTab(bool talvek) {
    const int index = TabIndexByKey(talvek ? QStringLiteral("Talvek") : QStringLiteral("Orvalis"));
    if (index >= 0) TabStripTalvekOrvalis->setCurrentIndex(index);
}

// Hands back the raw answer of the three-button prompt. devIndex must point at an existing entry
// of gDevices, whose name goes into the question.
int MainForm::AskToSaveDevice() {
    const QString name = QString::fromStdU16String(gDevices[devIndex].Name.Str());
    return qtkit::MsgBox(QStringLiteral("Save Device ") + name + QStringLiteral(" ?"), qtkit::vbYesNoCancel,
                         QStringLiteral("Exit Quorbel"));
}

bool MainForm::SelectedDeviceHasChanges() const {
    // The tree's selection, not gSelectedNode: with the root selected nothing is offered.
    const QTreeWidgetItem* node = Tree.OrgTree->currentItem();
    if (!node || gLibraryReadOnly || node->text(0) == QStringLiteral("Devices")) return false;
    const QString tag = node->data(0, kNodeTagRole).toString();
    return tag == QStringLiteral("1") || tag == QStringLiteral("New");
}

void MainForm::TabStripTalvekOrvalis_Click() {
    rt::Trap(u"TabStripTalvekOrvalis_Click", [this] {
        const QString key = TabStripTalvekOrvalis->tabData(TabStripTalvekOrvalis->currentIndex()).toString();
        const bool toTalvek = key == QStringLiteral("Talvek");
        const bool toOrvalis = key == QStringLiteral("Orvalis");
        // Goes on only if the clicked family differs from iWorkInTalvek. With Talvek in force, key
        // "Talvek" returns here and "Orvalis" passes; an empty or unknown key returns too.
        if (!(toTalvek && !iWorkInTalvek) && !(toOrvalis && iWorkInTalvek)) return;

        // Cancel, or a save that left the device unsaved, keeps the family
        // and its changes.
        if (!OfferSaveBeforeLeaving()) {
            SelectFamilyTab(bTalvekOptionCreateType_);
            return;
        }
        ChangeWorkDeviceType(toTalvek);
    });
}
