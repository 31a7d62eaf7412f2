// The delete command: the refusals, the confirmation, and the tree and
// pages after the device has gone.
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

#include "MainForm.h"
#include "model/Globals.h"
#include "model/NameText.h"
#include "qtkit/Prompt.h"
#include "runtime/Trap.h"

// Runs in three stages: refusals that change nothing, the confirmation, then the removal followed
// by a reset of tree, pages and buttons. The record removed is the one at devIndex, so the checks
// first make sure that the highlighted node is the device shown.
void MainForm::DeleteButton_Click() {
    rt::Trap(u"DeleteButton_Click", [this] {
        const QTreeWidgetItem* selected = Tree.OrgTree->currentItem();
        if (!selected) return;
        if (LibraryTree::IsRootNode(selected)) {
            qtkit::MsgBox(QStringLiteral("You can not delete the Device folder"), qtkit::vbOKOnly);
            return;
        }
        // With bTalvekOptionCreateType_ set, devices hang directly under the root, so there is no
        // family folder to refuse.
        if (!bTalvekOptionCreateType_ && LibraryTree::IsFamilyKey(qtkit::KeyedTree::KeyOf(selected))) {
            qtkit::MsgBox(QStringLiteral("You can not delete a Family folder"), qtkit::vbOKOnly);
            return;
        }
        // What is removed is the device shown; a selection that moved
        // elsewhere without showing a device deletes nothing.
        QTreeWidgetItem* shown = Tree.SelectedNode();
        if (!shown || shown != selected) return;

        const QString name =
            QString::fromStdU16String(model::TrimAtNull(std::as_const(model::gDevices)[devIndex].Name.View()));
        const int answer = qtkit::MsgBox(QStringLiteral("Are you sure you want to delete ") + name +
                                             QStringLiteral("\r\nDeleted devices cannot be restored !!!"),
                                         qtkit::vbYesNo, QStringLiteral("DELETE A DEVICE !"));
        if (answer != qtkit::vbYes) return;

        // Taken before the deletion, while the device's node can still be asked for its parent.
        const qtkit::TreeNodeRef family =
            bTalvekOptionCreateType_ ? qtkit::TreeNodeRef() : Tree.Nodes().Ref(shown->parent());
        // On false the family folder, selection, pages and buttons stay as they are.
        if (!DeleteSelectedDevice(devIndex)) return;
        // Removes the family folder once its last device has gone; one that still has children
        // stays.
        if (QTreeWidgetItem* f = family.get();
            f && f->childCount() == 0 && LibraryTree::IsFamilyKey(qtkit::KeyedTree::KeyOf(f)))
            Tree.RemoveNode(f);

        QTreeWidgetItem* root = Tree.Root();
        Tree.OrgTree->setCurrentItem(root);
        // The current item and gSelectedNode both move to the root, so neither goes on naming the
        // deleted device.
        Tree.gSelectedNode = root;
        Tree.DisableDevicePages();
        ChangeCurrentTab(1, true);
        DeleteButton->setEnabled(false);
        SaveAsButton->setEnabled(false);
        SaveButton->setEnabled(false);
        Details.Refresh_Tab1();
        Tree.OrgTree->viewport()->update();
    });
}
