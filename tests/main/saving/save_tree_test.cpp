// Save with the root selected: every loaded device goes to the library, the
// listed ones and the placeholder of an empty library stay as they are.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "model/SaveRoads.h"
#include "saving/SaveWindowFixture.h"

namespace {

using SaveTree = SaveWindowFixture;

// Three devices are listed but only Alpha is opened, so the export must pass over two of them,
// count one, and leave the two files byte for byte as they were.
TEST_F(SaveTree, WritesLoadedDevicesOnlyAndCountsThem) {
    MainForm& f =
        Open(false, {{QStringLiteral("Alpha"), 1}, {QStringLiteral("Beta"), 2}, {QStringLiteral("Gamma"), 3}});
    // Taken before the export, as the comparison at the end needs the contents the library had at
    // the start.
    const QByteArray beta = Bytes(Path("orvalis/Beta.kfx"));
    const QByteArray gamma = Bytes(Path("orvalis/Gamma.kfx"));
    // Opened (so loaded) and changed in memory; the export stores no page.
    ClickNode(f, QStringLiteral("Alpha"));
    gDevices[LibraryTree::FindDevIndex(u"Alpha")].ShortName = u"A9";
    // Save exports the whole tree only with the root selected; with Alpha still selected it would
    // save that one device.
    SelectRoot(f);
    prompter_.Clear();
    Click(f.SaveButton);

    ASSERT_EQ(prompter_.Shown().size(), 1u);
    // Into the library only what was opened is written, and the box says how much.
    EXPECT_EQ(prompter_.Shown()[0].text, QStringLiteral("Export Succesfull\r\n1 device written.\r\n"
                                                        "The devices not opened stay as they are in the library."));
    EXPECT_EQ(prompter_.Shown()[0].title, QStringLiteral("Success"));
    EXPECT_EQ(StatusPanel(f, 3), QStringLiteral("Export Device Alpha"));
    // Both numbers count loaded devices, not listed ones: with one of three opened the panel ends
    // on (1/1), not (1/3).
    EXPECT_EQ(StatusPanel(f, 2), QStringLiteral("(1/1)"));
    // Read from disk into a record of its own, so A9 here proves the write and not just the change
    // in memory.
    EXPECT_EQ(ReadBack(Path("orvalis"), QStringLiteral("Alpha"), false).ShortName, u"A9");
    EXPECT_EQ(Bytes(Path("orvalis/Beta.kfx")), beta) << "listed, never loaded: untouched";
    EXPECT_EQ(Bytes(Path("orvalis/Gamma.kfx")), gamma);
    EXPECT_EQ(TagOf(f, QStringLiteral("Alpha")), QString());
    EXPECT_TRUE(f.isEnabled());
}

// The progress is not set for every device of a quick export: what stays
// shown is still the last device written and the whole count.
TEST_F(SaveTree, ProgressEndsOnTheLastDeviceWritten) {
    MainForm& f =
        Open(false, {{QStringLiteral("Alpha"), 1}, {QStringLiteral("Beta"), 2}, {QStringLiteral("Gamma"), 3}});
    // Each click loads its device, so all three take part in the export and the count ends on
    // (3/3).
    for (const QString& name : {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")})
        ClickNode(f, name);
    SelectRoot(f);
    prompter_.Clear();
    Click(f.SaveButton);

    ASSERT_EQ(prompter_.Shown().size(), 1u);
    EXPECT_EQ(prompter_.Shown()[0].title, QStringLiteral("Success"));
    EXPECT_EQ(StatusPanel(f, 3), QStringLiteral("Export Device Gamma"));
    EXPECT_EQ(StatusPanel(f, 2), QStringLiteral("(3/3)"));
}

// Each record is written where it lies and is back in its place after its
// write: the devices keep their own texts, and the next export writes them again.
TEST_F(SaveTree, EveryRecordIsItsOwnAgainAfterTheExport) {
    MainForm& f =
        Open(false, {{QStringLiteral("Alpha"), 1}, {QStringLiteral("Beta"), 2}, {QStringLiteral("Gamma"), 3}});
    for (const QString& name : {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")}) {
        ClickNode(f, name);
        // Set straight in the record, without Type and its MarkDeviceModified. Each device gets a
        // text of its own (Alpha A7, Beta B7, Gamma G7), so a record that ended up in another's
        // place would show.
        gDevices[LibraryTree::FindDevIndex(name.toStdU16String())].ShortName = (name.left(1) + "7").toStdU16String();
    }
    // Nothing is reopened or set again between the rounds, so the second export has only what the
    // first left in memory.
    for (int round = 0; round < 2; ++round) {
        SelectRoot(f);
        prompter_.Clear();
        Click(f.SaveButton);
        ASSERT_EQ(prompter_.Shown().size(), 1u);
        EXPECT_EQ(prompter_.Shown()[0].title, QStringLiteral("Success"));
        for (const QString& name : {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")}) {
            SCOPED_TRACE(name.toStdString());
            const std::u16string shortName = (name.left(1) + "7").toStdU16String();
            const model::DeviceRecord& d = gDevices[LibraryTree::FindDevIndex(name.toStdU16String())];
            // Name and short name are checked in memory first, then the short name on disk, so a
            // record lost after its write is told apart from a wrong file.
            EXPECT_EQ(model::WriteName(d), name.toStdU16String());
            EXPECT_EQ(d.ShortName.Str(), shortName);
            EXPECT_EQ(ReadBack(Path("orvalis"), name, false).ShortName.Str(), shortName);
        }
    }
}

// A device that cannot be written must not stop the export: it gets an error box, the others are
// still written, and a summary box names it at the end.
TEST_F(SaveTree, OneFailureGivesOneBoxAndTheSummaryAndKeepsThatTag) {
    MainForm& f = Open(true, {{QStringLiteral("Alpha"), 1}, {QStringLiteral("Beta"), 2}});
    ChangeShortName(f, QStringLiteral("Alpha"), QStringLiteral("A9"));
    // The record gets the text as well as the field, so the A9 read back later does not depend on
    // the page being stored after the answer No.
    gDevices[LibraryTree::FindDevIndex(u"Alpha")].ShortName = u"A9";
    // Has to be scripted before the next click, since the fixture otherwise answers every box with
    // OK.
    prompter_.AnswerMsg(qtkit::vbNo); // the click on Beta offers Alpha
    ChangeShortName(f, QStringLiteral("Beta"), QStringLiteral("B9"));
    // Done only after Beta was opened, because opening needs the real device. A Talvek device is a
    // folder, so a plain file under the same name makes its write fail with number 10.
    ASSERT_TRUE(QDir(Path("talvek/Beta.dev")).removeRecursively());
    WriteFile(Path("talvek/Beta.dev"), "in the way");
    SelectRoot(f);
    prompter_.Clear();
    Click(f.SaveButton);

    ASSERT_EQ(prompter_.MessageTexts(),
              (std::vector<QString>{QStringLiteral("error number : 10\r\nThe folder is full or cannot be written."),
                                    QStringLiteral("Export Failed\r\nSome of the devices "
                                                   "where not exported.\r\n"
                                                   "1 device written, 1 failed: Beta")}));
    EXPECT_EQ(prompter_.Shown()[1].title, QStringLiteral("Error"));
    EXPECT_EQ(ReadBack(Path("talvek"), QStringLiteral("Alpha"), true).ShortName, u"A9") << "the others go on";
    EXPECT_EQ(TagOf(f, QStringLiteral("Alpha")), QString());
    // Beta's change is still only in memory, so its tag stays, while Alpha's was cleared by its
    // successful write.
    EXPECT_EQ(TagOf(f, QStringLiteral("Beta")), QStringLiteral("1"));
    EXPECT_TRUE(f.isEnabled());
}

// With nothing to write the export still ends in the success box, with a count of 0.
TEST_F(SaveTree, EmptyLibraryWritesNoPlaceholder) {
    MainForm& f = Open(true);
    SelectRoot(f);
    prompter_.Clear();
    Click(f.SaveButton);
    // Talvek devices are folders, so a listing of files alone would miss a placeholder that was
    // written. Other entries may be there; only names ending in .dev are refused.
    const QStringList entries = QDir(Path("talvek")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QString& e : entries) EXPECT_FALSE(e.endsWith(QStringLiteral(".dev"))) << e.toStdString();
    EXPECT_EQ(prompter_.MessageTexts(),
              std::vector<QString>{QStringLiteral("Export Succesfull\r\n0 devices written.\r\n"
                                                  "The devices not opened stay as they are in the library.")});
}

// The top bit of Flags, set while a record is only listed and not loaded. As a signed 32-bit
// number the constant is negative, so the test below compares with 0 for inequality, not for
// greater.
constexpr std::int32_t kListed = static_cast<std::int32_t>(0x80000000u);

// Unlike Save into the library, Save In to another folder also writes the devices that were never
// opened, reading each one for its write.
TEST_F(SaveTree, SaveInRightAfterTheStartWritesEveryDeviceAndLeavesThemListed) {
    for (const bool talvek : {true, false}) {
        SCOPED_TRACE(talvek ? "Talvek" : "Orvalis");
        MainForm& f =
            Open(talvek, {{QStringLiteral("Alpha"), 1}, {QStringLiteral("Beta"), 2}, {QStringLiteral("Gamma"), 3}});
        ASSERT_TRUE(QDir().mkpath(Path("out")));
        ASSERT_TRUE(LibraryTree::IsRootNode(f.Tree.OrgTree->currentItem())) << "as the start leaves it";
        prompter_.Clear();
        // The -1 presses no family button, so the family the dialog opened with stands.
        ClickSaveIn(f, {Path("out"), -1, true});
        WaitForTick(f);

        EXPECT_EQ(Messages(), std::vector<QString>{QStringLiteral("Export Succesfull\r\nAll devices Exported.")});
        const QStringList names{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")};
        for (int k = 0; k < names.size(); ++k) {
            SCOPED_TRACE(names[k].toStdString());
            // The IDs given to Open follow the order of the names, so index 0 (Alpha) must come
            // back with ID 1 and index 2 (Gamma) with ID 3.
            EXPECT_EQ(ReadBack(Path("out"), names[k], talvek).Id, k + 1);
            // Read for the write alone: the record is listed again, its header kept.
            const model::DeviceRecord& d =
                std::as_const(gDevices)[LibraryTree::FindDevIndex(names[k].toStdU16String())];
            EXPECT_NE(d.Flags & kListed, 0);
            // The ID in the listed record is checked for Orvalis only; the page check on Beta
            // below covers both families.
            if (!talvek) {
                EXPECT_EQ(d.Id, k + 1);
            }
        }
        // Opened afterwards as ever.
        ClickNode(f, QStringLiteral("Beta"));
        EXPECT_EQ(f.Details.TxtId->text(), QStringLiteral("2"));
        EXPECT_TRUE(f.isEnabled());
        // Gives the second family a fresh installation. SetUp also runs after the last pass, so
        // the framework's own TearDown finds a fixture to close.
        TearDown();
        SetUp();
    }
}

// The failure here is in reading the source, not in writing the target, and it must not keep the
// devices after it from being exported.
TEST_F(SaveTree, SaveInNamesADeviceThatCannotBeReadAndCountsBoth) {
    for (const bool talvek : {true, false}) {
        SCOPED_TRACE(talvek ? "Talvek" : "Orvalis");
        MainForm& f =
            Open(talvek, {{QStringLiteral("Alpha"), 1}, {QStringLiteral("Beta"), 2}, {QStringLiteral("Gamma"), 3}});
        ASSERT_TRUE(QDir().mkpath(Path("out")));
        const QString beta =
            LibraryFolder(talvek) + (talvek ? QStringLiteral("/Beta.dev") : QStringLiteral("/Beta.kfx"));
        if (talvek) {
            // The folder has to go before a file can take its name; an Orvalis device is a file
            // already.
            ASSERT_TRUE(QDir(beta).removeRecursively());
        }
        // Spoiled after Open, so Beta is already listed in the tree and the trouble first shows
        // when the export reads it.
        WriteFile(beta, "no device");
        prompter_.Clear();
        ClickSaveIn(f, {Path("out"), -1, true});
        WaitForTick(f);

        EXPECT_EQ(Messages(), std::vector<QString>{QStringLiteral("Export Failed\r\nSome of the devices where not "
                                                                  "exported.\r\n2 devices written, 1 failed: Beta")});
        EXPECT_EQ(ReadBack(Path("out"), QStringLiteral("Alpha"), talvek).Id, 1);
        EXPECT_EQ(ReadBack(Path("out"), QStringLiteral("Gamma"), talvek).Id, 3);
        // Both families' names are checked in either pass, so not even a partly written Beta may
        // be left in the target.
        EXPECT_FALSE(QFileInfo::exists(Path("out/Beta.dev")) || QFileInfo::exists(Path("out/Beta.kfx")));
        TearDown();
        SetUp();
    }
}

TEST_F(SaveTree, SaveInWithNoDeviceAndNoRootSelectedSaysSo) {
    MainForm& f = Open(false, {{QStringLiteral("Alpha"), 1}});
    ClickNode(f, QStringLiteral("Acme")); // a family node, no device opened yet
    // The test rests on this state: the tree has a current item, but a family node does not count
    // as a selected node.
    ASSERT_EQ(f.Tree.SelectedNode(), nullptr);
    prompter_.Clear();
    ClickSaveIn(f, {Path("orvalis"), -1, true});
    WaitForTick(f);
    EXPECT_EQ(Messages(), std::vector<QString>{QStringLiteral(
                              "No device is selected.\r\nSelect a device, or Devices for every device of the tree.")});
    // Left set, it would send the next plain Save to the Save-In folder instead of the library.
    EXPECT_FALSE(gSaveAsOk);
    EXPECT_TRUE(f.isEnabled());
}

} // namespace
