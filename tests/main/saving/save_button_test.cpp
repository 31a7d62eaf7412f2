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
    EXPECT_EQ(prompter_.Shown()[0].text,
              QStringLiteral("\r\nError number : 10\r\nThe folder is full or cannot be written."));
    EXPECT_EQ(prompter_.Shown()[0].title, QStringLiteral("Error"));
    EXPECT_EQ(prompter_.Shown()[0].buttons(), qtkit::vbOKOnly);
    EXPECT_EQ(TagOf(f, QStringLiteral("Bar")), QStringLiteral("1")) << "the change is not on disk";
}

// A damaged table or journal stops every write: the box says which files, and
// that removing them is safe.
struct DamagedTable : SaveButton, ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedTable, IsNamedInTheFailure) {
    {
        const char* damaged = GetParam();
        MainForm& f = Open(true, {{QStringLiteral("Bar"), 11}});
        ChangeShortName(f, QStringLiteral("Bar"), QStringLiteral("Zz"));
        WriteFile(LibraryFolder(true) + QLatin1Char('/') + QLatin1String(damaged), "{\"put\": 7}\n");
        prompter_.Clear();
        Click(f.SaveButton);
        ASSERT_EQ(prompter_.Shown().size(), 1u);
        const QString folder = LibraryFolder(true);
        EXPECT_EQ(prompter_.Shown()[0].text,
                  QStringLiteral("\r\nError number : 11\r\nThe library table %1/StelvarLibrary.json or its journal "
                                 "%1/StelvarLibrary.journal is damaged (removing both is safe: they are built again).")
                      .arg(folder));
        EXPECT_EQ(TagOf(f, QStringLiteral("Bar")), QStringLiteral("1"));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedTable, ::testing::Values("StelvarLibrary.json", "StelvarLibrary.journal"));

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

namespace {

using SaveSessions = SaveWindowFixture;

// The library files as the next session's process finds them: read afresh
// (new files of the same contents, so their stamps change).
void AsTheNextProcessFindsThem(const QString& library) {
    for (const QString& name : {QStringLiteral("StelvarLibrary.json"), QStringLiteral("StelvarLibrary.journal")}) {
        QFile file(library + QLatin1Char('/') + name);
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QByteArray bytes = file.readAll();
        file.close();
        ASSERT_TRUE(file.remove());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
}

// Ordinary saves over three sessions, with names as long as a name may be:
// two saves, a restart, four saves, a restart, a save and the whole-tree
// export; every one succeeds and a new name stays free.
TEST_F(SaveSessions, SavesOverSeveralSessionsKeepTheLibraryUsable) {
    for (const bool talvek : {true, false}) {
        SCOPED_TRACE(talvek ? "Talvek" : "Orvalis");
        const QString spot = QStringLiteral("Moving Spot1"), wash = QStringLiteral("Moving Wash2"),
                      strip = QStringLiteral("Led Strip 30");
        MainForm* f = &Open(talvek, {{spot, 11}, {wash, 12}, {strip, 13}});
        const QString library = LibraryFolder(talvek);
        const auto save = [&](const QString& device, const QString& shortName) {
            ChangeShortName(*f, device, shortName);
            prompter_.Clear();
            Click(f->SaveButton);
            ASSERT_EQ(prompter_.Shown().size(), 1u) << device.toStdString();
            EXPECT_EQ(prompter_.Shown()[0].text, QStringLiteral("Save Succesfull\r\nDevice ") + library +
                                                     QLatin1Char('/') + device + QStringLiteral(" Saved."));
        };
        const auto restart = [&] {
            form_.reset();
            AsTheNextProcessFindsThem(library);
            f = &Load(SM_NORMAL);
            RunTimer(*f);
        };
        save(spot, QStringLiteral("S1"));
        save(wash, QStringLiteral("W1"));
        restart();
        save(spot, QStringLiteral("S2"));
        save(wash, QStringLiteral("W2"));
        save(strip, QStringLiteral("L2"));
        save(spot, QStringLiteral("S3"));
        restart();
        save(wash, QStringLiteral("W3"));

        // The whole-tree export, as the save tests reach it: the root selected, Save.
        ClickNode(*f, strip);
        SelectRoot(*f);
        prompter_.Clear();
        Click(f->SaveButton);
        EXPECT_EQ(prompter_.MessageTexts(),
                  (std::vector<QString>{QStringLiteral("Export Succesfull\r\n2 devices written.\r\n"
                                                       "The devices not opened stay as they are in the library.")}))
            << "the two opened this session";
        EXPECT_EQ(model::CheckNameExist(library.toStdU16String(), u"Fresh Name"), 0) << "a new name is free";
        EXPECT_EQ(ReadBack(library, strip, talvek).ShortName, u"L2");
        EXPECT_EQ(ReadBack(library, spot, talvek).ShortName, u"S3");
        TearDown();
        SetUp();
    }
}

} // namespace
