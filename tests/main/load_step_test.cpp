// The load step: work family and folders by start mode, missing settings,
// the show folder, the read-only buttons, the layout for the family.
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "MainFormFixture.h"

namespace {

// Starts the main window with chosen settings, start mode and read-only flag, then checks what the
// load step leaves behind. Two tables of cases drive the parameterized tests, one for the work
// family and its folders and one for the buttons; single tests cover missing or bad settings, the
// show folder, the static texts and the geometry. Settings and the answers to expected messages
// have to be in place before Load, because the step reads and asks while it runs.
struct ModeCase {
    std::int32_t mode;
    const char* workInTalvek; // nullptr: not stored
    bool talvek;
    const char* storedAtClose;
};

// A null text is printed as absent, since a null character pointer must not be sent to a stream.
void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << "mode " << c.mode << ", WorkInTalvek " << (c.workInTalvek ? c.workInTalvek : "absent");
}

class LoadStepModes : public MainFormFixture, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(LoadStepModes, WorkFamilyFoldersAndLayout) {
    const ModeCase c = GetParam();
    Install();
    // An absent setting is a case of its own, so nothing is written for it.
    if (c.workInTalvek) SetSetting("Setting", "WorkInTalvek", QString::fromLatin1(c.workInTalvek));

    MainForm& f = Load(c.mode);
    ASSERT_TRUE(f.IsFormLoaded());
    EXPECT_TRUE(prompter_.Shown().empty());

    EXPECT_EQ(f.bTalvekOptionCreateType(), c.talvek);
    EXPECT_EQ(f.iWorkInTalvek, c.talvek);
    EXPECT_EQ(f.ConsoleWheelsNum(), c.talvek ? 3 : 5);
    const QString dir = Path(c.talvek ? "talvek" : "orvalis");
    EXPECT_EQ(QString::fromStdU16String(gDirPath), dir);
    // Talvek uses one folder for all three paths, while Orvalis has a separate one for each.
    EXPECT_EQ(QString::fromStdU16String(gWorkDirPath), c.talvek ? dir : Path("orvalis-work"));
    EXPECT_EQ(QString::fromStdU16String(gShowDevicePath), c.talvek ? dir : Path("orvalis-show"));
    // Both sides are made canonical because the system may report the current folder with its
    // symbolic links resolved.
    EXPECT_EQ(QFileInfo(QDir::currentPath()).canonicalFilePath(), QFileInfo(dir).canonicalFilePath());

    const bool otherModes = c.mode != SM_NORMAL;
    // Only the normal mode offers both families; the show and new-device modes are left with
    // Orvalis.
    EXPECT_EQ(TabKeys(f.TabStripTalvekOrvalis),
              otherModes ? QStringList{"Orvalis"} : (QStringList{"Talvek", "Orvalis"}));
    EXPECT_EQ(CurrentTabKey(f.TabStripTalvekOrvalis), c.talvek ? "Talvek" : "Orvalis");
    // The third tab is the wheels page, which Talvek does not have.
    EXPECT_EQ(f.TabDeviceProp->count(), c.talvek ? 2 : 3);
    EXPECT_EQ(f.TabDeviceProp->currentIndex(), 0);
    EXPECT_FALSE(f.TabDeviceProp->isEnabled());
    // isHidden reads the widget's own flag, so the answer does not depend on whether its page is
    // showing.
    EXPECT_EQ(f.Details.ComboFamilyId->isHidden(), c.talvek);
    EXPECT_EQ(f.Details.Label4[3]->isHidden(), c.talvek);
    EXPECT_EQ(f.Details.Flag1->isHidden(), !c.talvek);
    // The two library buttons exclude each other and both stay off for Talvek. In an Orvalis
    // start, the normal mode enables the import and the other modes enable the save.
    EXPECT_EQ(f.SaveToLibButton->isEnabled(), !c.talvek && otherModes);
    EXPECT_EQ(f.ImportToLibButton->isEnabled(), !c.talvek && !otherModes);
    if (otherModes) {
        EXPECT_FALSE(f.DeleteButton->isEnabled());
    }

    // The steps after the family list ran: grid laid out, cool bar sized.
    EXPECT_EQ(f.Params.CfgGrid->rowCount(), c.talvek ? 16 : 44);
    EXPECT_EQ(f.CoolBar1->height(), 40);
    EXPECT_EQ(f.Params.ListParam->count(), kParamTypeCount);
    EXPECT_EQ(f.Params.ListParam->item(2)->text(), QString::fromStdU16String(gParamTypeNames[2]));
    ASSERT_EQ(f.Tree.OrgTree->topLevelItemCount(), 1);
    EXPECT_EQ(f.Tree.OrgTree->topLevelItem(0)->text(0), "Devices");
    EXPECT_EQ(f.Tree.OrgTree->topLevelItem(0)->data(0, kNodeKeyRole).toString(), "f");
    EXPECT_FALSE(f.Tree.vbuButtonPrev[0]->isEnabled());
    EXPECT_FALSE(f.Tree.vbuButtonPrev[1]->isEnabled());

    // The unload step writes the settings, so they can be read back only after it.
    f.UnloadForm();
    // The text is normalized on the way: a start with 1 or -1 stores True, one with 0 stores
    // False.
    EXPECT_EQ(Setting("Setting", "WorkInTalvek"), c.storedAtClose);
    EXPECT_EQ(Setting("DevicePath", "path"), dir);
}

// An absent setting counts as Talvek, and so does -1. The last two cases hold a true value, yet
// their modes start in Orvalis and store False at close.
INSTANTIATE_TEST_SUITE_P(
    ByModeAndSetting, LoadStepModes,
    ::testing::Values(ModeCase{SM_NORMAL, nullptr, true, "True"}, ModeCase{SM_NORMAL, "1", true, "True"},
                      ModeCase{SM_NORMAL, "True", true, "True"}, ModeCase{SM_NORMAL, "false", false, "False"},
                      ModeCase{SM_NORMAL, "0", false, "False"}, ModeCase{SM_NORMAL, "-1", true, "True"},
                      ModeCase{SM_SHOW_DEVICE, "True", false, "False"}, ModeCase{SM_NEW_DEVICE, "1", false, "False"}));

using LoadStep = MainFormFixture;

// Install is not called, so there are no settings at all. The window object survives the failed
// start, which lets the test look at it afterwards.
TEST_F(LoadStep, FirstStartWithoutSettingsShowsTheMessageAndCloses) {
    prompter_.AnswerMsg(qtkit::vbOK);
    MainForm& f = Load(SM_NORMAL);
    EXPECT_FALSE(f.IsFormLoaded());
    EXPECT_FALSE(f.isVisible());
    ASSERT_EQ(prompter_.Shown().size(), 1u);
    EXPECT_EQ(prompter_.Shown()[0].text, kMissingSettings);
    EXPECT_EQ(prompter_.Shown()[0].buttons(), qtkit::vbOKOnly);
    EXPECT_EQ(prompter_.Shown()[0].title, qtkit::DefaultTitle());
    // The unload step ran: settings written, the tables erased, no load follows.
    EXPECT_EQ(Setting("Setting", "WorkInTalvek"), "True");
    EXPECT_FALSE(gDevices.IsAllocated());
    EXPECT_FALSE(f.TimerStartLoadTimer->isActive());
    // The grid was never laid out.
    EXPECT_EQ(f.Params.CfgGrid->rowCount(), 0);
}

TEST_F(LoadStep, EachEmptyOrvalisFolderSettingStopsTheStart) {
    for (const char* key : {"OrvalisDirPath", "OrvalisWorkDirPath", "OrvalisShowDevicePath"}) {
        SCOPED_TRACE(key);
        Install();
        // Orvalis, because the three folders matter only to that family.
        SetSetting("Setting", "WorkInTalvek", "False");
        // Removed so that the check below can show that the start ended before the folder was
        // created.
        QDir(Path("orvalis-show")).removeRecursively();
        SetSetting("DevicePath", key, QString());
        prompter_.Clear();
        prompter_.AnswerMsg(qtkit::vbOK);
        MainForm& f = Load(SM_NORMAL);
        EXPECT_FALSE(f.IsFormLoaded());
        EXPECT_EQ(prompter_.MessageTexts(), std::vector<QString>{kMissingSettings});
        EXPECT_FALSE(QFileInfo::exists(Path("orvalis-show")));
        // The window of this round has to be gone before the next round loads another.
        form_.reset();
    }
}

TEST_F(LoadStep, MissingOrvalisShowFolderIsCreated) {
    Install();
    QDir(Path("orvalis-show")).removeRecursively();
    // The show mode works in Orvalis whatever the setting says, so the show folder is needed.
    MainForm& f = Load(SM_SHOW_DEVICE);
    EXPECT_TRUE(f.IsFormLoaded());
    EXPECT_TRUE(QFileInfo(Path("orvalis-show")).isDir());
    EXPECT_TRUE(prompter_.Shown().empty());
}

TEST_F(LoadStep, ShowFolderThatCannotBeCreatedEndsTheLoadStepWithAReport) {
    Install();
    // The parents no and such do not exist either, and the load step does not create them.
    SetSetting("DevicePath", "OrvalisShowDevicePath", Path("no/such/show"));
    prompter_.AnswerMsg(qtkit::vbOK);
    MainForm& f = Load(SM_NEW_DEVICE);
    ASSERT_EQ(prompter_.Shown().size(), 1u);
    EXPECT_EQ(prompter_.Shown()[0].title, "Quorbel Error");
    EXPECT_TRUE(prompter_.Shown()[0].text.contains("Error at Form Load"));
    // Unlike a start without settings, this failure leaves the form marked as loaded; only the
    // steps after the failed one are missing, as the empty grid shows.
    EXPECT_TRUE(f.IsFormLoaded());
    EXPECT_EQ(f.Params.CfgGrid->rowCount(), 0); // later steps undone
}

// One start and the enabled state it should give to four buttons. Save is not among them because
// it stays enabled in each case.
struct ReadOnlyCase {
    std::int32_t mode;
    bool readOnly;
    bool saveAs, newButton, deleteButton, directory;
};

void PrintTo(const ReadOnlyCase& c, std::ostream* os) { *os << "mode " << c.mode << (c.readOnly ? ", read-only" : ""); }

class LoadStepReadOnly : public MainFormFixture, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(LoadStepReadOnly, Buttons) {
    const ReadOnlyCase c = GetParam();
    Install();
    MainForm& f = Load(c.mode, c.readOnly);
    EXPECT_EQ(f.SaveAsButton->isEnabled(), c.saveAs);
    EXPECT_EQ(f.NewButton->isEnabled(), c.newButton);
    EXPECT_EQ(f.DeleteButton->isEnabled(), c.deleteButton);
    EXPECT_EQ(f.DirectoryButton->isEnabled(), c.directory);
    EXPECT_TRUE(f.SaveButton->isEnabled());
}

// Read-only disables all four buttons in the normal and show modes. Delete needs the normal mode
// as well, so it is on in the first case alone.
INSTANTIATE_TEST_SUITE_P(ByMode, LoadStepReadOnly,
                         ::testing::Values(ReadOnlyCase{SM_NORMAL, false, true, true, true, true},
                                           ReadOnlyCase{SM_NORMAL, true, false, false, false, false},
                                           ReadOnlyCase{SM_SHOW_DEVICE, false, true, true, false, true},
                                           ReadOnlyCase{SM_SHOW_DEVICE, true, false, false, false, false},
                                           // the new-device mode keeps the flag of the initialisation
                                           ReadOnlyCase{SM_NEW_DEVICE, true, true, true, false, true}));

// A text that is neither a number nor a truth value gives one message and then the same family as
// an absent setting. The start goes on, in contrast to an empty folder setting.
TEST_F(LoadStep, UnreadableWorkFamilyTextIsReportedOnceAndTalvekUsed) {
    Install();
    SetSetting("Setting", "WorkInTalvek", "maybe");
    prompter_.AnswerMsg(qtkit::vbOK);
    MainForm& f = Load(SM_NORMAL);
    EXPECT_EQ(prompter_.MessageTexts(), std::vector<QString>{"Illegal value in fields!"});
    EXPECT_TRUE(f.bTalvekOptionCreateType());
    EXPECT_EQ(QString::fromStdU16String(gDirPath), Path("talvek"));
    // The rest of the step ran.
    EXPECT_EQ(f.Details.ComboFamilyId->count(), 2);
    EXPECT_EQ(f.Params.CfgGrid->rowCount(), 16);
}

TEST_F(LoadStep, InitialisationAndStaticTexts) {
    Install();
    MainForm& f = Load(SM_NORMAL);
    EXPECT_EQ(f.windowTitle(), "Lumivane  -  Quorbel");
    EXPECT_TRUE(QRegularExpression("^Version \\d+\\.\\d+\\.\\d+$").match(f.Details.lblVersion->text()).hasMatch())
        << f.Details.lblVersion->text().toStdString();
    // The version label is aligned with the left edge of the product name.
    EXPECT_EQ(f.Details.lblVersion->x(), f.Details.lblProductName->x());
    EXPECT_FALSE(f.Params.PastePar->isEnabled());
    // Only the last part of the path is compared, since the folder depends on where the program
    // runs.
    EXPECT_EQ(f.HelpFile.section('/', -1), "Quorbel.chm");
    // No node of the list is selected yet.
    EXPECT_EQ(f.Tree.iCurrentNodeInList, -1);
    // Counts from 1, while the tab widget's own index for the same page is 0.
    EXPECT_EQ(gCurrentTab, 1);
    EXPECT_TRUE(gComboClickOn);
    EXPECT_EQ(gStartLoadAction, 1);
    // The device list is not loaded by this step. It leaves a timer running with an interval of
    // 1000 ms, and until that fires the table stays empty, with an upper bound of 0.
    EXPECT_TRUE(f.TimerStartLoadTimer->isActive());
    EXPECT_EQ(f.TimerStartLoadTimer->interval(), 1000);
    EXPECT_EQ(gDevices.UBound(), 0);
    // Of the three pages only the details are shown at first.
    EXPECT_FALSE(f.Details.FrameDeviceDetails->isHidden());
    EXPECT_TRUE(f.Params.PictureParametrsSetUp->isHidden());
    EXPECT_TRUE(f.Wheels.PictureWheelAssign->isHidden());
    EXPECT_EQ(f.StatusBar1Panels[0]->text(), "Device :");
    EXPECT_EQ(f.StatusBar1Panels[3]->text(), "Control Status :");
    // Our own pictures: the palette, the tree root, the image lists.
    EXPECT_FALSE(f.Params.ListParam->item(68)->icon().isNull());
    EXPECT_FALSE(f.Tree.OrgTree->topLevelItem(0)->icon(0).isNull());
    EXPECT_EQ(f.Tree.ImageList1.Count(), 5);
    EXPECT_TRUE(f.ParamIcons.HasKey("Control"));
    EXPECT_FALSE(f.Params.PictureHideForControl->pixmap().isNull());
}

TEST_F(LoadStep, TalvekGridNumbersOffsetsOneToFortyEight) {
    Install();
    MainForm& f = Load(SM_NORMAL);
    ASSERT_EQ(f.Params.CfgGrid->rowCount(), 16);
    EXPECT_EQ(f.Params.CfgGrid->item(1, 0)->text(), "1");
    // Row 3 is the second label row, so column 1 carries 6 + 2 = 8.
    EXPECT_EQ(f.Params.CfgGrid->item(3, 1)->text(), "8");
    EXPECT_EQ(f.Params.CfgGrid->item(15, 5)->text(), "48");
    // Fixed pixel values, where the layout test converts from twips: 540 twips give 36 and 240
    // give 16.
    EXPECT_EQ(f.Params.CfgGrid->rowHeight(0), 36);
    EXPECT_EQ(f.Params.CfgGrid->rowHeight(1), 16);
    EXPECT_EQ(f.Params.CfgGrid->columnWidth(0), 74);
    EXPECT_EQ(f.Params.ExtGrid->item(1, 0)->text(), "Extern");
}

TEST_F(LoadStep, OrvalisGridEndsWithFourUnnumberedCells) {
    Install();
    // The new-device mode gives the Orvalis grid without a family setting.
    MainForm& f = Load(SM_NEW_DEVICE);
    ASSERT_EQ(f.Params.CfgGrid->rowCount(), 44);
    EXPECT_EQ(f.Params.CfgGrid->item(43, 0)->text(), "127");
    EXPECT_EQ(f.Params.CfgGrid->item(43, 1)->text(), "128");
    EXPECT_EQ(f.Params.CfgGrid->item(43, 2)->text(), "");
}

TEST_F(LoadStep, TheTreeAndThePagesLieInsideTheirStrips) {
    Install();
    MainForm& f = Load(SM_NORMAL);
    const QRect strip = f.TabStripTalvekOrvalisPanel->geometry();
    // The tree keeps 8 pixels free at the left, right and top and 32 at the bottom, which is why
    // the height shrinks by 40.
    EXPECT_EQ(f.Tree.OrgTree->geometry(), QRect(strip.x() + 8, strip.y() + 8, strip.width() - 16, strip.height() - 40));
    const QRect pages = f.TabDevicePropPanel->geometry();
    // QRect::right() is x + width - 1, so 1 is added to reach the real edge; the remaining 4 are
    // the gap between the strips.
    EXPECT_EQ(pages.x(), strip.right() + 1 + 4);
    // The same correction at the other side, with 12 pixels left to the edge of the window.
    EXPECT_EQ(pages.right() + 1, f.width() - 12);
    // The casts give both pointers one type, without which the braced list could not be deduced.
    // Each page keeps 24 pixels free above and 8 on the other sides, so its height is 32 less than
    // the strip's.
    for (QWidget* page :
         {static_cast<QWidget*>(f.Details.FrameDeviceDetails), static_cast<QWidget*>(f.Wheels.PictureWheelAssign)})
        EXPECT_EQ(page->geometry(), QRect(pages.x() + 8, pages.y() + 24, pages.width() - 16, pages.height() - 32));
}

} // namespace
