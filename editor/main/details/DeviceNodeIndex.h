#pragma once
// The tree's device nodes by device name (trimmed, any letter case, up to a
// NUL), so that what a write keeps on a device's node is found without a walk
// over the whole tree for every device of an export. The index follows the
// tree: any node added, removed, renamed or given another key makes it build
// itself again at the next lookup, and every answer is checked against the
// node itself.
#include <QHash>
#include <QObject>
#include <QString>
#include <string>
#include <string_view>

#include "qtkit/KeyedTree.h"

class QTreeWidgetItem;

class DeviceNodeIndex : public QObject {
public:
    explicit DeviceNodeIndex(qtkit::KeyedTree& nodes);

    // The name as the index compares it.
    static std::u16string Folded(std::u16string_view name);
    // A node of a device (neither the root nor a family).
    static bool IsDeviceNode(const QTreeWidgetItem* node);

    // The first device node in the order of insertion whose folded text is
    // folded, or null.
    QTreeWidgetItem* Find(const std::u16string& folded) const;

private:
    void Rebuild() const;
    bool Holds(const QTreeWidgetItem* node, const std::u16string& folded) const;

    qtkit::KeyedTree& nodes_;
    mutable QHash<QString, qtkit::TreeNodeRef> byName_;
    mutable bool stale_ = true;
    mutable int builtCount_ = -1;
};
