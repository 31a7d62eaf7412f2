// Save after the family of an Orvalis device was chosen: only a store that
// moved the device moves the selection, onto the device's own node.
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include "saving/SaveWindowFixture.h"

namespace {

using SaveFamily = SaveWindowFixture;

// Chooses a family in the combo with the arrow keys, as a person does.
void ChooseFamily(QComboBox* combo, const QString& name) {
    combo->setFocus(Qt::MouseFocusReason);
    const int target = combo->findText(name);
    ASSERT_GE(target, 0);
    for (int i = 0; i < combo->count() && combo->currentIndex() != target; ++i)
        QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(combo->currentIndex(), target);
}

TEST_F(SaveFamily, TheSelectionFollowsOnlyAStoredMoveAndThenToTheDevicesOwnNode) {
    struct Case {
        const char* title;
        QStringList families; // chosen in this order
        bool emptyId;         // the store is refused
        const char* parent;   // Spot's family node afterwards
    };
    const Case cases[] = {
        {"a refused store", {QStringLiteral("Bolt")}, true, "FId_3"},
        {"chosen away and back", {QStringLiteral("Bolt"), QStringLiteral("Acme")}, false, "FId_3"},
        {"a move", {QStringLiteral("Bolt")}, false, "FId_12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Wash, under another family, is the node the tree added last.
        MainForm& f = Open(false, {{QStringLiteral("Spot"), 5, 3}, {QStringLiteral("Wash"), 6, 12}});
        ClickNode(f, QStringLiteral("Spot"));
        for (const QString& family : c.families) ChooseFamily(f.Details.ComboFamilyId, family);
        Type(f.Details.TxtSname, QStringLiteral("Zq"));
        if (c.emptyId) {
            f.Details.TxtId->selectAll();
            QTest::keyClick(f.Details.TxtId, Qt::Key_Backspace);
        }
        prompter_.Clear();
        Click(f.SaveButton);

        QTreeWidgetItem* spot = NodeByText(f, QStringLiteral("Spot"));
        ASSERT_NE(spot, nullptr);
        EXPECT_EQ(qtkit::KeyedTree::KeyOf(spot->parent()), QString::fromLatin1(c.parent));
        EXPECT_EQ(f.Tree.OrgTree->currentItem(), spot);
        EXPECT_EQ(f.Tree.SelectedNode(), spot);
        EXPECT_EQ(f.Details.TxtName->text(), QStringLiteral("Spot"));
        EXPECT_EQ(f.Details.TxtSname->text(), QStringLiteral("Zq")) << "what was typed stays on the page";
        EXPECT_EQ(f.Details.ComboFamilyId->currentText(), c.families.back());
        EXPECT_EQ(f.familyChange, c.emptyId) << "a refused store keeps the move for the next one";
        TearDown();
        SetUp();
    }
}

} // namespace
