// The manufacturer family of an Orvalis device: the choice in ComboFamilyId
// and the move of the device's node when the page is stored.
#include <QComboBox>
#include <QTreeWidget>

#include "MainForm.h"
#include "details/DetailsPage.h"
#include "model/DeviceChecks.h"
#include "model/Globals.h"
#include "runtime/Convert.h"
#include "runtime/RuntimeError.h"
#include "runtime/Trap.h"

using model::gDevices;

void DetailsPage::ComboFamilyId_Click() {
    rt::Trap(u"ComboFamilyId_Click", [this] {
        const int item = ComboFamilyId->currentIndex();
        if (item < 0) return;
        const int id = ComboFamilyId->itemData(item).toInt();
        // The device's own family, also after another one was chosen: nothing
        // to move when the page is stored.
        if (id == gDevices[form_.devIndex].FamilyId) {
            NewFamilyId = rt::ToU8(id);
            return;
        }
        NewFamilyId = rt::ToU8(id);
        form_.familyChange = true;
        model::MarkDeviceModified();
    });
}

void DetailsPage::MoveToFamily(QTreeWidgetItem* node) {
    LibraryTree& tree = form_.Tree;
    model::DeviceRecord& d = gDevices[form_.devIndex];
    const QString key = QStringLiteral("c_%1").arg(d.Id);
    // The node's new key must be free before the old node goes, so a clash
    // never loses the device's node.
    const QTreeWidgetItem* holder = tree.Nodes().Find(key);
    if (holder && holder != node) rt::Raise(kErrKeyNotUnique, u"Key is not unique in collection");

    QTreeWidgetItem* oldFamily = tree.FindFamilyItem(d.FamilyId);
    QTreeWidgetItem marks;
    CarryPendingMarks(node, &marks);
    const QString text = node->text(0);
    tree.RemoveNode(node);
    if (oldFamily && oldFamily->childCount() == 0) tree.RemoveNode(oldFamily);

    d.FamilyId = NewFamilyId;
    QTreeWidgetItem* family = tree.FindFamilyItem(d.FamilyId);
    if (!family) {
        family = tree.AddNode(tree.Root(), QStringLiteral("FId_%1").arg(d.FamilyId),
                              QString::fromStdU16String(LibraryTree::GetFamilyName(d.FamilyId)), kImageFamily,
                              kImageFamilySelected);
        tree.EnsureVisible(family);
    }
    QTreeWidgetItem* moved = tree.AddNode(family, key, text, kImageDevice, kImageDeviceSelected);
    CarryPendingMarks(&marks, moved);
    tree.DeviceNode = tree.Nodes().Ref(moved);
    // The moved node stays the one shown and selected; the old one has left
    // the history with the tree.
    tree.OrgTree->setCurrentItem(moved);
    tree.gSelectedNode = tree.Nodes().Ref(moved);
    tree.UpdateHistoryButtons();
}
