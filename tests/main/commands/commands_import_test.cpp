// The import of a device file into the library, as a person uses it: the
// file dialog, the checks that refuse a device, and the device written into
// the library, shown and selected.
#include <QDir>
#include <QFile>

#include "commands/CommandsFixture.h"

namespace {

// Places a device file in a folder outside the library, answers the file dialog with it, presses
// the import button and checks what reached the tree, the tables and the library folder. A
// successful import gives a node keyed by the device's ID, selects it and writes a file into the
// library. For a cancelled or refused import, a snapshot taken before the press is compared with
// one taken after it. Prompts are answered in the order they appear, so a save offer for the shown
// device needs its answer queued ahead of the import's own message.
class ImportTest : public CommandsFixture {
protected:
    QString Elsewhere() {
        const QString folder = Path("elsewhere");
        QDir().mkpath(folder);
        return folder;
    }
    // Fixed to the Orvalis folder, so a test using it must open the window with talvek false.
    QString Lib(const QString& entry) const { return LibraryFolder(false) + QLatin1Char('/') + entry; }

    // Holds plain values and no node pointers, so it stays comparable even if the import rebuilds
    // part of the tree. The total node count is there to reveal a family node added for a device
    // that was then refused.
    struct Snapshot {
        QStringList texts;
        long long ub = 0;
        std::int16_t count = 0;
        int nodes = 0;
        QString selected;
    };
    static Snapshot Take(MainForm& f) {
        QTreeWidgetItem* s = f.Tree.SelectedNode();
        // With nothing selected the name is left empty, so the comparison also works in that
        // state.
        return {DeviceTexts(f), std::as_const(gDevices).UBound(), gDeviceCount, f.Tree.Nodes().Count(),
                s ? s->text(0) : QString()};
    }
    static void ExpectUnchanged(MainForm& f, const Snapshot& before) {
        const Snapshot now = Take(f);
        EXPECT_EQ(now.texts, before.texts);
        EXPECT_EQ(now.ub, before.ub);
        EXPECT_EQ(now.count, before.count);
        EXPECT_EQ(now.nodes, before.nodes);
        EXPECT_EQ(now.selected, before.selected);
        // Equal sizes would not reveal entries that have been swapped or overwritten, so the names
        // and file entries are checked as well.
        ExpectTablesAligned(f);
    }
};

// Just the start of the success message; the tests compare with startsWith and leave the rest
// open.
const QString kSaved = QStringLiteral("Save Succesfull\r\nDevice ");

TEST_F(ImportTest, CancelChangesNothingAndTheDialogOffersDeviceFilesFromHome) {
    MainForm& f = Open(false, {{QStringLiteral("Spot"), 5, 3}});
    ASSERT_TRUE(f.ImportToLibButton->isEnabled());
    const Snapshot before = Take(f);
    prompter_.AnswerFile(QString());
    Click(f.ImportToLibButton);

    ASSERT_EQ(prompter_.Shown().size(), 1u);
    const qtkit::ShownPrompt& dialog = prompter_.Shown()[0];
    EXPECT_EQ(dialog.kind, qtkit::ShownPrompt::OpenFile);
    EXPECT_EQ(dialog.title, QStringLiteral("Import Device To Library"));
    // Both spellings of the extension must be offered, because file name patterns can be
    // case-sensitive depending on the platform.
    EXPECT_TRUE(dialog.text.contains(QStringLiteral("*.kfx")));
    EXPECT_TRUE(dialog.text.contains(QStringLiteral("*.KFX")));
    // Nothing has been imported yet in this installation, so the dialog starts in the home folder.
    // The next test shows it moving to the last folder used.
    EXPECT_EQ(dialog.startDir, QDir::homePath());
    EXPECT_TRUE(dialog.initialText.isEmpty());
    ExpectUnchanged(f, before);
}

TEST_F(ImportTest, ADeviceOfANewFamilyIsWrittenSelectedAndShown) {
    MainForm& f = Open(false, {{QStringLiteral("Spot"), 5, 3}});
    WriteDeviceFile(Elsewhere(), {QStringLiteral("Wash"), 55, 12}, false);
    // Makes sure the family has no node beforehand, so the parent found later must have been
    // created by the import, with its text Bolt taken from the family file.
    ASSERT_EQ(f.Tree.FindFamilyItem(12), nullptr);
    prompter_.AnswerFile(Elsewhere() + QStringLiteral("/Wash.kfx"));
    prompter_.AnswerMsg(qtkit::vbOK); // the save's success
    Click(f.ImportToLibButton);

    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].startsWith(kSaved)) << Messages()[0].toStdString();
    // Device nodes are keyed "c_" plus the ID, so ID 55 is found as c_55. Family nodes use "FId_"
    // in the same way.
    QTreeWidgetItem* node = f.Tree.Nodes().Find(QStringLiteral("c_55"));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(0), QStringLiteral("Wash"));
    ASSERT_NE(node->parent(), nullptr);
    EXPECT_EQ(qtkit::KeyedTree::KeyOf(node->parent()), QStringLiteral("FId_12"));
    EXPECT_EQ(node->parent()->text(0), QStringLiteral("Bolt"));
    // Tree, gSelectedNode and the page agree on the imported device.
    EXPECT_EQ(f.Tree.OrgTree->currentItem(), node);
    EXPECT_EQ(f.Tree.SelectedNode(), node);
    // The window's current index has to point at the imported record, since the page shows that
    // device and later commands work on it.
    EXPECT_EQ(f.devIndex, LibraryTree::FindDevIndex(u"Wash"));
    EXPECT_EQ(f.Details.TxtName->text(), QStringLiteral("Wash"));
    EXPECT_EQ(f.Details.TxtId->text(), QStringLiteral("55"));
    EXPECT_TRUE(node->data(0, kNodeTagRole).toString().isEmpty()) << "written, so no longer new";
    EXPECT_TRUE(QFileInfo::exists(Lib(QStringLiteral("Wash.kfx"))));
    EXPECT_TRUE(QFileInfo::exists(Elsewhere() + QStringLiteral("/Wash.kfx"))) << "the chosen file stays";
    EXPECT_EQ(f.StatusBar1Panels[2]->text(), QStringLiteral("Loaded Device Wash"));
    ExpectTablesAligned(f);

    // The next import starts where this one was taken from.
    prompter_.Clear();
    // The recorded prompts were cleared just above, so position 0 is the new dialog and not the
    // first import's.
    prompter_.AnswerFile(QString());
    Click(f.ImportToLibButton);
    EXPECT_EQ(prompter_.Shown().at(0).startDir, Elsewhere());
}

TEST_F(ImportTest, AnExtensionInCapitalsIsImportedUnderTheLibrarysName) {
    MainForm& f = Open(false, {{QStringLiteral("Spot"), 5, 3}});
    WriteDeviceFile(Elsewhere(), {QStringLiteral("Wash"), 55, 3}, false);
    // The writer produces the lower-case extension, so the capitals come from a rename afterwards.
    ASSERT_TRUE(QFile::rename(Elsewhere() + QStringLiteral("/Wash.kfx"), Elsewhere() + QStringLiteral("/Wash.KFX")));
    prompter_.AnswerFile(Elsewhere() + QStringLiteral("/Wash.KFX"));
    prompter_.AnswerMsg(qtkit::vbOK);
    Click(f.ImportToLibButton);
    // The table check compares file entries without regard to case. On a case-sensitive file
    // system this line is what proves the library's own spelling was used.
    EXPECT_TRUE(QFileInfo::exists(Lib(QStringLiteral("Wash.kfx"))));
    ExpectTablesAligned(f);
}

struct RefusalCase {
    const char* label;
    // An empty name means no device is written; the test then creates Bad.kfx with text that
    // cannot be read as one.
    DeviceFile file;
    const char* chosen; // file name in the other folder; the bytes of "Bad.kfx" are no device
    QString message;
};

class ImportRefusalTest : public ImportTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ImportRefusalTest, NothingIsAddedAndTheLibraryKeepsItsDevice) {
    const RefusalCase& c = GetParam();
    MainForm& f = Open(false, {{QStringLiteral("Spot"), 5, 3}, {QStringLiteral("Beam"), 6, 3}});
    // Beam is selected because the refused devices clash with Spot. A refusal that moved the
    // selection to the clashing device would be noticed.
    ClickNode(f, QStringLiteral("Beam"));
    if (c.file.name.isEmpty())
        WriteFile(Elsewhere() + QStringLiteral("/Bad.kfx"), "this is no device");
    else
        WriteDeviceFile(Elsewhere(), c.file, false);
    // Spot's bytes are kept because SPOT.kfx and Spot.kfx are the same file where the file system
    // ignores case, so a write made before the check would overwrite the library's device.
    QFile spot(Lib(QStringLiteral("Spot.kfx")));
    ASSERT_TRUE(spot.open(QIODevice::ReadOnly));
    const QByteArray spotBytes = spot.readAll();
    spot.close();
    const Snapshot before = Take(f);

    prompter_.AnswerFile(Elsewhere() + QLatin1Char('/') + QString::fromLatin1(c.chosen));
    prompter_.AnswerMsg(qtkit::vbOK);
    Click(f.ImportToLibButton);

    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].startsWith(c.message)) << Messages()[0].toStdString();
    ExpectUnchanged(f, before);
    EXPECT_EQ(f.Tree.OrgTree->currentItem()->text(0), QStringLiteral("Beam"));
    ASSERT_TRUE(spot.open(QIODevice::ReadOnly));
    EXPECT_EQ(spot.readAll(), spotBytes);
    EXPECT_FALSE(QFileInfo::exists(Lib(QStringLiteral("Other.kfx"))));
    // Spot and Beam make two. The count also covers SPOT.kfx and Bad.kfx, which the check for
    // Other.kfx does not.
    EXPECT_EQ(QDir(LibraryFolder(false)).entryList(QStringList{QStringLiteral("*.kfx")}).size(), 2);
}

// Each case breaks one rule. Other has a free name but Spot's ID 5; SPOT has the free ID 77 but
// matches Spot when case is ignored; the last case has no readable device at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportRefusalTest,
    ::testing::Values(RefusalCase{"DuplicateId",
                                  {QStringLiteral("Other"), 5, 3},
                                  "Other.kfx",
                                  QStringLiteral("Device ID 5 is not unique.\r\nCan't load Device Other")},
                      RefusalCase{"NameOfALibraryDevice",
                                  {QStringLiteral("SPOT"), 77, 3},
                                  "SPOT.kfx",
                                  QStringLiteral("Device SPOT exists.\r\nCan't load Device SPOT")},
                      RefusalCase{"LoadFails", {}, "Bad.kfx", QStringLiteral("Can't load Device Bad\r\n")}),
    [](const auto& info) { return std::string(info.param.label); });

// A check against the library folder alone would let this import through, because Wash has no file
// there. The names in memory must be compared too, again ignoring case.
TEST_F(ImportTest, ANameOnlyInMemoryIsRefusedToo) {
    MainForm& f = Open(false, {{QStringLiteral("Spot"), 5, 3}});
    prompter_.AnswerInput(QStringLiteral("Wash"));
    Click(f.NewButton); // in memory only, not yet in the library
    WriteDeviceFile(Elsewhere(), {QStringLiteral("wash"), 55, 3}, false);
    // Drops the prompts recorded while creating Wash, so the exact comparison below sees just the
    // refusal.
    prompter_.Clear();
    prompter_.AnswerFile(Elsewhere() + QStringLiteral("/wash.kfx"));
    prompter_.AnswerMsg(qtkit::vbOK);
    Click(f.ImportToLibButton);
    EXPECT_EQ(Messages(), std::vector<QString>{QStringLiteral("Device wash exists.\r\nCan't load Device wash")});
    EXPECT_FALSE(QFileInfo::exists(Lib(QStringLiteral("wash.kfx"))));
    ExpectTablesAligned(f);
}

TEST_F(ImportTest, TheShownDeviceIsOfferedForSavingAsAClickDoes) {
    MainForm& f = Open(false, {{QStringLiteral("Spot"), 5, 3}});
    ClickNode(f, QStringLiteral("Spot"));
    f.Tree.SelectedNode()->setData(0, kNodeTagRole, QStringLiteral("1"));
    WriteDeviceFile(Elsewhere(), {QStringLiteral("Wash"), 55, 3}, false);
    prompter_.AnswerFile(Elsewhere() + QStringLiteral("/Wash.kfx"));
    // The order matters: the first answer goes to the save offer and the second to the import's
    // message. Answering No leaves Spot unsaved and lets the import go on.
    prompter_.AnswerMsg(qtkit::vbNo); // Save Device Spot ?
    prompter_.AnswerMsg(qtkit::vbOK); // the import's write
    Click(f.ImportToLibButton);
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0], QStringLiteral("Save Device Spot ?"));
    EXPECT_TRUE(Messages()[1].startsWith(kSaved));
    EXPECT_EQ(f.Tree.SelectedNode()->text(0), QStringLiteral("Wash"));
}

// There is no earlier device to select or compare with here, so the import has to create the first
// record. The alignment check then requires Wash to be found in the tables with its own file
// entry.
TEST_F(ImportTest, IntoALibraryWithoutDevices) {
    MainForm& f = Open(false);
    WriteDeviceFile(Elsewhere(), {QStringLiteral("Wash"), 21, 3}, false);
    prompter_.AnswerFile(Elsewhere() + QStringLiteral("/Wash.kfx"));
    prompter_.AnswerMsg(qtkit::vbOK);
    Click(f.ImportToLibButton);
    EXPECT_EQ(DeviceTexts(f), QStringList{QStringLiteral("Wash")});
    EXPECT_TRUE(QFileInfo::exists(Lib(QStringLiteral("Wash.kfx"))));
    ExpectTablesAligned(f);
}

} // namespace
