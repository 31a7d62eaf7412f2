#pragma once
// A tree view whose nodes are found by unique string keys, as the windows'
// trees are written: every node has a key, a tag and a place in the order of
// insertion (1-based, as the windows count nodes). It watches the view's
// model, so nodes inserted or removed by any road (QTreeWidgetItem calls,
// clear(), delete) keep the index right.
//
// Nodes are remembered through TreeNodeRef, never through item pointers: a
// reference names a node by the serial number it got when it entered the
// tree, serials are never reused, and a reference to a node that left the
// tree reads as null. Keys may change (SetKey) without breaking references.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

class QIcon;
class QModelIndex;
class QTreeWidget;
class QTreeWidgetItem;

namespace qtkit {

class KeyedTree;

// A reference to a node that can never dangle.
class TreeNodeRef {
public:
    TreeNodeRef() = default;
    TreeNodeRef(std::nullptr_t) {} // NOLINT
    // The node item of a keyed tree's view; anything else gives a null reference.
    TreeNodeRef(QTreeWidgetItem* item); // NOLINT

    // The node, or null when there is none or it has left the tree.
    QTreeWidgetItem* get() const;
    explicit operator bool() const { return get() != nullptr; }
    // True when the reference named a node that has since left the tree.
    bool Expired() const { return serial_ != 0 && get() == nullptr; }
    void reset() { *this = TreeNodeRef(); }

    friend bool operator==(const TreeNodeRef& a, const TreeNodeRef& b) { return a.get() == b.get(); }
    friend bool operator==(const TreeNodeRef& a, const QTreeWidgetItem* b) { return a.get() == b; }

private:
    friend class KeyedTree;
    TreeNodeRef(KeyedTree* tree, std::uint64_t serial);

    QPointer<KeyedTree> tree_;
    std::uint64_t serial_ = 0;
};

class KeyedTree : public QObject {
public:
    // Data roles of a node (column 0).
    static constexpr int kKeyRole = 0x0100;    // Qt::UserRole
    static constexpr int kTagRole = 0x0101;    // Qt::UserRole + 1
    static constexpr int kSerialRole = 0x0102; // Qt::UserRole + 2, owned by the tree

    // Watches view (and becomes its child); the view's existing nodes are indexed.
    explicit KeyedTree(QTreeWidget* view);

    // The keyed tree of a view, or null.
    static KeyedTree* Of(const QTreeWidget* view);

    QTreeWidget* View() const { return view_; }

    // Adds a node as the last child of parent (null: a top-level node).
    // Returns null, and adds nothing, when the key is empty or already used.
    QTreeWidgetItem* Add(QTreeWidgetItem* parent, const QString& key, const QString& text, const QIcon& icon);

    // The node with that key, or null.
    QTreeWidgetItem* Find(const QString& key) const;
    bool Contains(const QString& key) const { return Find(key) != nullptr; }
    // Gives a node a new key; false, and nothing changed, when another node has it.
    bool SetKey(QTreeWidgetItem* item, const QString& key);
    static QString KeyOf(const QTreeWidgetItem* item);
    static QString TagOf(const QTreeWidgetItem* item);
    static void SetTag(QTreeWidgetItem* item, const QString& tag);

    // Removes a node and its children; references to them become null.
    void Remove(QTreeWidgetItem* item);
    // Removes every node.
    void Clear();

    // Nodes in the order they entered the tree, 1 to Count().
    int Count() const { return static_cast<int>(order_.size()); }
    // The node at a 1-based place, or null outside 1..Count().
    QTreeWidgetItem* NodeAt(int index1) const;
    // The 1-based place of a node, 0 when it is not in the tree.
    int IndexOf(const QTreeWidgetItem* item) const;

    TreeNodeRef Ref(QTreeWidgetItem* item) const;

    // While a batch is open, Add keeps new nodes out of the view (keys and
    // order are kept at once) and the batch's end inserts them in one step
    // and sorts once: the same tree as node-by-node insertion, without the
    // per-node cost of a sorted view. Batches nest.
    void BeginBatch();
    void EndBatch();

private:
    friend class TreeNodeRef;
    struct Entry {
        QTreeWidgetItem* item = nullptr;
        QString key;
    };

    QTreeWidgetItem* Resolve(std::uint64_t serial) const;
    std::uint64_t SerialOf(const QTreeWidgetItem* item) const;
    void Register(QTreeWidgetItem* item);
    void RegisterSubtree(QTreeWidgetItem* item);
    void UnregisterSubtree(QTreeWidgetItem* item, std::vector<std::uint64_t>& gone);
    void DropFromOrder(std::vector<std::uint64_t>& gone);
    void OnRowsInserted(const QModelIndex& parent, int first, int last);
    void OnRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
    void OnDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void OnAboutToReset();
    QTreeWidgetItem* ItemAt(const QModelIndex& parent, int row) const;

    QTreeWidget* view_;
    std::uint64_t nextSerial_ = 1;
    QHash<std::uint64_t, Entry> entries_;
    QHash<QString, std::uint64_t> keys_;
    std::vector<std::uint64_t> order_; // serials ascending = order of entry
    int batchDepth_ = 0;
    // Nodes added in a batch under a parent that is in the view.
    std::vector<std::pair<QTreeWidgetItem*, QTreeWidgetItem*>> pending_; // (parent or null, node)
};

} // namespace qtkit
