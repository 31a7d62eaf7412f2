// The ring of visited devices behind the Previous/Next button, walked by
// clicks on the tree, on the button's two parts and on its drop-down list.
#include <QMenu>
#include <QStyleOptionToolButton>

#include "tree/TreeFixture.h"

namespace {

// Mouse clicks on device nodes and on the two tool buttons drive a ring of ten slots, and the
// checks read the slots, the current and end positions, the enabled state of both buttons and the
// lists built from the ring. A visit writes a slot and moves the position on; a button press or a
// chosen list line moves the position alone. The expected slots therefore depend on the order of
// the clicks. Slots are compared by node text, so the devices need distinct names.
class TreeHistory : public TreeFixture {
protected:
    // Twelve devices give Dev0 to Dev11, enough for the longest run here, eleven visits to
    // different nodes.
    MainForm& Open(int devices = 12) {
        MainForm& f = Start(true);
        AddLoadedDevices(f, devices);
        return f;
    }
    void Visit(MainForm& f, std::initializer_list<int> devices) {
        for (int i : devices) Click(f, Dev(f, i));
    }
    // The ten positions, "" where empty.
    static QStringList Ring(const MainForm& f) {
        // An empty slot adds a null QString, which compares equal to the "" in the expected lists.
        QStringList ring;
        for (const auto& entry : f.Tree.NodeHistory) ring << (entry ? entry.get()->text(0) : QString());
        return ring;
    }
    static QToolButton* Part(MainForm& f, int i) { return f.Tree.vbuButtonPrev[static_cast<std::size_t>(i)]; }
    static void PressMain(MainForm& f, int i) {
        // Four pixels from the left edge falls on the main part, clear of the arrow at the right
        // edge.
        QTest::mouseClick(Part(f, i), Qt::LeftButton, Qt::NoModifier, QPoint(4, Part(f, i)->height() / 2));
    }
    // A press on the button's arrow, its drop-down part.
    static void PressArrow(MainForm& f, int i) {
        QToolButton* b = Part(f, i);
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(b->width() - 3, b->height() / 2));
    }
    static QStringList MenuItems(MainForm& f) {
        QStringList items;
        for (QAction* a : f.Tree.mnuHistory)
            if (a->isVisible()) items << a->text();
        return items;
    }
};

struct VisitCase {
    int visits;
    QStringList ring;
    int cur;
    bool back;
    bool forward;
    QStringList backList;
};

TEST_F(TreeHistory, NineTenAndElevenVisits) {
    QStringList nine;
    for (int i = 0; i < 9; ++i) nine << QStringLiteral("Dev%1").arg(i);
    // Nine visits fill slots 0 to 8, so the position is 8 and the back list runs from slot 7 down
    // to 0. After slot 9 the eleventh visit goes on at slot 0, with Dev9 as its one older entry.
    const VisitCase cases[] = {
        {9, nine + QStringList{""}, 8, true, false, {"Dev7", "Dev6", "Dev5", "Dev4", "Dev3", "Dev2", "Dev1", "Dev0"}},
        // The tenth visit empties the run of nine: the ring never fills.
        {10, {"", "", "", "", "", "", "", "", "", "Dev9"}, 9, false, false, {}},
        {11, {"Dev10", "", "", "", "", "", "", "", "", "Dev9"}, 0, true, false, {"Dev9"}},
    };
    for (const VisitCase& c : cases) {
        SCOPED_TRACE(c.visits);
        MainForm& f = Open();
        for (int i = 0; i < c.visits; ++i) Visit(f, {i});
        EXPECT_EQ(Ring(f), c.ring);
        EXPECT_EQ(f.Tree.iCurrentNodeInList, c.cur);
        // No step back was made, so the end of the history is the current position and cur serves
        // for both.
        EXPECT_EQ(f.Tree.iEndHistoryListIndex, c.cur);
        EXPECT_EQ(Part(f, 0)->isEnabled(), c.back);
        EXPECT_EQ(Part(f, 1)->isEnabled(), c.forward);
        EXPECT_EQ(f.Tree.HistoryList(0), c.backList);
        EXPECT_TRUE(f.Tree.HistoryList(1).isEmpty());
        f.UnloadForm();
        form_.reset();
    }
}

TEST_F(TreeHistory, TheButtonWalksBackAndForthWithoutRecording) {
    MainForm& f = Open();
    Visit(f, {0, 1, 2});
    // From position 2 this goes to 1, which has an entry on either side, so both parts are
    // enabled; the press forward then reaches the end at 2.
    PressMain(f, 0);
    EXPECT_EQ(f.Tree.iCurrentNodeInList, 1);
    EXPECT_EQ(f.Tree.SelectedNode(), Dev(f, 1));
    EXPECT_EQ(f.Tree.OrgTree->currentItem(), Dev(f, 1));
    EXPECT_EQ(f.Details.TxtName->text(), "Dev1");
    EXPECT_EQ(Ring(f).mid(0, 3), (QStringList{"Dev0", "Dev1", "Dev2"}));
    EXPECT_TRUE(Part(f, 0)->isEnabled());
    EXPECT_TRUE(Part(f, 1)->isEnabled());
    PressMain(f, 1);
    EXPECT_EQ(f.Tree.iCurrentNodeInList, 2);
    EXPECT_FALSE(Part(f, 1)->isEnabled());
    EXPECT_FALSE(f.bUserPress);
}

TEST_F(TreeHistory, AVisitAfterMovingBackDropsTheLaterEntries) {
    MainForm& f = Open();
    Visit(f, {0, 1, 2});
    PressMain(f, 0);
    PressMain(f, 0);
    // Two presses have moved from 2 to 0, so Dev5 goes into slot 1 over Dev1, and slot 2 is
    // emptied.
    Visit(f, {5});
    EXPECT_EQ(Ring(f).mid(0, 3), (QStringList{"Dev0", "Dev5", ""}));
    EXPECT_EQ(f.Tree.iCurrentNodeInList, 1);
    EXPECT_FALSE(Part(f, 1)->isEnabled());
    EXPECT_TRUE(Part(f, 0)->isEnabled());

    // One step back and a visit replace the newest entry.
    Visit(f, {6});
    PressMain(f, 0);
    Visit(f, {7});
    EXPECT_EQ(Ring(f).mid(0, 4), (QStringList{"Dev0", "Dev5", "Dev7", ""}));
}

TEST_F(TreeHistory, TheDropDownListsNearestFirstAndMoves) {
    MainForm& f = Open();
    Visit(f, {0, 1, 2, 3});
    PressMain(f, 0);
    EXPECT_EQ(f.Tree.HistoryList(0), (QStringList{"Dev1", "Dev0"}));
    EXPECT_EQ(f.Tree.HistoryList(1), (QStringList{"Dev3"}));

    PressArrow(f, 0);
    EXPECT_TRUE(f.Tree.bLastPressPrev);
    EXPECT_EQ(MenuItems(f), (QStringList{"Dev1", "Dev0"}));
    f.Tree.mnuHistoryPopUp->close();
    // From position 2 the second line lies two steps back, at 0. The same actions serve the later
    // list, where from 0 the third line lies three steps on, at 3.
    f.Tree.mnuHistory[1]->trigger();
    EXPECT_EQ(f.Tree.iCurrentNodeInList, 0);
    EXPECT_EQ(f.Tree.SelectedNode(), Dev(f, 0));
    EXPECT_FALSE(Part(f, 0)->isEnabled());

    PressArrow(f, 1);
    EXPECT_FALSE(f.Tree.bLastPressPrev);
    EXPECT_EQ(MenuItems(f), (QStringList{"Dev1", "Dev2", "Dev3"}));
    f.Tree.mnuHistoryPopUp->close();
    f.Tree.mnuHistory[2]->trigger();
    EXPECT_EQ(f.Tree.iCurrentNodeInList, 3);
    EXPECT_EQ(f.Details.TxtName->text(), "Dev3");
    EXPECT_EQ(Ring(f).mid(0, 5), (QStringList{"Dev0", "Dev1", "Dev2", "Dev3", ""}));
}

TEST_F(TreeHistory, TheLaterListFromPositionNineGoesOnAtZero) {
    MainForm& f = Open();
    // Eleven visits end at slot 0 with Dev10, so one step back crosses the seam of the ring to
    // slot 9, and one step forward crosses it again.
    for (int i = 0; i < 11; ++i) Visit(f, {i});
    PressMain(f, 0);
    EXPECT_EQ(f.Tree.iCurrentNodeInList, 9);
    EXPECT_EQ(f.Tree.HistoryList(1), (QStringList{"Dev10"}));
    EXPECT_TRUE(Part(f, 1)->isEnabled()) << "an enabled part always moves";
    PressMain(f, 1);
    EXPECT_EQ(f.Tree.iCurrentNodeInList, 0);
    EXPECT_EQ(f.Tree.SelectedNode(), Dev(f, 10));
}

TEST_F(TreeHistory, ARemovedNodeLeavesTheRingAndTheSelection) {
    MainForm& f = Open();
    Visit(f, {0, 1, 2, 3});
    f.Tree.RemoveNode(Dev(f, 2));
    EXPECT_EQ(Ring(f).mid(0, 4), (QStringList{"Dev0", "Dev1", "Dev3", ""}));
    // Dev3 moves from slot 3 to 2 and the position moves with it, so the node shown stays the
    // same.
    EXPECT_EQ(f.Tree.iCurrentNodeInList, 2);
    EXPECT_EQ(f.Tree.HistoryList(0), (QStringList{"Dev1", "Dev0"}));
    EXPECT_EQ(f.Tree.SelectedNode(), Dev(f, 3));

    // The node shown goes: the position falls back to the nearest older entry.
    f.Tree.RemoveNode(Dev(f, 3));
    EXPECT_FALSE(f.Tree.SelectedNode());
    EXPECT_EQ(f.Tree.iCurrentNodeInList, 1);
    EXPECT_EQ(f.Tree.iEndHistoryListIndex, 1);
    EXPECT_EQ(Ring(f).mid(0, 3), (QStringList{"Dev0", "Dev1", ""}));
    EXPECT_TRUE(Part(f, 0)->isEnabled());
    EXPECT_FALSE(Part(f, 1)->isEnabled());
    // The position was 1 although no node was selected, so the press goes to Dev0 and not to Dev1.
    PressMain(f, 0);
    EXPECT_EQ(f.Tree.SelectedNode(), Dev(f, 0));

    // Gone through another road (the whole tree cleared) all the same.
    f.Tree.OrgTree->clear();
    EXPECT_FALSE(f.Tree.SelectedNode());
    // With no entry left in the ring the position is -1.
    EXPECT_EQ(f.Tree.iCurrentNodeInList, -1);
    EXPECT_FALSE(Part(f, 0)->isEnabled());
}

} // namespace
