// The rebuild and reload of the whole library (the timer's action 3 after a
// family switch, and ReloadMain), and the lookups between names, families and nodes.
#include <QDir>
#include <QTabBar>

#include "ErrorOf.h"
#include "tree/TreeFixture.h"

namespace {

using TreeReload = TreeFixture;

// A family switch or an armed action 3 rebuilds the tree on the timer's tick, while ReloadMain
// does it within the call, and the tests compare nodes, tables and window state afterwards.
// Between arming and tick the window is disabled and a wait is held, so the tests wait for the
// tick before reading the new tree. The lookups run on family and device tables filled by hand.
// TabOf finds a tab by the key in its data, not by its place, and gives -1 when no tab has it.
int TabOf(const QTabBar* bar, const QString& key) {
    for (int i = 0; i < bar->count(); ++i)
        if (bar->tabData(i).toString() == key) return i;
    return -1;
}

TEST_F(TreeReload, AFamilySwitchWaitsFromTheArmingToTheReloadedTree) {
    Install();
    WriteDevice(Folder(false), "Spot", 17, false, 3);
    WriteDevice(Folder(true), "Arc", 5, true);
    MainForm& f = Start(false);
    Click(f, "c_17");
    QTreeWidgetItem* spot = Node(f, "c_17");
    // The tag 1 marks Spot as changed, which is what makes the switch ask about saving it.
    spot->setData(0, kNodeTagRole, QStringLiteral("1"));

    prompter_.AnswerMsg(qtkit::vbNo);
    ClickTab(f.TabStripTalvekOrvalis, TabOf(f.TabStripTalvekOrvalis, "Talvek"));
    ASSERT_TRUE(f.TimerStartLoadTimer->isActive());
    EXPECT_FALSE(f.isEnabled()) << "no command may run against a half-switched state";
    EXPECT_EQ(model::WaitDepth(), 1);

    WaitForTick(f);
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(model::WaitDepth(), 0);
    // Only the switch asked: the reload's root click found nothing to offer.
    EXPECT_EQ(Messages(prompter_), (QStringList{"Save Device Spot ?"}));
    EXPECT_EQ(ChildTexts(f.Tree.Root()), (QStringList{"Arc"}));
    EXPECT_EQ(f.Tree.SelectedNode(), f.Tree.Root());
    EXPECT_EQ(f.Tree.iCurrentNodeInList, -1);
    EXPECT_EQ(QDir(Folder(true)).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).filter("Spot"), QStringList{})
        << "nothing of the old library was written into the new one";
    EXPECT_EQ(gDeviceCount, 1);
    // A count carried on from the one device listed before the switch would give c_0_2.
    ASSERT_NE(Node(f, "c_0_1"), nullptr) << "the count starts again at a rebuild";
}

TEST_F(TreeReload, AReloadOfAnEmptyLibraryLeavesTheRootAlone) {
    MainForm& f = Start(false);
    f.Tree.iCurrentNodeInList = -1;
    // The action is set before the timer is armed, so the tick finds 3 and reloads.
    gStartLoadAction = 3;
    f.ArmReload();
    WaitForTick(f);
    EXPECT_EQ(f.Tree.Nodes().Count(), 1);
    EXPECT_FALSE(f.Tree.SelectedNode()) << "with no device the details page is not refreshed";
    EXPECT_EQ(gNoDevices, -1);
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(f.Tree.OrgTree->toolTip(),
              QStringLiteral("The Current Devices Are At : '") + QString::fromStdU16String(gDirPath) + "'");
}

TEST_F(TreeReload, ReloadMainListsTheWholeLibraryFlat) {
    MainForm& f = Start(false);
    f.Tree.ReloadMain();
    EXPECT_EQ(f.Tree.Nodes().Count(), 1);
    EXPECT_EQ(gNoDevices, -1);
    EXPECT_TRUE(prompter_.Shown().empty());

    WriteDevice(Folder(false), "Spot", 17, false, 3, 2);
    WriteDevice(Folder(false), "Beam", 18, false, 3, 1);
    f.Tree.ReloadMain();
    // Both devices belong to family 3, yet no family node is made, and the texts keep the file
    // extension.
    EXPECT_EQ(ChildTexts(f.Tree.Root()), (QStringList{"Beam.kfx", "Spot.kfx"}));
    EXPECT_EQ(Node(f, "c_1")->text(0), "Beam.kfx");
    EXPECT_EQ(Node(f, "c_2")->text(0), "Spot.kfx");
    // Keys here are a running count from 1, not the IDs 17 and 18, while records count from 0:
    // Spot has key c_2 but record 1.
    EXPECT_EQ(gDevices[1].ParCount, 2) << "read whole";
    EXPECT_EQ(gNoDevices, 0);
    EXPECT_EQ(f.devIndex, 2);
    EXPECT_TRUE(f.isEnabled());
}

TEST_F(TreeReload, LookupsOfFamiliesDevicesAndKeys) {
    MainForm& f = Start(false);
    gFamilies.Erase();
    EXPECT_EQ(LibraryTree::GetFamilyName(3), u"") << "an empty family list is no failure";
    EXPECT_EQ(LibraryTree::GetFamilyIdByName(u"Acme"), 0);
    gFamilies.ReDim(1);
    gFamilies[0] = FamilyRec{3, u"Acme"};
    // The explicit length of 5 keeps the trailing NUL in the name. GetFamilyName returns it as
    // stored, while GetFamilyIdByName finds the name with or without it.
    gFamilies[1] = FamilyRec{12, std::u16string(u"Bolt\0", 5)};
    EXPECT_EQ(LibraryTree::GetFamilyName(12), std::u16string(u"Bolt\0", 5));
    EXPECT_EQ(LibraryTree::GetFamilyName(4), u"");
    EXPECT_EQ(LibraryTree::GetFamilyIdByName(u"Bolt"), 12);
    EXPECT_EQ(LibraryTree::GetFamilyIdByName(std::u16string(u"Acme\0", 5)), 3);
    // Family names are matched by letter case, and 0 means not found.
    EXPECT_EQ(LibraryTree::GetFamilyIdByName(u"acme"), 0);

    AddLoadedDevices(f, 3);
    gDevices[2].Name = std::u16string(u"WASH XL\0", 8);
    // Device names are matched with outer blanks, letter case and the stored trailing NUL ignored;
    // -1 means not found.
    EXPECT_EQ(LibraryTree::FindDevIndex(u"  wash xl "), 2);
    EXPECT_EQ(LibraryTree::FindDevIndex(u"dev1"), 1);
    EXPECT_EQ(LibraryTree::FindDevIndex(u"Nobody"), -1);

    EXPECT_TRUE(LibraryTree::IsFamilyKey("FId_12"));
    EXPECT_FALSE(LibraryTree::IsFamilyKey("fid_12"));
    EXPECT_FALSE(LibraryTree::IsFamilyKey("c_12"));
    EXPECT_FALSE(LibraryTree::IsFamilyKey("FId"));

    QTreeWidgetItem* family = f.Tree.AddNode(f.Tree.Root(), "FId_12", "Bolt", kImageFamily, kImageFamilySelected);
    EXPECT_EQ(f.Tree.FindFamilyNode(12), 5) << "root, three devices, then the family";
    EXPECT_EQ(f.Tree.Nodes().NodeAt(5), family);
    // Places start at 1, so 0 is free to mean that the family has no node.
    EXPECT_EQ(f.Tree.FindFamilyNode(3), 0);
    // The key already belongs to a loaded device; AddNode raises an error for it, where
    // KeyedTree's Add returns null.
    EXPECT_EQ(ErrorOf([&] { f.Tree.AddNode(family, "c_100", "Again", kImageDevice, kImageDeviceSelected); }),
              kErrKeyNotUnique);
    f.Tree.RemoveNode(Dev(f, 1));
    EXPECT_EQ(f.Tree.FindFamilyNode(12), 4) << "the places close up";
}

} // namespace
