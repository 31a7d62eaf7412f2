/*
 * Finds a device's tree node by name through a hash that is filled on demand. Model signals only
 * set stale_; Find rebuilds when that flag is set or the node count has changed, then lets Holds
 * check the node before returning it. Find compares its argument as it stands, so callers must
 * pass a name already put through Folded.
 */
#include "details/DeviceNodeIndex.h"

#include <QTreeWidget>

#include "model/NameText.h"
#include "runtime/Text.h"
#include "tree/LibraryTree.h"

DeviceNodeIndex::DeviceNodeIndex(qtkit::KeyedTree& nodes) : QObject(&nodes), nodes_(nodes) {
    QAbstractItemModel* model = nodes.View()->model();
    const auto stale = [this] { stale_ = true; };
    connect(model, &QAbstractItemModel::rowsInserted, this, stale);
    connect(model, &QAbstractItemModel::rowsRemoved, this, stale);
    connect(model, &QAbstractItemModel::modelReset, this, stale);
    // In Qt an empty role list means that any role may have changed, so it makes the index stale
    // as well.
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                // Tags and marks change with every write; only texts and keys move a device.
                if (roles.isEmpty() || roles.contains(Qt::DisplayRole) || roles.contains(kNodeKeyRole)) stale_ = true;
            });
}

std::u16string DeviceNodeIndex::Folded(std::u16string_view name) {
    return rt::UCase(rt::Trim(model::TrimAtNull(name)));
}

bool DeviceNodeIndex::IsDeviceNode(const QTreeWidgetItem* node) {
    return node && !LibraryTree::IsRootNode(node) && !LibraryTree::IsFamilyKey(node->data(0, kNodeKeyRole).toString());
}

bool DeviceNodeIndex::Holds(const QTreeWidgetItem* node, const std::u16string& folded) const {
    // Positions in nodes_ start at 1, as the loop in Rebuild shows, so a result above 0 means the
    // node is still held there.
    return IsDeviceNode(node) && nodes_.IndexOf(node) > 0 && Folded(node->text(0).toStdU16String()) == folded;
}

void DeviceNodeIndex::Rebuild() const {
    byName_.clear();
    for (int i = 1; i <= nodes_.Count(); ++i) {
        QTreeWidgetItem* node = nodes_.NodeAt(i);
        if (!IsDeviceNode(node)) continue;
        const QString name = QString::fromStdU16String(Folded(node->text(0).toStdU16String()));
        // QHash::insert would replace an earlier entry, so this test is what keeps the first of
        // two devices with equal folded names.
        if (!byName_.contains(name)) byName_.insert(name, nodes_.Ref(node));
    }
    builtCount_ = nodes_.Count();
    stale_ = false;
}

QTreeWidgetItem* DeviceNodeIndex::Find(const std::u16string& folded) const {
    // Nodes added while a batch keeps them out of the view change only the count.
    if (stale_ || builtCount_ != nodes_.Count()) Rebuild();
    const QString key = QString::fromStdU16String(folded);
    QTreeWidgetItem* node = byName_.value(key).get();
    // A name that is not in the hash is answered at once; only a node that fails its check costs a
    // second build.
    if (!node) return nullptr;
    if (Holds(node, folded)) return node;
    // A change the index did not hear of: built again, answered again.
    Rebuild();
    node = byName_.value(key).get();
    return node && Holds(node, folded) ? node : nullptr;
}
