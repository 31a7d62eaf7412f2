// The page switch between the three pages of the window.
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTableWidget>

#include "MainFormFixture.h"

namespace {

using PageSwitch = MainFormFixture;

// Each step gives the page asked for and the page that must then be visible; the two differ only
// for a number that has no page.
TEST_F(PageSwitch, ShowsOnePageAndRecordsIt) {
    Install();
    MainForm& f = Load(SM_NEW_DEVICE);
    struct Step {
        int page;
        int shown;
    };
    // Page 7 does not exist: the number is still recorded in gCurrentTab, but page 3 from the step
    // before stays in view. The last step shows that a valid page works again afterwards.
    for (const Step s : {Step{2, 2}, Step{3, 3}, Step{1, 1}, Step{3, 3}, Step{7, 3}, Step{1, 1}}) {
        SCOPED_TRACE(s.page);
        f.ChangeCurrentTab(s.page, false);
        EXPECT_EQ(gCurrentTab, s.page);
        EXPECT_EQ(ShownPage(f), s.shown);
    }
}

TEST_F(PageSwitch, ParameterPageMakesTheFirstCellCurrent) {
    Install();
    MainForm& f = Load(SM_NORMAL);
    // A cell away from the corner, so that the move to row 0, column 0 can be told from a cell
    // that was there already.
    f.Params.CfgGrid->setCurrentCell(3, 4);
    f.ChangeCurrentTab(2, false);
    EXPECT_EQ(f.Params.CfgGrid->currentRow(), 0);
    EXPECT_EQ(f.Params.CfgGrid->currentColumn(), 0);
}

// A second call for the current page must return without touching the grid, or the user's cell
// would jump back to the first one.
TEST_F(PageSwitch, ThePageShownIsNotSwitchedAgain) {
    Install();
    MainForm& f = Load(SM_NORMAL);
    f.ChangeCurrentTab(2, false);
    f.Params.CfgGrid->setCurrentCell(3, 4);
    // Made visible by hand, so the check after leaving the page shows that the switch hides the
    // open combo.
    f.Params.ParCombo->setVisible(true);
    f.ChangeCurrentTab(2, false);
    EXPECT_EQ(f.Params.CfgGrid->currentRow(), 3);
    f.ChangeCurrentTab(1, false);
    EXPECT_TRUE(f.Params.ParCombo->isHidden());
}

TEST_F(PageSwitch, DontRefreshSelectsTheFirstTabUnderTheGuard) {
    Install();
    MainForm& f = Load(SM_NORMAL);
    f.ChangeCurrentTab(2, false);
    // Moves the strip off its first tab. Without this, selecting tab 0 later would change nothing
    // and currentChanged would not be emitted.
    f.TabDeviceProp->setCurrentIndex(1);
    bool guardSeen = false;
    // The slot runs inside the index change, the only moment at which the guard can be seen set;
    // after the call it must be down again.
    QObject::connect(f.TabDeviceProp, &QTabBar::currentChanged, [&] { guardSeen = f.bUserPress; });

    f.ChangeCurrentTab(1, true);
    EXPECT_EQ(f.TabDeviceProp->currentIndex(), 0);
    EXPECT_TRUE(guardSeen);
    EXPECT_FALSE(f.bUserPress);
    EXPECT_EQ(ShownPage(f), 1);

    // Without bDontRefresh the strip keeps its tab.
    f.ChangeCurrentTab(2, false);
    f.TabDeviceProp->setCurrentIndex(1);
    f.ChangeCurrentTab(1, false);
    EXPECT_EQ(f.TabDeviceProp->currentIndex(), 1);
}

} // namespace

namespace {

using PageSwitchWithoutControl = MainFormFixture;

TEST_F(PageSwitchWithoutControl, TheParameterPageWantsAnId) {
    Install();
    MainForm& f = Load(SM_NORMAL);
    f.Details.TxtId->clear();
    // An empty ID and the text "0" are both refused, each with its own message, and page 1 stays
    // current.
    for (const QString& id : {QString(), QStringLiteral("0")}) {
        f.Details.TxtId->setText(id);
        prompter_.AnswerMsg(qtkit::vbOK);
        f.Tab2_Click();
        EXPECT_EQ(gCurrentTab, 1) << id.toStdString();
    }
    EXPECT_EQ(prompter_.MessageTexts(), (std::vector<QString>{"Please enter Id !", "Please enter Id !"}));
    EXPECT_EQ(prompter_.Shown()[0].title, "Error");

    f.Details.TxtId->setText(QStringLiteral("12"));
    f.Tab2_Click();
    EXPECT_EQ(gCurrentTab, 2);
    f.Tab1_Click();
    EXPECT_EQ(gCurrentTab, 1);

    // The strip's selection applied, unless code is changing controls.
    f.bUserPress = true;
    // Selecting the tab in code does not turn the page here, because the guard is up.
    // ApplySelectedDeviceTab turns index 1 into page 2 only once the guard is down.
    f.TabDeviceProp->setCurrentIndex(1);
    f.ApplySelectedDeviceTab();
    EXPECT_EQ(gCurrentTab, 1);
    f.bUserPress = false;
    f.ApplySelectedDeviceTab();
    EXPECT_EQ(gCurrentTab, 2);
}

} // namespace
