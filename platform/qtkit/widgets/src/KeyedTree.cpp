/*
 * Keeps an index beside a QTreeWidget that finds nodes by key, by serial number and by order of
 * entry. Add registers a node before it reaches the view; nodes that come by another road are
 * registered by the model's insertion signal, and removal signals take nodes out again. Three
 * containers must agree: entries_ maps a serial to its node and key, keys_ maps a key to its
 * serial, and order_ lists the serials ascending. Every lookup ends in Resolve or SerialOf, so a
 * serial that has left entries_ reads as no node.
 */
#include "qtkit/KeyedTree.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QIcon>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <algorithm>

namespace qtkit {

namespace {

// Sorted children are in alphabetical order of their texts, letter case aside.
class KeyedTreeItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Texts that differ only in case are ordered by exact comparison, so they never tie: "Apple"
    // comes before "apple", and both before "Banana". An item outside a view has no sort column
    // and compares by column 0.
    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        const QString a = text(column);
        const QString b = other.text(column);
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    }
};

} // namespace

// ---- TreeNodeRef ----

TreeNodeRef::TreeNodeRef(QTreeWidgetItem* item) {
    if (!item) return;
    // A node waiting in a batch has no treeWidget() yet, so this constructor gives a null
    // reference for it. KeyedTree::Ref works on such a node, because it looks at the index instead
    // of the view.
    KeyedTree* tree = KeyedTree::Of(item->treeWidget());
    if (tree) *this = tree->Ref(item);
}

TreeNodeRef::TreeNodeRef(KeyedTree* tree, std::uint64_t serial) : tree_(tree), serial_(serial) {}

// tree_ is a QPointer, so it turns null when the tree is destroyed with its view, and the
// reference then reads as null.
QTreeWidgetItem* TreeNodeRef::get() const { return tree_ && serial_ ? tree_->Resolve(serial_) : nullptr; }

// ---- KeyedTree ----

namespace {
const QString kObjectName = QStringLiteral("qtkit_KeyedTree");
}

KeyedTree::KeyedTree(QTreeWidget* view) : QObject(view), view_(view) {
    // Of() finds the tree by this name among the view's direct children, so renaming or
    // reparenting the object would hide it.
    setObjectName(kObjectName);
    QAbstractItemModel* model = view->model();
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& parent, int first, int last) { OnRowsInserted(parent, first, last); });
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex& parent, int first, int last) { OnRowsAboutToBeRemoved(parent, first, last); });
    connect(
        model, &QAbstractItemModel::dataChanged, this,
        [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) { OnDataChanged(topLeft, bottomRight); });
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { OnAboutToReset(); });
    // Existing nodes are numbered parent first: a top node with two children gets 1, 2 and 3, and
    // the next top node gets 4.
    for (int i = 0; i < view->topLevelItemCount(); ++i) RegisterSubtree(view->topLevelItem(i));
}

KeyedTree* KeyedTree::Of(const QTreeWidget* view) {
    // By name: the class has no meta-object of its own for findChild to tell it by.
    return view ? dynamic_cast<KeyedTree*>(view->findChild<QObject*>(kObjectName, Qt::FindDirectChildrenOnly))
                : nullptr;
}

QTreeWidgetItem* KeyedTree::Add(QTreeWidgetItem* parent, const QString& key, const QString& text, const QIcon& icon) {
    if (key.isEmpty() || keys_.contains(key)) return nullptr;
    auto* item = new KeyedTreeItem(QStringList{text});
    item->setData(0, kKeyRole, key);
    item->setIcon(0, icon);
    // Registering before insertion reserves the key at once, even in a batch. The insertion signal
    // that follows finds the node already indexed and leaves it alone.
    Register(item);
    // A child of a node that is itself waiting is attached to it directly and enters the view
    // along with it. Only the top of such a subtree goes into pending_.
    const bool parentInView = !parent || parent->treeWidget() == view_;
    if (batchDepth_ > 0 && parentInView) {
        pending_.emplace_back(parent, item);
    } else if (parent) {
        parent->addChild(item);
    } else {
        view_->addTopLevelItem(item);
    }
    return item;
}

QTreeWidgetItem* KeyedTree::Find(const QString& key) const {
    const auto it = keys_.constFind(key);
    return it == keys_.constEnd() ? nullptr : Resolve(*it);
}

bool KeyedTree::SetKey(QTreeWidgetItem* item, const QString& key) {
    const std::uint64_t serial = SerialOf(item);
    if (!serial || key.isEmpty()) return false;
    const auto taken = keys_.constFind(key);
    // A node may be given the key it already has; only a key held by another node is refused.
    if (taken != keys_.constEnd() && *taken != serial) return false;
    Entry& e = entries_[serial];
    if (keys_.value(e.key) == serial) keys_.remove(e.key);
    e.key = key;
    keys_.insert(key, serial);
    // The index is updated before the data, so the dataChanged signal set off here finds the key
    // already in place and does nothing.
    item->setData(0, kKeyRole, key);
    return true;
}

QString KeyedTree::KeyOf(const QTreeWidgetItem* item) { return item ? item->data(0, kKeyRole).toString() : QString(); }

QString KeyedTree::TagOf(const QTreeWidgetItem* item) { return item ? item->data(0, kTagRole).toString() : QString(); }

void KeyedTree::SetTag(QTreeWidgetItem* item, const QString& tag) {
    if (item) item->setData(0, kTagRole, tag);
}

void KeyedTree::Remove(QTreeWidgetItem* item) {
    if (!item) return;
    if (item->treeWidget() != view_) {
        // A node of an open batch never reached the view: no model signal will tell.
        const auto p =
            std::find_if(pending_.begin(), pending_.end(), [item](const auto& e) { return e.second == item; });
        if (p != pending_.end()) pending_.erase(p);
        std::vector<std::uint64_t> gone;
        // The subtree must leave the index while its items still exist, since deleting the node
        // deletes its children too.
        UnregisterSubtree(item, gone);
        DropFromOrder(gone);
    }
    delete item; // in the view, the model's removal signal takes it out of the index
}

void KeyedTree::Clear() {
    // Waiting nodes are not in the view, so view_->clear() would not free them. nextSerial_ keeps
    // counting, so references from before the clearing cannot match a later node.
    for (auto& [parent, item] : pending_) delete item;
    pending_.clear();
    view_->clear();
    entries_.clear();
    keys_.clear();
    order_.clear();
}

QTreeWidgetItem* KeyedTree::NodeAt(int index1) const {
    if (index1 < 1 || index1 > Count()) return nullptr;
    return Resolve(order_[static_cast<std::size_t>(index1 - 1)]);
}

int KeyedTree::IndexOf(const QTreeWidgetItem* item) const {
    const std::uint64_t serial = SerialOf(item);
    if (!serial) return 0;
    // Binary search works because serials are handed out in rising order and appended. If order_
    // holds 1, 4, 7, the node with serial 4 has place 2; once serial 1 is removed, its place
    // becomes 1.
    const auto it = std::lower_bound(order_.begin(), order_.end(), serial);
    return it != order_.end() && *it == serial ? static_cast<int>(it - order_.begin()) + 1 : 0;
}

TreeNodeRef KeyedTree::Ref(QTreeWidgetItem* item) const {
    const std::uint64_t serial = SerialOf(item);
    return serial ? TreeNodeRef(const_cast<KeyedTree*>(this), serial) : TreeNodeRef();
}

void KeyedTree::BeginBatch() { ++batchDepth_; }

void KeyedTree::EndBatch() {
    // Only the outermost end inserts: with two batches open, the first call lowers the depth to 1
    // and returns, the second goes on. A call without an open batch does nothing.
    if (batchDepth_ == 0 || --batchDepth_ > 0 || pending_.empty()) return;
    // The sorting state is read before it is switched off, so that the same column and direction
    // can be restored after the insertion.
    const bool sorting = view_->isSortingEnabled();
    const int column = view_->sortColumn();
    const Qt::SortOrder order = view_->header() ? view_->header()->sortIndicatorOrder() : Qt::AscendingOrder;
    view_->setSortingEnabled(false);
    // Consecutive nodes of one parent go in together.
    std::size_t i = 0;
    while (i < pending_.size()) {
        QTreeWidgetItem* parent = pending_[i].first;
        QList<QTreeWidgetItem*> run;
        // A run ends where the parent changes. Parents A, A, B, A give three insertions, which
        // keeps the order of adding among the children of A.
        for (; i < pending_.size() && pending_[i].first == parent; ++i) run.append(pending_[i].second);
        if (parent)
            parent->addChildren(run);
        else
            view_->addTopLevelItems(run);
    }
    pending_.clear();
    if (sorting) {
        view_->setSortingEnabled(true);
        view_->sortByColumn(column, order);
    }
}

QTreeWidgetItem* KeyedTree::Resolve(std::uint64_t serial) const {
    const auto it = entries_.constFind(serial);
    return it == entries_.constEnd() ? nullptr : it->item;
}

std::uint64_t KeyedTree::SerialOf(const QTreeWidgetItem* item) const {
    if (!item) return 0;
    // The stored serial alone is not proof: a cloned item carries a copy of the data. The entry
    // must also point to this very item; otherwise the result is 0, which is never a real serial.
    const std::uint64_t serial = item->data(0, kSerialRole).toULongLong();
    const auto it = entries_.constFind(serial);
    return it != entries_.constEnd() && it->item == item ? serial : 0;
}

void KeyedTree::Register(QTreeWidgetItem* item) {
    const std::uint64_t serial = nextSerial_++;
    // If the item is in the view, this write sends dataChanged before the entry exists.
    // OnDataChanged then gets serial 0 and passes over the node.
    item->setData(0, kSerialRole, QVariant::fromValue<qulonglong>(serial));
    Entry e{item, item->data(0, kKeyRole).toString()};
    // A node put in by another road with a key already used stays unkeyed.
    if (!e.key.isEmpty() && !keys_.contains(e.key))
        keys_.insert(e.key, serial);
    else
        e.key.clear();
    // An unkeyed node still gets an entry and a place in order_, so NodeAt and references reach it
    // though Find does not.
    entries_.insert(serial, e);
    order_.push_back(serial);
}

void KeyedTree::RegisterSubtree(QTreeWidgetItem* item) {
    // A node that is already indexed keeps its serial, but its children are still visited, as some
    // of them may be new.
    if (!SerialOf(item)) Register(item);
    for (int i = 0; i < item->childCount(); ++i) RegisterSubtree(item->child(i));
}

// Collects serials in gone instead of erasing them from order_ one by one, so that DropFromOrder
// can remove them all in a single pass.
void KeyedTree::UnregisterSubtree(QTreeWidgetItem* item, std::vector<std::uint64_t>& gone) {
    for (int i = 0; i < item->childCount(); ++i) UnregisterSubtree(item->child(i), gone);
    const std::uint64_t serial = SerialOf(item);
    if (!serial) return;
    const Entry e = entries_.take(serial);
    if (!e.key.isEmpty() && keys_.value(e.key) == serial) keys_.remove(e.key);
    gone.push_back(serial);
}

void KeyedTree::DropFromOrder(std::vector<std::uint64_t>& gone) {
    if (gone.empty()) return;
    // Children were collected before their parents, so gone is unsorted, and binary_search needs
    // it sorted. remove_if keeps the remaining serials in ascending order, on which IndexOf
    // relies.
    std::sort(gone.begin(), gone.end());
    order_.erase(std::remove_if(order_.begin(), order_.end(),
                                [&gone](std::uint64_t s) { return std::binary_search(gone.begin(), gone.end(), s); }),
                 order_.end());
}

QTreeWidgetItem* KeyedTree::ItemAt(const QModelIndex& parent, int row) const {
    QTreeWidgetItem* p = parent.isValid() ? view_->itemFromIndex(parent) : nullptr;
    return p ? p->child(row) : view_->topLevelItem(row);
}

void KeyedTree::OnRowsInserted(const QModelIndex& parent, int first, int last) {
    for (int row = first; row <= last; ++row)
        if (QTreeWidgetItem* item = ItemAt(parent, row)) RegisterSubtree(item);
}

// This must run before the removal, while the rows can still be turned into items and their
// subtrees walked.
void KeyedTree::OnRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last) {
    std::vector<std::uint64_t> gone;
    for (int row = first; row <= last; ++row)
        if (QTreeWidgetItem* item = ItemAt(parent, row)) UnregisterSubtree(item, gone);
    DropFromOrder(gone);
}

void KeyedTree::OnDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
    // A key written straight into a node's data is taken up when it is free.
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        QTreeWidgetItem* item = ItemAt(topLeft.parent(), row);
        const std::uint64_t serial = SerialOf(item);
        if (!serial) continue;
        const QString key = item->data(0, kKeyRole).toString();
        Entry& e = entries_[serial];
        // An empty or taken key is passed over, and the index keeps the node's former key. The
        // first test also ends the calls caused by changes to text, icon or tag.
        if (key == e.key || key.isEmpty() || keys_.contains(key)) continue;
        if (!e.key.isEmpty() && keys_.value(e.key) == serial) keys_.remove(e.key);
        e.key = key;
        keys_.insert(key, serial);
    }
}

void KeyedTree::OnAboutToReset() {
    // Clearing entries_ makes SerialOf return 0 for the nodes of an open batch, so RegisterSubtree
    // gives them new serials when they are inserted.
    entries_.clear();
    keys_.clear();
    order_.clear();
    // Nodes of an open batch are indexed again when they reach the view.
}

} // namespace qtkit
