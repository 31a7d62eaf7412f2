// Save, as a person uses it: open a device, change it, press Save, read the
// library back; the messages, the tag and a failed write.
#include <QDir>
#include <QFile>

#include "saving/SaveWindowFixture.h"

namespace {

using SaveButton = SaveWindowFixture;

TEST_F(SaveButton, ChangedDeviceIsSavedAndComesBackAfterARestart) {
    for (const bool talvek : {true, false}) {
        SCOPED_TRACE(talvek ? "Talvek" : "Orvalis");
        MainForm& f = Open(talvek, {{QStringLiteral("Bar"), 11}, {QStringLiteral("Spot"), 12}});
        ChangeShortName(f, QStringLiteral("Bar"), QStringLiteral("Br9"));
        EXPECT_EQ(TagOf(f, QStringLiteral("Bar")), QStringLiteral("1"));
        prompter_.Clear();
        Click(f.SaveButton);

        const QString target = LibraryFolder(talvek) + QStringLiteral("/Bar");
        ASSERT_EQ(prompter_.Shown().size(), 1u);
        EXPECT_EQ(prompter_.Shown()[0].text,
                  QStringLiteral("Save Succesfull\r\nDevice ") + target + QStringLiteral(" Saved."));
        EXPECT_EQ(prompter_.Shown()[0].title, QStringLiteral("Success"));
        EXPECT_EQ(TagOf(f, QStringLiteral("Bar")), QString());
        EXPECT_EQ(gStartDeviceId, 11);
        EXPECT_EQ(ReadBack(LibraryFolder(talvek), QStringLiteral("Bar"), talvek).ShortName, u"Br9");

        // A restart: the window goes, a new one loads the library and opens the device.
        form_.reset();
        MainForm& again = Load(SM_NORMAL);
        RunTimer(again);
        ClickNode(again, QStringLiteral("Bar"));
        EXPECT_EQ(again.Details.TxtSname->text(), QStringLiteral("Br9"));
        TearDown();
        SetUp();
    }
}

TEST_F(SaveButton, FailedWriteShowsTheLibrarysNumberAndKeepsTheTag) {
    MainForm& f = Open(true, {{QStringLiteral("Bar"), 11}});
    ChangeShortName(f, QStringLiteral("Bar"), QStringLiteral("Zz"));
    // Something of another kind now stands where the device's entry was.
    const QString entry = LibraryFolder(true) + QStringLiteral("/Bar.dev");
    ASSERT_TRUE(QDir(entry).removeRecursively());
    WriteFile(entry, "not a device folder");
    prompter_.Clear();
    Click(f.SaveButton);

    ASSERT_EQ(prompter_.Shown().size(), 1u);
    EXPECT_EQ(prompter_.Shown()[0].text, QStringLiteral("\r\nError number : 10"));
    EXPECT_EQ(prompter_.Shown()[0].title, QStringLiteral("Error"));
    EXPECT_EQ(prompter_.Shown()[0].buttons(), qtkit::vbOKOnly);
    EXPECT_EQ(TagOf(f, QStringLiteral("Bar")), QStringLiteral("1")) << "the change is not on disk";
}

TEST_F(SaveButton, NewDeviceLosesItsTagOnlyWithASuccessfulWrite) {
    MainForm& f = Open(true, {{QStringLiteral("Bar"), 11}});
    ClickNode(f, QStringLiteral("Bar"));
    QTreeWidgetItem* node = NodeByText(f, QStringLiteral("Bar"));
    node->setData(0, kNodeTagRole, QStringLiteral("New"));
    gSaveAsOk = true;
    gSaveAsFolder = Path("missing").toStdU16String();
    prompter_.Clear();
    Click(f.SaveButton);
    ASSERT_EQ(prompter_.Shown().size(), 1u);
    EXPECT_TRUE(prompter_.Shown()[0].text.startsWith(QStringLiteral("\r\nError number : ")));
    EXPECT_EQ(TagOf(f, QStringLiteral("Bar")), QStringLiteral("New")) << "never written";
    EXPECT_FALSE(gSaveAsOk) << "a failed Save In leaves no Save-In state behind";

    // The next plain Save goes to the library again, and succeeds.
    prompter_.Clear();
    Click(f.SaveButton);
    ASSERT_EQ(prompter_.Shown().size(), 1u);
    EXPECT_TRUE(prompter_.Shown()[0].text.endsWith(LibraryFolder(true) + QStringLiteral("/Bar Saved.")));
    EXPECT_EQ(TagOf(f, QStringLiteral("Bar")), QString());
}

TEST_F(SaveButton, ShowStartModesSaveIntoTheShowFolder) {
    MainForm& f = Open(false, {{QStringLiteral("Spot"), 21}});
    ClickNode(f, QStringLiteral("Spot"));
    for (const std::int32_t mode : {SM_SHOW_DEVICE, SM_NEW_DEVICE}) {
        SCOPED_TRACE(mode);
        gLoadMode = mode;
        prompter_.Clear();
        Click(f.SaveButton);
        ASSERT_EQ(prompter_.Shown().size(), 1u);
        EXPECT_EQ(prompter_.Shown()[0].text, QStringLiteral("Save Succesfull\r\nDevice Spot Saved to Show."));
        EXPECT_EQ(ReadBack(Path("orvalis-show"), QStringLiteral("Spot"), false).Id, 21);
        ASSERT_TRUE(QFile::remove(Path("orvalis-show/Spot.kfx")));
    }
    gLoadMode = SM_NORMAL;
}

} // namespace
