// The family list file read by the load step into ComboFamilyId and gFamilies.
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

#include "MainFormFixture.h"

namespace {

// Writes a family list file, lets the load step read it and compares what arrives in the combo box
// and in gFamilies with the families expected. Both are turned into the same list of name and ID,
// so one expected value serves for the two and their order counts as well. Bad lines or a file
// that can't be read have to give one message box and no more, and the grid's 16 rows show that
// the load step went on afterwards.
struct Family {
    QString name;
    int id;
    bool operator==(const Family&) const = default;
};

void PrintTo(const Family& f, std::ostream* os) { *os << f.name.toStdString() << "=" << f.id; }

struct FileCase {
    const char* title;
    QByteArray file;
    std::vector<Family> families;
    bool reported; // one report, the load step goes on
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.title; }

class FamilyListFile : public MainFormFixture, public ::testing::WithParamInterface<FileCase> {};

// The ID travels as the item's data, so the combo box can be checked without the table.
std::vector<Family> ComboFamilies(const MainForm& f) {
    std::vector<Family> out;
    for (int i = 0; i < f.Details.ComboFamilyId->count(); ++i)
        out.push_back({f.Details.ComboFamilyId->itemText(i), f.Details.ComboFamilyId->itemData(i).toInt()});
    return out;
}

std::vector<Family> TableFamilies() {
    std::vector<Family> out;
    // Without any family the array may never have been sized and has no range to walk. It counts
    // as an empty list here, the same as an empty combo box.
    if (!gFamilies.IsSized()) return out;
    for (const FamilyRec& r : gFamilies) out.push_back({QString::fromStdU16String(r.Name.Str()), r.Id});
    return out;
}

TEST_P(FamilyListFile, Reads) {
    const FileCase c = GetParam();
    Install();
    WriteFile(Path("families.ini"), c.file);
    // The box comes up inside Load, so its answer has to be waiting before that call.
    if (c.reported) prompter_.AnswerMsg(qtkit::vbOK);

    MainForm& f = Load(SM_NORMAL);
    EXPECT_EQ(ComboFamilies(f), c.families);
    EXPECT_EQ(TableFamilies(), c.families);
    EXPECT_EQ(prompter_.Shown().size(), c.reported ? 1u : 0u);
    // The load step went on after the family list.
    EXPECT_EQ(f.Params.CfgGrid->rowCount(), 16);
}

// A blank line doesn't end the section, the next header does. In Acme=4=x the part after the
// second = is dropped, giving 4; in " Spaced Name = 9 " the name keeps its blanks and the number
// doesn't. NoEquals, abc, 300 and 70000 are four bad lines but one report, and Bolt=12 after them
// is still read.
INSTANTIATE_TEST_SUITE_P(
    Files, FamilyListFile,
    ::testing::Values(
        FileCase{"SectionWithBlankLineAndNextSection",
                 "[Start]\r\nNo=1\r\n[FamilyIDs]\r\nAcme=3\r\n\r\nBolt=12\r\n[Other]\r\nZed=9\r\n",
                 {{"Acme", 3}, {"Bolt", 12}},
                 false},
        FileCase{"SectionLineMustMatchExactly", "[familyids]\r\nAcme=3\r\n [FamilyIDs]\r\nBolt=4\r\n", {}, false},
        FileCase{"EmptyNameAndExtraParts",
                 "[FamilyIDs]\r\n=7\r\nAcme=4=x\r\n Spaced Name = 9 \r\n",
                 {{"", 7}, {"Acme", 4}, {" Spaced Name ", 9}},
                 false},
        FileCase{"LineFeedsAloneAndCodePageNames",
                 "[FamilyIDs]\nCaf\xE9=1\nLast=2",
                 {{QString::fromUtf8("Caf\u00e9"), 1}, {"Last", 2}},
                 false},
        FileCase{"OnlyTheFirstSectionIsRead", "[FamilyIDs]\r\nA=1\r\n[X]\r\n[FamilyIDs]\r\nB=2\r\n", {{"A", 1}}, false},
        FileCase{"BadLinesAreSkippedAndReportedOnce",
                 "[FamilyIDs]\r\nAcme=3\r\nNoEquals\r\nWord=abc\r\nBig=300\r\nHuge=70000\r\nBolt=12\r\n",
                 {{"Acme", 3}, {"Bolt", 12}},
                 true}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.title); });

using FamilyList = MainFormFixture;

TEST_F(FamilyList, MissingFileIsReportedOnceAndTheLoadStepGoesOn) {
    Install();
    // Set after Install and before Load, which reads the path.
    SetSetting("DevicePath", "IniFilePath", Path("absent.ini"));
    prompter_.AnswerMsg(qtkit::vbOK);
    MainForm& f = Load(SM_NORMAL, true);
    ASSERT_EQ(prompter_.Shown().size(), 1u);
    EXPECT_TRUE(prompter_.Shown()[0].text.contains("Error Number: 53"));
    EXPECT_EQ(f.Details.ComboFamilyId->count(), 0);
    // The table stays unsized and not sized to zero, so code that walks gFamilies has to ask
    // IsSized first.
    EXPECT_FALSE(gFamilies.IsSized());
    EXPECT_EQ(f.Params.CfgGrid->rowCount(), 16);
    EXPECT_FALSE(f.SaveAsButton->isEnabled()); // read-only restrictions applied
}

TEST_F(FamilyList, EmptyPathAndFolderPathAreReported) {
    for (const QString& path : {QString(), QString("families-folder")}) {
        SCOPED_TRACE(path.toStdString());
        Install();
        QDir().mkpath(Path("families-folder"));
        // The empty path is passed on as it is; run through Path it would no longer be empty.
        SetSetting("DevicePath", "IniFilePath", path.isEmpty() ? path : Path(path));
        // Forgets the boxes of the round before, so that the count of 1 below is this round's own.
        prompter_.Clear();
        prompter_.AnswerMsg(qtkit::vbOK);
        MainForm& f = Load(SM_NORMAL);
        EXPECT_EQ(prompter_.Shown().size(), 1u);
        EXPECT_EQ(f.Params.CfgGrid->rowCount(), 16);
        // The window has to go before the next round installs and loads again.
        form_.reset();
    }
}

} // namespace
