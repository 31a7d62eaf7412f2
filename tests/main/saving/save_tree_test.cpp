// Save with the root selected: every loaded device goes to the library, the
// listed ones and the placeholder of an empty library stay as they are.
#include <QDir>
#include <QFile>

#include "saving/SaveWindowFixture.h"

namespace {

using SaveTree = SaveWindowFixture;

TEST_F(SaveTree, WritesLoadedDevicesOnlyAndCountsThem) {
    MainForm& f =
        Open(false, {{QStringLiteral("Alpha"), 1}, {QStringLiteral("Beta"), 2}, {QStringLiteral("Gamma"), 3}});
    const QByteArray beta = Bytes(Path("orvalis/Beta.kfx"));
    const QByteArray gamma = Bytes(Path("orvalis/Gamma.kfx"));
    // Opened (so loaded) and changed in memory; the export stores no page.
    ClickNode(f, QStringLiteral("Alpha"));
    gDevices[LibraryTree::FindDevIndex(u"Alpha")].ShortName = u"A9";
    SelectRoot(f);
    prompter_.Clear();
    Click(f.SaveButton);

    ASSERT_EQ(prompter_.Shown().size(), 1u);
    EXPECT_EQ(prompter_.Shown()[0].text, QStringLiteral("Export Succesfull\r\nAll devices Exported."));
    EXPECT_EQ(prompter_.Shown()[0].title, QStringLiteral("Success"));
    EXPECT_EQ(StatusPanel(f, 3), QStringLiteral("Export Device Alpha"));
    EXPECT_EQ(StatusPanel(f, 2), QStringLiteral("(1/1)"));
    EXPECT_EQ(ReadBack(Path("orvalis"), QStringLiteral("Alpha"), false).ShortName, u"A9");
    EXPECT_EQ(Bytes(Path("orvalis/Beta.kfx")), beta) << "listed, never loaded: untouched";
    EXPECT_EQ(Bytes(Path("orvalis/Gamma.kfx")), gamma);
    EXPECT_EQ(TagOf(f, QStringLiteral("Alpha")), QString());
    EXPECT_TRUE(f.isEnabled());
}

TEST_F(SaveTree, OneFailureGivesOneBoxAndTheSummaryAndKeepsThatTag) {
    MainForm& f = Open(true, {{QStringLiteral("Alpha"), 1}, {QStringLiteral("Beta"), 2}});
    ChangeShortName(f, QStringLiteral("Alpha"), QStringLiteral("A9"));
    gDevices[LibraryTree::FindDevIndex(u"Alpha")].ShortName = u"A9";
    prompter_.AnswerMsg(qtkit::vbNo); // the click on Beta offers Alpha
    ChangeShortName(f, QStringLiteral("Beta"), QStringLiteral("B9"));
    ASSERT_TRUE(QDir(Path("talvek/Beta.dev")).removeRecursively());
    WriteFile(Path("talvek/Beta.dev"), "in the way");
    SelectRoot(f);
    prompter_.Clear();
    Click(f.SaveButton);

    ASSERT_EQ(prompter_.MessageTexts(),
              (std::vector<QString>{QStringLiteral("error number : 10\r\nThe folder is full or cannot be written."),
                                    QStringLiteral("Export Failed\r\nSome of the devices "
                                                   "where not exported.")}));
    EXPECT_EQ(prompter_.Shown()[1].title, QStringLiteral("Error"));
    EXPECT_EQ(ReadBack(Path("talvek"), QStringLiteral("Alpha"), true).ShortName, u"A9") << "the others go on";
    EXPECT_EQ(TagOf(f, QStringLiteral("Alpha")), QString());
    EXPECT_EQ(TagOf(f, QStringLiteral("Beta")), QStringLiteral("1"));
    EXPECT_TRUE(f.isEnabled());
}

TEST_F(SaveTree, EmptyLibraryWritesNoPlaceholder) {
    MainForm& f = Open(true);
    SelectRoot(f);
    prompter_.Clear();
    Click(f.SaveButton);
    const QStringList entries = QDir(Path("talvek")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QString& e : entries) EXPECT_FALSE(e.endsWith(QStringLiteral(".dev"))) << e.toStdString();
    EXPECT_EQ(prompter_.MessageTexts(),
              std::vector<QString>{QStringLiteral("Export Succesfull\r\nAll devices Exported.")});
}

} // namespace
