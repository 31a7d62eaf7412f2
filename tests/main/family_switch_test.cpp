// The family-dependent controls and the switch of the work family.
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "MainFormFixture.h"

namespace {

using FamilySwitch = MainFormFixture;

// The walk from Talvek to Orvalis and back covers each thing a switch must move together: the
// family flags, the wheel count, the three global folder paths, the current directory, the pages
// and the pending load.
TEST_F(FamilySwitch, TalvekToOrvalisReadsTheFoldersAndArmsTheReload) {
    Install();
    // Removed before the window loads, so that the later check for a missing folder really tests
    // the switch.
    QDir(Path("orvalis-show")).removeRecursively();
    MainForm& f = Load(SM_NORMAL);
    // Loading leaves this timer in an unknown state for the test; once it is stopped, finding it
    // active below can only come from the switch.
    f.TimerStartLoadTimer->stop();
    // A list position and a page that differ from the values expected afterwards (-1 and page 1),
    // so that the reset can be seen.
    f.Tree.iCurrentNodeInList = 2;
    f.ChangeCurrentTab(2, false);

    f.ChangeWorkDeviceType(false);
    EXPECT_TRUE(prompter_.Shown().empty());
    EXPECT_FALSE(f.bTalvekOptionCreateType());
    EXPECT_FALSE(f.iWorkInTalvek);
    EXPECT_EQ(f.ConsoleWheelsNum(), 5);
    EXPECT_EQ(QString::fromStdU16String(gDirPath), Path("orvalis"));
    EXPECT_EQ(QString::fromStdU16String(gWorkDirPath), Path("orvalis-work"));
    EXPECT_EQ(QString::fromStdU16String(gShowDevicePath), Path("orvalis-show"));
    // Both sides are resolved to canonical paths, because the system may report the current
    // directory with symbolic links already followed.
    EXPECT_EQ(QFileInfo(QDir::currentPath()).canonicalFilePath(), QFileInfo(Path("orvalis")).canonicalFilePath());
    EXPECT_FALSE(QFileInfo::exists(Path("orvalis-show"))); // only the load step creates it
    EXPECT_EQ(gCurrentTab, 1);
    EXPECT_EQ(f.TabDeviceProp->count(), 3);
    EXPECT_FALSE(f.Details.ComboFamilyId->isHidden());
    EXPECT_TRUE(f.Details.Flag1->isHidden());
    EXPECT_EQ(gStartLoadAction, 3);
    EXPECT_TRUE(f.TimerStartLoadTimer->isActive());
    EXPECT_EQ(f.Tree.iCurrentNodeInList, -1);
    EXPECT_FALSE(f.Tree.vbuButtonPrev[0]->isEnabled());
    EXPECT_FALSE(f.Tree.vbuButtonPrev[1]->isEnabled());

    // The way back must undo the page count as well: the third page goes, and the show folder
    // becomes the Talvek folder itself instead of a separate one.
    f.ChangeWorkDeviceType(true);
    EXPECT_TRUE(f.bTalvekOptionCreateType());
    EXPECT_EQ(f.ConsoleWheelsNum(), 3);
    EXPECT_EQ(QString::fromStdU16String(gShowDevicePath), Path("talvek"));
    EXPECT_EQ(f.TabDeviceProp->count(), 2);
}

TEST_F(FamilySwitch, ToTheFamilyInForceOnlyRecordsTheRequest) {
    Install();
    MainForm& f = Load(SM_NORMAL);
    f.TimerStartLoadTimer->stop();
    // A marker instead of a real folder. If the call read the folder settings again, it would
    // overwrite this text.
    gDirPath = u"kept";
    f.ChangeWorkDeviceType(true);
    EXPECT_TRUE(f.iWorkInTalvek);
    EXPECT_EQ(gDirPath, u"kept");
    EXPECT_FALSE(f.TimerStartLoadTimer->isActive());
    // A real switch sets this to 3, as the test above shows, so 1 means that no reload was
    // requested.
    EXPECT_EQ(gStartLoadAction, 1);
}

TEST_F(FamilySwitch, ToAFamilyWithoutFolderSettingsKeepsTheWindowAndStoresNothing) {
    Install();
    SetSetting("DevicePath", "OrvalisWorkDirPath", QString());
    SetSetting("Setting", "WorkInTalvek", "1");
    MainForm& f = Load(SM_NORMAL);
    f.TimerStartLoadTimer->stop();

    // Queued before the click, because the message box is answered while the click is still being
    // handled.
    prompter_.AnswerMsg(qtkit::vbOK);
    ClickTab(f.TabStripTalvekOrvalis, 1);

    EXPECT_EQ(prompter_.MessageTexts(), std::vector<QString>{kMissingSettings});
    EXPECT_TRUE(f.IsFormLoaded());
    // After the refusal the create option, the requested family, the wheel count, the tab strip
    // and the folders must all still say Talvek. A switch that stopped halfway would leave them
    // disagreeing.
    EXPECT_TRUE(f.bTalvekOptionCreateType());
    EXPECT_TRUE(f.iWorkInTalvek);
    EXPECT_EQ(f.ConsoleWheelsNum(), 3);
    EXPECT_EQ(CurrentTabKey(f.TabStripTalvekOrvalis), "Talvek");
    EXPECT_EQ(QString::fromStdU16String(gDirPath), Path("talvek"));
    EXPECT_EQ(QString::fromStdU16String(gWorkDirPath), Path("talvek"));
    EXPECT_EQ(f.TabDeviceProp->count(), 2);
    EXPECT_FALSE(f.TimerStartLoadTimer->isActive());
    EXPECT_EQ(Setting("Setting", "WorkInTalvek"), "1");
    EXPECT_EQ(Setting("DevicePath", "path"), "<none>");

    // The next start still opens, in Talvek.
    f.UnloadForm();
    // The first window is destroyed before the next is loaded, so the second cannot take its
    // family from the fields of the first.
    form_.reset();
    MainForm& again = Load(SM_NORMAL);
    EXPECT_TRUE(again.IsFormLoaded());
    EXPECT_TRUE(again.bTalvekOptionCreateType());
}

// One row of the button table: the start mode and the read-only flag go in, and the four remaining
// flags are the enabled states expected after the call.
struct OrvalisButtonsCase {
    std::int32_t mode;
    bool readOnly;
    bool saveAs, deleteButton, saveToLib, importToLib;
};

// GoogleTest finds this through the namespace of its argument, so it must stay beside the struct.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const OrvalisButtonsCase& c, std::ostream* os) {
    *os << "mode " << c.mode << (c.readOnly ? ", read-only" : "");
}

class EnableOrvalis : public MainFormFixture, public ::testing::WithParamInterface<OrvalisButtonsCase> {};

TEST_P(EnableOrvalis, ButtonsByStartMode) {
    const OrvalisButtonsCase c = GetParam();
    Install();
    MainForm& f = Load(SM_NORMAL); // Talvek: both library buttons off
    // Set after loading, so that every row starts from the same normal window and the mode acts
    // through the call under test alone.
    gLoadMode = c.mode;
    gLibraryReadOnly = c.readOnly;
    // Both start enabled, so a false in the table proves that the call switched the button off.
    f.SaveAsButton->setEnabled(true);
    f.DeleteButton->setEnabled(true);

    f.EnableOrvalisControls(true);
    EXPECT_EQ(f.SaveAsButton->isEnabled(), c.saveAs);
    EXPECT_EQ(f.DeleteButton->isEnabled(), c.deleteButton);
    EXPECT_EQ(f.SaveToLibButton->isEnabled(), c.saveToLib);
    EXPECT_EQ(f.ImportToLibButton->isEnabled(), c.importToLib);
    EXPECT_FALSE(f.Details.ComboFamilyId->isHidden());
    EXPECT_FALSE(f.Details.Label4[3]->isHidden());
    EXPECT_TRUE(f.Details.Flag1->isHidden());
}

// The two library buttons are opposites in each row: normal mode offers the import, the other
// modes offer saving to the library. In show mode the read-only flag decides Save As, which is on
// for a writable library and off for a read-only one.
INSTANTIATE_TEST_SUITE_P(ByMode, EnableOrvalis,
                         ::testing::Values(OrvalisButtonsCase{SM_NORMAL, true, true, true, false, true},
                                           OrvalisButtonsCase{SM_SHOW_DEVICE, false, true, false, true, false},
                                           OrvalisButtonsCase{SM_SHOW_DEVICE, true, false, false, true, false},
                                           OrvalisButtonsCase{SM_NEW_DEVICE, true, false, false, true, false}));

TEST_F(FamilySwitch, EnableOrvalisControlsTabsAndPage) {
    Install();
    MainForm& f = Load(SM_NORMAL);
    f.ChangeCurrentTab(2, false);

    f.EnableOrvalisControls(true);
    // The repeated call must not add the wheel page again; the count stays at 3 instead of growing
    // to 4.
    f.EnableOrvalisControls(true);
    ASSERT_EQ(f.TabDeviceProp->count(), 3);
    EXPECT_EQ(f.TabDeviceProp->tabText(2), "Wheel Assignments");
    EXPECT_EQ(gCurrentTab, 1);
    EXPECT_FALSE(f.Details.FrameDeviceDetails->isHidden());

    // Normal mode leaves this button off for Orvalis, so it is switched on by hand to make the
    // check after the next call mean something.
    f.SaveToLibButton->setEnabled(true);
    f.EnableOrvalisControls(false);
    EXPECT_EQ(f.TabDeviceProp->count(), 2);
    EXPECT_FALSE(f.SaveToLibButton->isEnabled());
    EXPECT_FALSE(f.ImportToLibButton->isEnabled());
    EXPECT_TRUE(f.Details.ComboFamilyId->isHidden());
    EXPECT_FALSE(f.Details.Flag1->isHidden());
}

} // namespace
