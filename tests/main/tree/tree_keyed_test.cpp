// The keyed tree under the library tree: unique keys, places in the order of
// entry, and references that read null once their node has left the tree,
// whatever road it left by.
#include <gtest/gtest.h>
#include <QIcon>
#include <QTreeWidget>
#include <memory>

#include "qtkit/KeyedTree.h"

namespace {

using qtkit::KeyedTree;
using qtkit::TreeNodeRef;

// Nodes are added, rekeyed, detached, deleted and cleared, partly through KeyedTree and partly
// through plain Qt calls on the view, and the index and the references must agree with the view
// after either road. Keys live in the item's own data, so they travel with a node that leaves and
// comes back. References go by a serial instead, so such a node needs a new one. Add returns null
// for a refused key, and the tests then check that nothing was inserted.
class KeyedTreeTest : public ::testing::Test {
protected:
    QTreeWidget view;
    // The view is declared first because the tree is built on it.
    KeyedTree* tree = new KeyedTree(&view);
    QTreeWidgetItem* Add(QTreeWidgetItem* parent, const char* key, const char* text = "x") {
        return tree->Add(parent, QString::fromLatin1(key), QString::fromLatin1(text), QIcon());
    }
};

TEST_F(KeyedTreeTest, KeysAreUniqueAndFoundAfterARekey) {
    QTreeWidgetItem* root = Add(nullptr, "f", "Devices");
    QTreeWidgetItem* a = Add(root, "c_1");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Add(root, "c_1"), nullptr) << "a key already there adds nothing";
    EXPECT_EQ(Add(root, ""), nullptr);
    EXPECT_EQ(root->childCount(), 1);
    EXPECT_EQ(KeyedTree::Of(&view), tree);

    QTreeWidgetItem* b = Add(root, "c_0_2");
    // A refused rekey leaves the node under its old key; an accepted one frees the old key, so
    // c_0_2 is found no more.
    EXPECT_FALSE(tree->SetKey(b, "c_1")) << "another node has it";
    EXPECT_EQ(KeyedTree::KeyOf(b), "c_0_2");
    EXPECT_TRUE(tree->SetKey(b, "c_7"));
    EXPECT_EQ(tree->Find("c_7"), b);
    EXPECT_EQ(tree->Find("c_0_2"), nullptr);
    EXPECT_TRUE(tree->SetKey(b, "c_7")) << "its own key";
    // A key written straight into the node's data is taken up.
    b->setData(0, KeyedTree::kKeyRole, QStringLiteral("c_8"));
    EXPECT_EQ(tree->Find("c_8"), b);
}

TEST_F(KeyedTreeTest, PlacesFollowTheOrderOfEntryAndCloseUp) {
    QTreeWidgetItem* root = Add(nullptr, "f");
    QTreeWidgetItem* fam = Add(root, "FId_3");
    QTreeWidgetItem* dev = Add(fam, "c_1");
    QTreeWidgetItem* other = Add(root, "FId_4");
    EXPECT_EQ(tree->Count(), 4);
    // Places count from 1 across all parents: f, FId_3, c_1 and FId_4 take 1 to 4, and 0 and 5 lie
    // outside. Removing FId_3 takes c_1 along, so FId_4 moves from 4 to 2.
    EXPECT_EQ(tree->IndexOf(other), 4);
    EXPECT_EQ(tree->NodeAt(3), dev);
    EXPECT_EQ(tree->NodeAt(0), nullptr);
    EXPECT_EQ(tree->NodeAt(5), nullptr);
    tree->Remove(fam);
    EXPECT_EQ(tree->Count(), 2);
    EXPECT_EQ(tree->IndexOf(other), 2);
    EXPECT_EQ(tree->Find("c_1"), nullptr) << "children go with their parent";
}

TEST_F(KeyedTreeTest, AReferenceNeverOutlivesItsNode) {
    QTreeWidgetItem* root = Add(nullptr, "f");
    const TreeNodeRef byTree = tree->Ref(Add(root, "c_1"));
    EXPECT_TRUE(byTree);
    EXPECT_FALSE(byTree.Expired());

    // Deleted through the item.
    delete byTree.get();
    EXPECT_FALSE(byTree);
    EXPECT_TRUE(byTree.Expired());

    // Taken out of its parent, then put back: a new node as far as references go.
    QTreeWidgetItem* item = Add(root, "c_2");
    const TreeNodeRef taken = item;
    // takeChild detaches without deleting, so the item pointer stays usable while the reference
    // already reads null.
    root->takeChild(root->indexOfChild(item));
    EXPECT_FALSE(taken);
    root->addChild(item);
    EXPECT_FALSE(taken) << "a serial is never reused";
    EXPECT_TRUE(TreeNodeRef(item));
    EXPECT_EQ(tree->Find("c_2"), item);

    // The whole view cleared.
    const TreeNodeRef kept = Add(root, "c_3");
    view.clear();
    EXPECT_FALSE(kept);
    EXPECT_EQ(tree->Count(), 0);
    EXPECT_EQ(tree->Find("f"), nullptr);

    // A node of another road is indexed as it enters.
    auto* plain = new QTreeWidgetItem(QStringList{"plain"});
    // The key is set before the item enters the view, so it is there to be indexed on entry.
    plain->setData(0, KeyedTree::kKeyRole, QStringLiteral("c_9"));
    view.addTopLevelItem(plain);
    EXPECT_EQ(tree->Find("c_9"), plain);
    EXPECT_EQ(TreeNodeRef(plain).get(), plain);
    EXPECT_FALSE(TreeNodeRef(nullptr));
}

TEST_F(KeyedTreeTest, ABatchGivesTheSameSortedTreeAndKeysAtOnce) {
    view.setSortingEnabled(true);
    view.sortByColumn(0, Qt::AscendingOrder);
    QTreeWidgetItem* root = Add(nullptr, "f", "Devices");
    tree->BeginBatch();
    QTreeWidgetItem* fam = Add(root, "FId_1", "Zeta");
    Add(fam, "c_2", "beta");
    Add(fam, "c_1", "Alpha");
    Add(root, "FId_2", "alpha");
    EXPECT_EQ(root->childCount(), 0) << "kept out of the view until the batch ends";
    EXPECT_NE(tree->Find("c_1"), nullptr);
    EXPECT_EQ(Add(root, "c_2"), nullptr) << "keys count at once";
    const TreeNodeRef pending = tree->Ref(Add(root, "c_3", "gone"));
    // Removed while still waiting, this node must not turn up under the root when the batch ends.
    tree->Remove(pending.get());
    EXPECT_FALSE(pending);
    tree->EndBatch();
    ASSERT_EQ(root->childCount(), 2);
    // By plain character codes Z (90) would come before a (97).
    EXPECT_EQ(root->child(0)->text(0), "alpha");
    EXPECT_EQ(root->child(1)->text(0), "Zeta");
    EXPECT_EQ(fam->child(0)->text(0), "Alpha") << "letter case aside";
    EXPECT_EQ(tree->IndexOf(fam), 2);
    // The five are f, FId_1, c_2, c_1 and FId_2; the refused second c_2 and the removed c_3 do not
    // count. FId_1 keeps place 2 from its order of entry, though it sorts below FId_2.
    EXPECT_EQ(tree->Count(), 5);
}

} // namespace
