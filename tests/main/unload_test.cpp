// Closing the window: the settings written, the save prompt, the tables erased.
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "MainFormFixture.h"

namespace {

// A window with one hand-made device is closed, and the tests check the question asked, the
// settings stored, the saves made and whether the global tables were erased. WithDevice loads the
// window and stops its timer before adding the device, so the library load cannot run over that
// node. Answers are queued before the close because the question opens inside it. Whether it is
// asked depends on the selected node, its tag and the read-only state together.
class Unload : public MainFormFixture {
protected:
    // A loaded window showing device "Spot" under the root, tagged as given.
    MainForm& WithDevice(const QString& tag, bool readOnly = false) {
        Install();
        MainForm& f = Load(SM_NORMAL, readOnly);
        f.TimerStartLoadTimer->stop();
        AddSelectedDevice(f, u"Spot", tag);
        QObject::connect(f.SaveButton, &QPushButton::clicked, [this] { ++saveClicks_; });
        gIconPath = u"/icons/";
        return f;
    }
    int saveClicks_ = 0;
};

// Yes saves and closes, No closes without saving, and Cancel does neither.
struct AnswerCase {
    int answer;
    bool closes;
    int saves;
};

// GoogleTest finds this overload by the argument's namespace and uses it to name the case in its
// output, in place of a dump of bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << "answer " << c.answer; }

class UnloadPrompt : public Unload, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(UnloadPrompt, ThreeAnswers) {
    const AnswerCase c = GetParam();
    MainForm& f = WithDevice("1");
    // The queued answer goes to the first box, the save question; boxes after it get the default
    // set below.
    prompter_.AnswerMsg(c.answer);
    // A Yes saves for real: the save's own boxes follow the question.
    prompter_.SetDefaultMsgAnswer(qtkit::vbOK);

    f.close();
    // At least one box and not exactly one, since after a Yes the save may show more.
    ASSERT_GE(prompter_.Shown().size(), 1u);
    EXPECT_EQ(prompter_.Shown()[0].text, "Save Device Spot ?");
    EXPECT_EQ(prompter_.Shown()[0].title, "Exit Quorbel");
    EXPECT_EQ(prompter_.Shown()[0].buttons(), qtkit::vbYesNoCancel);
    EXPECT_EQ(f.IsFormLoaded(), !c.closes);
    EXPECT_EQ(saveClicks_, c.saves);
    // The settings are written before the question, whatever the answer.
    EXPECT_EQ(Setting("DevicePath", "path"), Path("talvek"));
    EXPECT_EQ(Setting("Path", "IconPath"), "/icons/");
    EXPECT_EQ(Setting("Setting", "WorkInTalvek"), "True");
    if (c.closes) {
        EXPECT_FALSE(gDevices.IsAllocated());
        EXPECT_FALSE(gFileNames.IsSized());
        EXPECT_FALSE(gGridBlocks.IsSized());
        EXPECT_TRUE(gParamTypes[0].Name.IsEmpty());
    } else {
        EXPECT_EQ(gDevices.UBound(), 1);
        EXPECT_EQ(f.Tree.OrgTree->currentItem()->text(0), "Spot");
        // The device is still tagged as changed after a Cancel; clearing the tag leaves a later
        // close of this window nothing to ask.
        f.Tree.OrgTree->currentItem()->setData(0, kNodeTagRole, QString());
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, UnloadPrompt,
                         ::testing::Values(AnswerCase{qtkit::vbYes, true, 1}, AnswerCase{qtkit::vbNo, true, 0},
                                           AnswerCase{qtkit::vbCancel, false, 0}));

TEST_F(Unload, NewDeviceIsOfferedToo) {
    MainForm& f = WithDevice("New");
    prompter_.AnswerMsg(qtkit::vbNo);
    // UnloadForm is called directly here and asks just as close() does.
    f.UnloadForm();
    EXPECT_EQ(prompter_.Shown().size(), 1u);
    EXPECT_FALSE(f.IsFormLoaded());
}

TEST_F(Unload, NothingIsAskedForAnUnchangedDeviceTheRootOrAReadOnlyLibrary) {
    struct Case {
        const char* title;
        QString tag;
        bool readOnly;
        bool rootSelected;
    };
    // Each case differs from one that asks in a single condition: no tag, a read-only library, or
    // the root selected in place of the tagged device.
    for (const Case& c :
         {Case{"unchanged", "", false, false}, Case{"read-only", "1", true, false}, Case{"root", "1", false, true}}) {
        SCOPED_TRACE(c.title);
        MainForm& f = WithDevice(c.tag, c.readOnly);
        if (c.rootSelected) f.Tree.OrgTree->setCurrentItem(f.Tree.OrgTree->topLevelItem(0));
        f.close();
        EXPECT_TRUE(prompter_.Shown().empty());
        EXPECT_FALSE(f.IsFormLoaded());
        form_.reset();
    }
}

TEST_F(Unload, OrvalisIsStoredAsFalse) {
    Install();
    SetSetting("Setting", "WorkInTalvek", "0");
    MainForm& f = Load(SM_NORMAL);
    f.UnloadForm();
    // The setting went in as 0 and comes back in the written form False.
    EXPECT_EQ(Setting("Setting", "WorkInTalvek"), "False");
    EXPECT_EQ(Setting("DevicePath", "path"), Path("orvalis"));
    // Load leaves the timer armed and no tick is awaited here, so closing has to stop it.
    EXPECT_FALSE(f.TimerStartLoadTimer->isActive());
}

} // namespace
