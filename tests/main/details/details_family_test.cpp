// Moving an Orvalis device to another manufacturer family from the details page.
#include "details/DetailsFixture.h"

namespace {

// Chooses a family in the combo box as a person does, by the keyboard.
void ChooseFamily(QComboBox* combo, const QString& name) {
    combo->setFocus();
    const int target = combo->findText(name);
    ASSERT_GE(target, 0);
    while (combo->currentIndex() != target)
        QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
}

TEST_F(DetailsFixture, AMoveToAFamilyWithoutANodeMakesItAndDropsTheEmptyOne) {
    MainForm& f = Open(false);
    const std::int16_t spot = AddDevice(f, QStringLiteral("Spot"), 10, 3);
    const std::int16_t wash = AddDevice(f, QStringLiteral("Wash"), 11, 3);
    Show(f, wash);
    f.Tree.OrgTree_NodeClick(NodeOf(f, 11)); // into the history
    Show(f, spot);
    QTreeWidgetItem* old = NodeOf(f, 10);
    f.Tree.OrgTree_NodeClick(old);
    Show(f, spot);
    Activate(f);
    if (HasFatalFailure()) return;

    ChooseFamily(f.Details.ComboFamilyId, QStringLiteral("Bolt"));
    EXPECT_TRUE(f.familyChange);
    EXPECT_EQ(f.Details.NewFamilyId, 12);
    EXPECT_EQ(NodeTag(old), QStringLiteral("1"));
    EXPECT_EQ(gDevices[spot].FamilyId, 3) << "the record changes when the page is stored";

    ClickTab(f.TabDeviceProp, 2);
    EXPECT_EQ(gDevices[spot].FamilyId, 12);
    QTreeWidgetItem* family = f.Tree.FindFamilyItem(12);
    ASSERT_NE(family, nullptr);
    EXPECT_EQ(family->parent(), f.Tree.Root());
    QTreeWidgetItem* moved = NodeOf(f, 10);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->parent(), family);
    EXPECT_EQ(moved->text(0), QStringLiteral("Spot"));
    EXPECT_EQ(NodeTag(moved), QStringLiteral("1")) << "still changed";
    EXPECT_EQ(f.Tree.SelectedNode(), moved);
    EXPECT_EQ(f.Tree.OrgTree->currentItem(), moved);
    EXPECT_NE(f.Tree.FindFamilyItem(3), nullptr) << "family 3 still holds Wash";

    // The history holds Wash alone now: the old node is gone from it.
    EXPECT_EQ(f.Tree.HistoryList(0), QStringList{});
    f.Tree.OrgTree_NodeClick(moved);
    EXPECT_EQ(f.Tree.HistoryList(0), QStringList{QStringLiteral("Wash")});

    // Wash follows; family 3 is left empty and goes.
    Show(f, wash);
    ChooseFamily(f.Details.ComboFamilyId, QStringLiteral("Bolt"));
    ASSERT_TRUE(f.Details.SaveDeviceToMemory());
    EXPECT_EQ(f.Tree.FindFamilyItem(3), nullptr);
    EXPECT_EQ(NodeOf(f, 11)->parent(), f.Tree.FindFamilyItem(12));
}

TEST_F(DetailsFixture, ChoosingTheFamilyTheDeviceHasChangesNothing) {
    MainForm& f = Open(false);
    const std::int16_t spot = AddDevice(f, QStringLiteral("Spot"), 10, 12);
    Show(f, spot);
    Activate(f);
    if (HasFatalFailure()) return;
    ChooseFamily(f.Details.ComboFamilyId, QStringLiteral("Acme"));
    EXPECT_TRUE(f.familyChange);
    f.familyChange = false;
    f.Tree.Nodes().SetTag(NodeOf(f, 10), QString());
    // Back to Bolt, the device's own family.
    ChooseFamily(f.Details.ComboFamilyId, QStringLiteral("Bolt"));
    EXPECT_FALSE(f.familyChange);
    EXPECT_EQ(NodeTag(NodeOf(f, 10)), QString());

    // Chosen away and back before the page is stored: the device stays.
    f.familyChange = true;
    ASSERT_TRUE(f.Details.SaveDeviceToMemory());
    EXPECT_EQ(gDevices[spot].FamilyId, 12);
    EXPECT_EQ(NodeOf(f, 10)->parent(), f.Tree.FindFamilyItem(12));
    EXPECT_EQ(f.Tree.FindFamilyItem(3), nullptr);
}

TEST_F(DetailsFixture, ANewDevicesNodeTakesItsIdAsKey) {
    MainForm& f = Open(false);
    const std::int16_t fresh = AddDevice(f, QStringLiteral("Fresh"), 0, 3, QStringLiteral("New"));
    Show(f, fresh);
    f.Details.TxtId->setText(QStringLiteral("42"));
    ASSERT_TRUE(f.Details.SaveDeviceToMemory());
    EXPECT_NE(NodeOf(f, 42), nullptr);
    EXPECT_EQ(NodeOf(f, 0), nullptr);
}

} // namespace
