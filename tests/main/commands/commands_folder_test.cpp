// The library-folder command, as a person uses it: the folder browser, the
// save offer, the setting, and the tree read again from the new folder.
#include <QDir>
#include <QTimer>
#include <QToolButton>

#include "commands/CommandsFixture.h"

namespace {

// Presses the folder button with a scripted answer and follows the change through its two stages.
// The command itself updates the paths, the setting and the current directory and starts a timer;
// the tree is read again when that timer's action runs. The tests call RunTimer in place of the
// tick, which lets them inspect the state in between. Refused answers, an accepted folder in
// either family, and the offer to save a changed device are covered in turn.
class FolderTest : public CommandsFixture {
protected:
    // Can be called repeatedly: mkpath succeeds on an existing folder, so each call gives the same
    // path and leaves the contents alone.
    QString Other() {
        const QString folder = Path("other");
        QDir().mkpath(folder);
        return folder;
    }
};

TEST_F(FolderTest, CancelTheSameFolderOrNoFolderChangeNothing) {
    MainForm& f = Open(false, {{QStringLiteral("Spot"), 5, 3}});
    ClickNode(f, QStringLiteral("Spot"));
    const std::u16string dir = gDirPath;
    const QString cwd = QDir::currentPath();
    // A null string stands for a cancelled dialog, the second answer is the folder already in use,
    // and the third is a path that was never created.
    for (const QString& answer : {QString(), QString::fromStdU16String(dir), Path("missing")}) {
        prompter_.AnswerFolder(answer);
        Click(f.DirectoryButton);
        EXPECT_EQ(gDirPath, dir);
        EXPECT_FALSE(f.TimerStartLoadTimer->isActive()) << "no reload";
        // The single click on Spot put one entry in the history, at index 0. An accepted folder
        // would set this to -1.
        EXPECT_EQ(f.Tree.iCurrentNodeInList, 0) << "the history is kept";
    }
    EXPECT_EQ(QDir::currentPath(), cwd);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(prompter_.Shown().at(0).kind, qtkit::ShownPrompt::Folder);
    EXPECT_EQ(prompter_.Shown().at(0).text, QString::fromStdU16String(dir));
    EXPECT_EQ(Setting("DevicePath", "OrvalisDirPath"), QString::fromStdU16String(dir));
}

class FolderChangeTest : public FolderTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FolderChangeTest, TheNewFolderIsStoredAndItsDevicesShown) {
    const bool talvek = GetParam();
    MainForm& f = Open(talvek, {{QStringLiteral("Spot"), 5, 3}});
    ClickNode(f, QStringLiteral("Spot"));
    WriteDeviceFile(Other(), {QStringLiteral("Wash"), 8, 3}, talvek);
    // Kept for the Orvalis case, where the work and show folders are separate settings and must
    // survive a change of the library folder.
    const std::u16string work = model::gWorkDirPath;
    const std::u16string show = gShowDevicePath;

    prompter_.AnswerFolder(Other());
    Click(f.DirectoryButton);

    EXPECT_EQ(QString::fromStdU16String(gDirPath), Other());
    EXPECT_EQ(Setting("DevicePath", talvek ? "TalvekDirPath" : "OrvalisDirPath"), Other());
    EXPECT_EQ(QDir::currentPath(), QDir(Other()).absolutePath());
    if (talvek) {
        // One folder serves Talvek as library, work and show folder.
        EXPECT_EQ(QString::fromStdU16String(model::gWorkDirPath), Other());
        EXPECT_EQ(QString::fromStdU16String(gShowDevicePath), Other());
    } else {
        EXPECT_EQ(model::gWorkDirPath, work);
        EXPECT_EQ(gShowDevicePath, show);
    }
    // The history refers to nodes of the tree about to be replaced, so it is emptied at once,
    // before the tick, and both buttons that step through it go off.
    EXPECT_EQ(f.Tree.iCurrentNodeInList, -1);
    EXPECT_FALSE(f.Tree.vbuButtonPrev[0]->isEnabled());
    EXPECT_FALSE(f.Tree.vbuButtonPrev[1]->isEnabled());
    // The old tree stays until the tick.
    EXPECT_EQ(DeviceTexts(f), QStringList{QStringLiteral("Spot")});
    EXPECT_TRUE(f.TimerStartLoadTimer->isActive());
    EXPECT_EQ(gStartLoadAction, 3);

    RunTimer(f);
    // Wash alone: the new folder's devices replace the old ones and are not added to them.
    EXPECT_EQ(DeviceTexts(f), QStringList{QStringLiteral("Wash")});
    EXPECT_TRUE(Messages().empty());
    ExpectTablesAligned(f);
}

INSTANTIATE_TEST_SUITE_P(Families, FolderChangeTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Talvek" : "Orvalis"; });

struct OfferCase {
    const char* label;
    int answer;
    bool changes; // the folder is taken
};

class FolderSaveOfferTest : public FolderTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(FolderSaveOfferTest, TheChangedDeviceIsOfferedFirst) {
    const OfferCase& c = GetParam();
    MainForm& f = Open(false, {{QStringLiteral("Spot"), 5, 3}});
    ClickNode(f, QStringLiteral("Spot"));
    // Marks the device as changed without editing it. This tag is what makes the command offer a
    // save.
    f.Tree.SelectedNode()->setData(0, kNodeTagRole, QStringLiteral("1"));
    const std::u16string dir = gDirPath;
    // The folder is asked for first and the save offer follows, which is why the offer is read
    // from position 1 of the shown prompts below. Message answers are used in the order they are
    // queued.
    prompter_.AnswerFolder(Other());
    prompter_.AnswerMsg(c.answer);
    if (c.answer == qtkit::vbYes) prompter_.AnswerMsg(qtkit::vbOK); // the save's success
    Click(f.DirectoryButton);

    // At least one, not exactly one: answering Yes brings a second message after the save.
    ASSERT_GE(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], QStringLiteral("Save Device Spot ?"));
    EXPECT_EQ(prompter_.Shown().at(1).buttons(), qtkit::vbYesNoCancel);
    EXPECT_EQ(QString::fromStdU16String(gDirPath), c.changes ? Other() : QString::fromStdU16String(dir));
    EXPECT_EQ(f.TimerStartLoadTimer->isActive(), c.changes);
    // After Cancel the device must still be selected and still be tagged as changed, or its edits
    // could later be dropped without an offer.
    if (!c.changes) {
        EXPECT_EQ(f.Tree.SelectedNode()->text(0), QStringLiteral("Spot"));
        EXPECT_EQ(f.Tree.SelectedNode()->data(0, kNodeTagRole).toString(), QStringLiteral("1"));
    }
    // The timer has not been run, so the old tree is still there and Spot's node can show that the
    // save cleared its tag.
    if (c.answer == qtkit::vbYes) {
        EXPECT_TRUE(f.Tree.SelectedNode()->data(0, kNodeTagRole).toString().isEmpty()) << "saved";
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, FolderSaveOfferTest,
                         ::testing::Values(OfferCase{"Cancel", qtkit::vbCancel, false},
                                           OfferCase{"No", qtkit::vbNo, true}, OfferCase{"Yes", qtkit::vbYes, true}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
