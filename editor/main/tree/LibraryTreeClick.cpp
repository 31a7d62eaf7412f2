// A click on a tree node: the save prompt for the device shown before, the
// root and family nodes, the lazy load of a listed device, the history, the
// page refresh. And the drop highlight that follows the pointer.
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

#include "MainForm.h"
#include "grid/CfgGridLook.h"
#include "model/DeviceList.h"
#include "model/DevicePreparation.h"
#include "model/Globals.h"
#include "model/GridRules.h"
#include "model/InstanceMarks.h"
#include "model/Stelvar.h"
#include "model/WheelRules.h"
#include "qtkit/Prompt.h"
#include "runtime/Convert.h"
#include "runtime/RuntimeError.h"
#include "runtime/Trap.h"
#include "saving/SaveMessages.h"
#include "tree/LibraryTree.h"

using namespace model;

namespace {

bool HasUnsavedChanges(const QTreeWidgetItem* node) {
    const QString tag = qtkit::KeyedTree::TagOf(node);
    return tag == QStringLiteral("1") || tag == QStringLiteral("New");
}

// Back to listed and not loaded: retried on the next click.
void BackToListed(std::int16_t index, const QString& nodeText) {
    StoreLoadedDevice(index);
    gDevices[index].Name = nodeText.toStdU16String();
    gDevices[index].Flags = kNotLoadedFlag;
}

} // namespace

void LibraryTree::OfferSaveOfShownDevice() {
    QTreeWidgetItem* shown = gSelectedNode.get();
    if (!shown || gLibraryReadOnly || !HasUnsavedChanges(shown)) return;
    const int answer =
        qtkit::MsgBox(QStringLiteral("Save Device ") + shown->text(0) + QStringLiteral(" ?"), qtkit::vbYesNo);
    if (answer != qtkit::vbYes) return;

    // The save road works on the device that devIndex, gSelectedNode and the
    // tree's selection designate. The selection has already moved to the
    // clicked node (the root would make it write every device), so it goes
    // back to the device asked about while Save runs, and the Save button is
    // pressed even when the last root click disabled it.
    const std::int32_t index = FindDevIndex(shown->text(0).toStdU16String());
    if (index >= 0) form_.devIndex = rt::ToI16(index);
    const qtkit::TreeNodeRef clicked = nodes_->Ref(OrgTree->currentItem());
    OrgTree->setCurrentItem(shown);
    const bool saveWasEnabled = form_.SaveButton->isEnabled();
    form_.SaveButton->setEnabled(true);
    form_.SaveButton->click();
    form_.SaveButton->setEnabled(saveWasEnabled);
    if (QTreeWidgetItem* back = clicked.get()) OrgTree->setCurrentItem(back);
}

void LibraryTree::ShowFamilyOrRoot(QTreeWidgetItem* node) {
    form_.TabDeviceProp->setCurrentIndex(0);
    form_.Details.Refresh_Tab1();
    DisableDevicePages();
    form_.Details.FrameDeviceDetails->setVisible(true);
    form_.Params.PictureParametrsSetUp->setVisible(false);
    form_.Wheels.PictureWheelAssign->setVisible(false);
    form_.SaveButton->setEnabled(false);
    form_.DeleteButton->setEnabled(false);
    form_.Details.TextSpanPanTag = QStringLiteral("0");
    if (node->childCount() > 0) node->setExpanded(!node->isExpanded());
}

std::int32_t LibraryTree::ReadListedDevice(std::int16_t index) {
    std::u16string name = gDevices[index].Name.Str();
    StoreLoadedDevice(index);
    const std::uint8_t family = form_.bTalvekOptionCreateType() ? 0 : 1;
    const std::int32_t result = LoadSingleDevice(gDirPath, gWorkDirPath, name, family, gDevices, index);
    if (result != 0) return result;
    PrepareDeviceAfterLoadData(index);
    ClearParInstanceMarks(index);
    return 0;
}

bool LibraryTree::LazyLoad(QTreeWidgetItem* node, std::int16_t index) {
    const std::int32_t result = ReadListedDevice(index);
    if (result != 0) {
        // A blank record must never pass for the device: a later save would
        // write it over the library's file. Its ID is unknown now.
        BackToListed(index, node->text(0));
        gDevices[index].Flags |= kUnreadableHeaderFlag;
        ShowAsDamaged(node);
        qtkit::MsgBox(save_texts::LoadFailed(node->text(0), result, gDirPath), qtkit::vbOKOnly);
        return false;
    }
    ShowAsDamaged(node, false);
    try {
        SetNodeKey(node, QStringLiteral("c_%1").arg(gDevices[index].Id));
    } catch (const rt::RuntimeError& e) {
        if (e.Number() != kErrKeyNotUnique) throw;
        qtkit::MsgBox(QStringLiteral("Device ID %1 is not unique.\r\nCan't load Device %2")
                          .arg(gDevices[index].Id)
                          .arg(QString::fromStdU16String(gDevices[index].Name.Str())),
                      qtkit::vbOKOnly);
        BackToListed(index, node->text(0));
        return false;
    }
    GridReset(index);
    BuildMyGrid(index);
    BuildMyWheelGrid(index);
    // The library's progress text is done with once the device is loaded.
    form_.StatusBar1Panels[2]->clear();
    return true;
}

void LibraryTree::DisableDevicePages() {
    form_.TabDeviceProp->setEnabled(false);
    form_.Details.FrameDeviceDetails->setEnabled(false);
    form_.Params.PictureParametrsSetUp->setEnabled(false);
    form_.Wheels.PictureWheelAssign->setEnabled(false);
}

void LibraryTree::EnableDevicePages() {
    form_.TabDeviceProp->setEnabled(true);
    form_.Details.FrameDeviceDetails->setEnabled(true);
    form_.Params.PictureParametrsSetUp->setEnabled(true);
    form_.Wheels.PictureWheelAssign->setEnabled(true);
    if (!gLibraryReadOnly) {
        form_.SaveButton->setEnabled(true);
        form_.SaveAsButton->setEnabled(true);
    }
    // A read-only library keeps its delete command off.
    if (gLoadMode == SM_NORMAL) {
        form_.DeleteButton->setEnabled(!gLibraryReadOnly);
        form_.TabStripTalvekOrvalis->setEnabled(true);
    }
}

void LibraryTree::OrgTree_NodeClick(QTreeWidgetItem* Node) {
    rt::Trap(u"OrgTree Node_Click Error", [&] {
        if (!Node) rt::Raise(rt::ErrObjectNotSet);
        const qtkit::TreeNodeRef clicked = nodes_->Ref(Node);
        OfferSaveOfShownDevice();
        // The save may have rebuilt nodes; a clicked node that went with it ends the click.
        Node = clicked.get();
        if (!Node) return;

        if (IsRootNode(Node) || IsFamilyKey(qtkit::KeyedTree::KeyOf(Node))) {
            ShowFamilyOrRoot(Node);
            return;
        }

        const std::int16_t index = rt::ToI16(FindDevIndex(Node->text(0).toStdU16String()));
        if ((gDevices[index].Flags & kNotLoadedFlag) != 0 && !LazyLoad(Node, index)) {
            OrgTree->setCurrentItem(gSelectedNode.get());
            return;
        }
        form_.Details.TextSpanPanTag = QStringLiteral("0");

        if (!form_.bUserPress) {
            PushHistory(Node);
            UpdateHistoryButtons();
        } else if (iCurrentNodeInList >= 0) {
            OrgTree->setCurrentItem(NodeHistory.at(static_cast<std::size_t>(iCurrentNodeInList)).get());
        }
        gSelectedNode = nodes_->Ref(Node);

        switch (gCurrentTab) {
            case 1:
                form_.Details.Refresh_Tab1();
                break;
            case 2:
                form_.Details.Refresh_Tab1();
                form_.Params.RefreshGrid();
                break;
            case 3:
                form_.Details.Refresh_Tab1();
                form_.Wheels.RefreshWheelsTab();
                break;
            default:
                break;
        }
        form_.StatusBar1Panels[1]->setText(QString::fromStdU16String(gDevices[form_.devIndex].Name.Str()));
        // The control panel tells of the device shown, whichever page shows it.
        form_.SetStatusPanelText(5, cfggrid::ControlOffsetText(gDevices[form_.devIndex].Control.Offset));
        // The tag stays: "1" and "New" are cleared only by a successful write.
        EnableDevicePages();
    });
}

void LibraryTree::OrgTree_MouseMove(int /*Button*/, int /*Shift*/, float X, float Y) {
    try {
        QTreeWidgetItem* under = OrgTree->itemAt(QPoint(static_cast<int>(X), static_cast<int>(Y)));
        QTreeWidgetItem* before = dropHighlight_.get();
        if (under == before) return;
        if (before) before->setData(0, Qt::BackgroundRole, QVariant());
        if (under) under->setData(0, Qt::BackgroundRole, OrgTree->palette().brush(QPalette::Midlight));
        dropHighlight_ = nodes_->Ref(under);
    } catch (const rt::RuntimeError& e) {
        rt::Report(u"", e);
    }
}
