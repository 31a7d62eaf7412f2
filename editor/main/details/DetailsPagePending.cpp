// What the next write of a device must do on disk, kept on the device's tree
// node: the node goes when the device goes (delete, reload), so a mark can
// never reach another device.
#include <QTreeWidget>
#include <utility>

#include "MainForm.h"
#include "details/DetailsPage.h"
#include "model/Globals.h"
#include "model/NameText.h"
#include "runtime/Text.h"

using model::gDevices;
using model::gFileNames;

namespace {

// Node roles beside the tree's own (key, tag, serial, images).
constexpr int kPendingOldNameRole = Qt::UserRole + 40;
// Set and cleared together with the old name. The old name's presence alone tells whether a rename
// is pending, since this entry may be an empty text.
constexpr int kPendingOldEntryRole = Qt::UserRole + 41;
constexpr int kDelDevPicRole = Qt::UserRole + 42;

// Brings record names and node texts to one form for comparing, so case, outer spaces and anything
// after a null make no difference: "Spot " and "SPOT" match.
std::u16string Folded(std::u16string_view name) { return rt::UCase(rt::Trim(model::TrimAtNull(name))); }

bool IsDeviceNode(const QTreeWidgetItem* node) {
    return node && !LibraryTree::IsRootNode(node) && !LibraryTree::IsFamilyKey(node->data(0, kNodeKeyRole).toString());
}

} // namespace

// The link from record to node is the name, not the index, so a record and its node must carry the
// same name when this is called. Null comes back for an unallocated array, an index outside its
// bounds or a name no device node has.
QTreeWidgetItem* DetailsPage::DeviceNodeOf(std::int16_t index) const {
    const auto& devices = std::as_const(gDevices);
    if (!devices.IsAllocated() || index < devices.LBound() || index > devices.UBound()) return nullptr;
    const std::u16string wanted = Folded(devices[index].Name.View());
    // The shown node is tried first, which spares the scan. Its text is compared too, as devIndex
    // alone does not prove that this node belongs to the record.
    QTreeWidgetItem* shown = ShownNode();
    if (index == form_.devIndex && IsDeviceNode(shown) && Folded(shown->text(0).toStdU16String()) == wanted)
        return shown;
    const qtkit::KeyedTree& nodes = form_.Tree.Nodes();
    // Nodes are counted from 1, so the last one is at Count().
    for (int i = 1; i <= nodes.Count(); ++i) {
        QTreeWidgetItem* node = nodes.NodeAt(i);
        if (IsDeviceNode(node) && Folded(node->text(0).toStdU16String()) == wanted) return node;
    }
    return nullptr;
}

std::optional<model::PendingRename> DetailsPage::PendingRenameOf(std::int16_t index) const {
    const QTreeWidgetItem* node = DeviceNodeOf(index);
    if (!node || !node->data(0, kPendingOldNameRole).isValid()) return std::nullopt;
    return model::PendingRename{node->data(0, kPendingOldNameRole).toString().toStdU16String(),
                                node->data(0, kPendingOldEntryRole).toString().toStdU16String()};
}

void DetailsPage::RenameWritten(std::int16_t index, const std::u16string& entry) {
    QTreeWidgetItem* node = DeviceNodeOf(index);
    if (node) {
        node->setData(0, kPendingOldNameRole, QVariant());
        node->setData(0, kPendingOldEntryRole, QVariant());
    }
    // The entry is stored with a closing null, which ApplyRename cuts off again with TrimAtNull.
    if (gFileNames.IsSized() && index <= gFileNames.UBound()) gFileNames[index] = entry + u'\0';
}

bool DetailsPage::GetDelDevPic(std::int16_t index) const {
    const QTreeWidgetItem* node = DeviceNodeOf(index);
    return node && node->data(0, kDelDevPicRole).toBool();
}

void DetailsPage::SetDelDevPic(std::int16_t index, bool value) {
    // False is stored as an invalid value, which GetDelDevPic reads back as false. Without a node
    // nothing is stored.
    if (QTreeWidgetItem* node = DeviceNodeOf(index))
        node->setData(0, kDelDevPicRole, value ? QVariant(true) : QVariant());
}

void DetailsPage::ApplyRename(QTreeWidgetItem* node, const std::u16string& oldName, const std::u16string& newName) {
    TxtNameTag.clear();
    // A device never written has nothing on disk to follow it.
    if (node->data(0, kNodeTagRole).toString() == QStringLiteral("New")) return;
    // Only the first rename since the last write records a name, because later ones do not change
    // what is on disk. From A to B stores A, from B to C keeps A, and from C to A clears both
    // marks. The comparison is exact, so a return in different case stays pending.
    if (!node->data(0, kPendingOldNameRole).isValid()) {
        const std::int16_t index = form_.devIndex;
        std::u16string entry;
        if (gFileNames.IsSized() && index <= gFileNames.UBound()) entry = model::TrimAtNull(gFileNames[index]);
        node->setData(0, kPendingOldNameRole, QString::fromStdU16String(oldName));
        node->setData(0, kPendingOldEntryRole, QString::fromStdU16String(entry));
    } else if (node->data(0, kPendingOldNameRole).toString().toStdU16String() == newName) {
        // Back to the name on disk: nothing left to do there.
        node->setData(0, kPendingOldNameRole, QVariant());
        node->setData(0, kPendingOldEntryRole, QVariant());
    }
}

// Absent marks are copied as invalid values, which clears old ones on the target. MoveToFamily
// uses this twice, through a temporary item, because the old node is removed before the new one
// exists.
void DetailsPage::CarryPendingMarks(const QTreeWidgetItem* from, QTreeWidgetItem* to) {
    for (const int role : {kNodeTagRole, kPendingOldNameRole, kPendingOldEntryRole, kDelDevPicRole})
        to->setData(0, role, from->data(0, role));
}
