// The two tab strips as the user clicks them: the page tabs and the family tabs.
#include <QFrame>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include "MainFormFixture.h"

namespace {

using TabClicks = MainFormFixture;

// The strip counts its tabs from 0 and gCurrentTab counts pages from 1, so a click on tab 2 must
// record page 3 and show it.
TEST_F(TabClicks, APageTabShowsItsPage) {
    Install();
    SetSetting("Setting", "WorkInTalvek", "0");
    MainForm& f = Load(SM_NORMAL);
    f.TabDeviceProp->setEnabled(true);
    // Tab 2 is reached once from its neighbour and once straight from tab 0, so a switch that only
    // worked between adjacent pages would fail here.
    for (const int tab : {1, 2, 0, 2}) {
        SCOPED_TRACE(tab);
        ClickTab(f.TabDeviceProp, tab);
        EXPECT_EQ(f.TabDeviceProp->currentIndex(), tab);
        EXPECT_EQ(gCurrentTab, tab + 1);
        EXPECT_EQ(ShownPage(f), tab + 1);
    }
}

// With bUserPress set the click must be ignored: page 1 stays recorded and shown although the user
// aimed at tab 1, which is page 2.
TEST_F(TabClicks, APageTabDoesNothingWhileCodeChangesControls) {
    Install();
    MainForm& f = Load(SM_NORMAL);
    f.TabDeviceProp->setEnabled(true);
    f.bUserPress = true;
    ClickTab(f.TabDeviceProp, 1);
    EXPECT_EQ(gCurrentTab, 1);
    EXPECT_EQ(ShownPage(f), 1);
}

// One row of the family switch table. A row with saveSucceeds needs device or rootSelected as
// well, because the simulated save writes to the node that only those two create.
struct FamilyClickCase {
    const char* what;
    bool startInTalvek;
    bool readOnly;
    QString tag;               // of the selected device; no device when empty and !rootSelected
    // A device with an empty tag counts as unchanged, so the switch goes through without a
    // question.
    bool device;               // a device node is selected
    bool rootSelected;         // the root is selected instead
    std::optional<int> answer; // the prompt's answer; none: no prompt expected
    bool saveSucceeds;         // the Save button's press clears the tag
    bool switches;
};

// GoogleTest finds this by argument-dependent lookup and names a failing row by its words instead
// of dumping its bytes.
void PrintTo(const FamilyClickCase& c, std::ostream* os) { *os << c.what; }

class FamilyTabClick : public MainFormFixture, public ::testing::WithParamInterface<FamilyClickCase> {};

// Sets up the row's selection, clicks the tab of the other family, then compares the prompt, the
// presses of Save, the family in use and the reload timer with the row.
TEST_P(FamilyTabClick, OffersTheSaveThenSwitches) {
    const FamilyClickCase c = GetParam();
    Install();
    SetSetting("Setting", "WorkInTalvek", c.startInTalvek ? "1" : "0");
    MainForm& f = Load(SM_NORMAL, c.readOnly);
    // The load leaves this timer armed. Stopping it means that an active timer at the end can only
    // come from the switch itself.
    f.TimerStartLoadTimer->stop();
    QTreeWidgetItem* node = nullptr;
    if (c.device) node = AddSelectedDevice(f, u"Spot", c.tag);
    // The device is added with its changed tag first and the root made current afterwards, so a
    // marked device exists but is not the selected one, and no question is expected.
    if (c.rootSelected) {
        node = AddSelectedDevice(f, u"Spot", c.tag);
        f.Tree.OrgTree->setCurrentItem(f.Tree.OrgTree->topLevelItem(0));
    }
    // Counts the presses of Save, since answering Yes must go through the button and not round it.
    QSignalSpy saves(f.SaveButton, &QPushButton::clicked);
    // Save writes for real now: its own boxes follow the question, and a
    // save that fails is a write into a library folder that is not there.
    prompter_.SetDefaultMsgAnswer(qtkit::vbOK);
    // Only the row whose save must fail gets a folder that does not exist. The tag then survives
    // the save, and that must hold back the switch.
    if (c.answer == qtkit::vbYes && !c.saveSucceeds) model::gDirPath = Path("missing").toStdU16String();
    // Stands in for the effect of a successful write by emptying the tag, which is what lets the
    // switch go on after Yes. The node is captured by value because the pointer is a local of this
    // test.
    if (c.saveSucceeds)
        QObject::connect(f.SaveButton, &QPushButton::clicked, [node] { node->setData(0, kNodeTagRole, QString()); });
    if (c.answer) prompter_.AnswerMsg(*c.answer);

    const QString other = c.startInTalvek ? QStringLiteral("Orvalis") : QStringLiteral("Talvek");
    // Looks the other family up by its tab data, so the click does not depend on the order of the
    // two tabs.
    ClickTab(f.TabStripTalvekOrvalis, f.TabStripTalvekOrvalis->tabData(0).toString() == other ? 0 : 1);

    if (c.answer) {
        // At least one and not exactly one: boxes of the save itself may follow the question,
        // which must come first.
        ASSERT_GE(prompter_.Shown().size(), 1u);
        EXPECT_EQ(prompter_.Shown()[0].text, "Save Device Spot ?");
        EXPECT_EQ(prompter_.Shown()[0].title, "Exit Quorbel");
        EXPECT_EQ(prompter_.Shown()[0].buttons(), qtkit::vbYesNoCancel);
    } else {
        EXPECT_TRUE(prompter_.Shown().empty());
    }
    // An empty optional never equals vbYes, so rows without a prompt expect no press at all.
    EXPECT_EQ(saves.count(), c.answer == qtkit::vbYes ? 1 : 0);
    // For example, a start in Talvek with switches set gives false, so Orvalis is expected in all
    // three places checked below.
    const bool nowTalvek = c.switches ? !c.startInTalvek : c.startInTalvek;
    EXPECT_EQ(f.bTalvekOptionCreateType(), nowTalvek);
    EXPECT_EQ(f.iWorkInTalvek, nowTalvek);
    EXPECT_EQ(CurrentTabKey(f.TabStripTalvekOrvalis), nowTalvek ? "Talvek" : "Orvalis");
    // A switch does not load the other library at once; it arms the timer with action 3. A refused
    // switch must leave the timer stopped.
    EXPECT_EQ(f.TimerStartLoadTimer->isActive(), c.switches);
    if (c.switches) {
        EXPECT_EQ(gStartLoadAction, 3);
    }
    // Covers Cancel and the failed save: both must leave the mark "1" on the device, or its
    // changes would no longer be asked about.
    if (node && !c.switches && !c.saveSucceeds) {
        EXPECT_EQ(node->data(0, kNodeTagRole).toString(), c.tag);
    }
    prompter_.SetDefaultMsgAnswer(qtkit::vbNo); // the close at the end asks too
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FamilyTabClick,
    ::testing::Values(FamilyClickCase{"nothing selected", true, false, "", false, false, std::nullopt, false, true},
                      FamilyClickCase{"from Orvalis", false, false, "", false, false, std::nullopt, false, true},
                      FamilyClickCase{"unchanged device", true, false, "", true, false, std::nullopt, false, true},
                      FamilyClickCase{"changed, No", true, false, "1", true, false, qtkit::vbNo, false, true},
                      FamilyClickCase{"new, Yes, saved", true, false, "New", true, false, qtkit::vbYes, true, true},
                      FamilyClickCase{"changed, Yes, save failed", true, false, "1", true, false, qtkit::vbYes, false,
                                      false},
                      FamilyClickCase{"changed, Cancel", false, false, "1", true, false, qtkit::vbCancel, false, false},
                      FamilyClickCase{"read-only", true, true, "1", true, false, std::nullopt, false, true},
                      FamilyClickCase{"root selected", true, false, "1", false, true, std::nullopt, false, true}));

// The device carries a change mark, so a click wrongly treated as a switch would show itself by a
// question or by a running timer.
TEST_F(TabClicks, TheTabOfTheFamilyInUseDoesNothing) {
    Install();
    MainForm& f = Load(SM_NORMAL);
    f.TimerStartLoadTimer->stop();
    AddSelectedDevice(f, u"Spot", "1");
    ClickTab(f.TabStripTalvekOrvalis, f.TabStripTalvekOrvalis->currentIndex());
    EXPECT_TRUE(prompter_.Shown().empty());
    EXPECT_TRUE(f.bTalvekOptionCreateType());
    EXPECT_FALSE(f.TimerStartLoadTimer->isActive());
    prompter_.SetDefaultMsgAnswer(qtkit::vbNo);
}

} // namespace
