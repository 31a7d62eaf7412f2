// The step commands, the table's mouse and keys and the steps generator,
// worked as a user works them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <memory>

#include "PropDialogFixture.h"
#include "StepsBuilderForm.h"
#include "model/DevicePreparation.h"

namespace params::testing {
namespace {

// Exercises the editing of a parameter's steps: insert, delete, clipboard, icons, typing in cells
// and the generator that builds ranges. The table shows texts that may be rounded, while raw
// 16-bit values are kept beside them, so many tests check both. StepCellText counts the heading as
// row 0, whereas Steps() and BackGrid start at the first step. The fixture points global paths
// into a temporary folder and clears them afterwards. File boxes and the generator open inside a
// click, so their answers or timers are set up before it.
class StepsWindowTest : public PropDialogTest {
protected:
    // The base set-up runs first, and the paths are set before a test opens a dialog. Spot is the
    // folder in which the numbered step icons are kept. The clipboard is cleared because it
    // outlives a test and could hand its text to the next one.
    void SetUp() override {
        PropDialogTest::SetUp();
        work = tmp.path() + QStringLiteral("/work");
        ASSERT_TRUE(QDir().mkpath(tmp.path() + QStringLiteral("/library")));
        model::gDirPath = (tmp.path() + QStringLiteral("/library")).toStdU16String();
        ASSERT_TRUE(QDir().mkpath(work + QStringLiteral("/Spot")));
        model::gWorkDirPath = work.toStdU16String();
        model::gIconPath.clear();
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override {
        // The dialog is destroyed first, while the paths and the base fixture are still in place.
        dialog.reset();
        model::gWorkDirPath.clear();
        model::gDirPath.clear();
        model::gIconPath.clear();
        PropDialogTest::TearDown();
    }
    // A slot with steps named S1..Sn, 8-bit, each 10 values wide.
    PropForm& OpenWithSteps(int n) {
        // Step i covers 10 * i to 10 * i + 9, so S1 is 0-9, S3 is 20-29 and S5 is 40-49. The raw
        // values expected in the tests are worked out from these numbers.
        const int slot = Add(3);
        std::vector<Step> steps;
        for (int i = 0; i < n; ++i)
            steps.push_back({10 * i, 10 * i + 9, false, false, u"S" + std::u16string(1, char16_t(u'0' + i + 1))});
        SetSteps(slot, steps);
        return Open(slot);
    }
    static QStringList Column(const PropForm& f, int col) {
        QStringList out;
        for (int r = 1; r < f.StepRows(); ++r) out << f.StepCellText(r, col);
        return out;
    }
    static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // r counts the heading, as in StepCellText, but item() does not, hence r - 1: step 2 is item
    // row 1.
    static QPoint CellCenter(const PropForm& f, int r, int c) {
        return f.StepGrid->visualItemRect(f.StepGrid->item(r - 1, c)).center();
    }
    // A double click as the platform delivers it: press and release, then the double click.
    static void DoubleClick(const PropForm& f, int r, int c) {
        QTest::mouseClick(f.StepGrid->viewport(), Qt::LeftButton, {}, CellCenter(f, r, c));
        QTest::mouseDClick(f.StepGrid->viewport(), Qt::LeftButton, {}, CellCenter(f, r, c));
    }
    // Writes a real 8 by 8 bitmap, because the preview checks need a file that loads into a
    // pixmap. The check is an EXPECT since ASSERT macros cannot be used in a function that returns
    // a value.
    QString Bitmap(const QString& name) {
        const QString path = tmp.path() + QLatin1Char('/') + name;
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }

    QString work;
};

// ---- Commands ----

TEST_F(StepsWindowTest, InsertAtThreeOfFive) {
    PropForm& f = OpenWithSteps(5);
    f.SetCurrentStepCell(3, kColName);
    Click(f.InsertStepButton);
    EXPECT_EQ(Column(f, kColName), (QStringList{"S1", "S2", "New", "S3", "S4", "S5"}));
    EXPECT_EQ(Column(f, kColNumber), (QStringList{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(f.StepCellText(3, kColMin) + f.StepCellText(3, kColMax), QStringLiteral("00"));
    EXPECT_EQ(f.StepCellText(3, kColDiscrete), QStringLiteral("No"));
    // The raw rows have to shift together with the visible ones: the new step's zero is at index
    // 2, and S3, now the fourth step, is at index 3 with 20 * 257 = 5140. If the two drifted
    // apart, a step would carry another step's values.
    EXPECT_EQ(f.BackGrid->rowCount(), 6);
    EXPECT_EQ(f.BackGrid->item(2, 0)->text(), QStringLiteral("0"));
    EXPECT_EQ(f.BackGrid->item(3, 0)->text(), QString::number(20 * 257)) << "S3 keeps its raw value";
    EXPECT_TRUE(f.CmdApply->isEnabled());
}

TEST_F(StepsWindowTest, DeleteDownToOneStep) {
    PropForm& f = OpenWithSteps(3);
    f.SetCurrentStepCell(1, kColName);
    Click(f.DelStep);
    EXPECT_EQ(Column(f, kColName), (QStringList{"S2", "S3"}));
    EXPECT_TRUE(f.DelStep->isEnabled());
    f.SetCurrentStepCell(2, kColName);
    Click(f.DelStep);
    EXPECT_EQ(Column(f, kColName), QStringList{"S2"});
    EXPECT_FALSE(f.DelStep->isEnabled());
    EXPECT_FALSE(f.facetButton4->isEnabled());
    // The button is disabled by now, so the handler is called directly to reach its own guard.
    f.SetCurrentStepCell(1, kColName);
    f.DelStep_Click(); // even when called, the last step stays
    EXPECT_EQ(f.StepRows(), 2);
    EXPECT_EQ(f.BackGrid->rowCount(), 1);
}

TEST_F(StepsWindowTest, AddStopsAt128Steps) {
    PropForm& f = OpenWithSteps(1);
    Click(f.AddStep);
    EXPECT_EQ(Column(f, kColName), (QStringList{"S1", "New"}));
    EXPECT_TRUE(f.CmdApply->isEnabled());
    while (f.AddStep->isEnabled() && f.StepRows() < 300) Click(f.AddStep);
    // The limit of 128 closes both Add and Insert. The bound of 300 rows in the loop keeps the
    // test from running on if the button stayed enabled.
    EXPECT_EQ(f.StepRows() - 1, 128);
    EXPECT_FALSE(f.InsertStepButton->isEnabled());
    EXPECT_EQ(f.BackGrid->rowCount(), 128);
    f.SetCurrentStepCell(5, kColName);
    Click(f.DelStep);
    EXPECT_TRUE(f.AddStep->isEnabled());
    EXPECT_TRUE(f.InsertStepButton->isEnabled());
}

TEST_F(StepsWindowTest, ClipboardCarriesFiveFieldsExactly) {
    const int slot = Add(3);
    SetSteps(slot, {{0, 25, true, false, u"Red"}, {26, 50, false, false, u"Blue"}});
    Par(slot).Steps.Items[1].Flags |= 8;
    PropForm& f = Open(slot);
    // The current cell is Max, yet Copy takes the whole step: name, Min, Max and two flags,
    // separated by tabs. Dark gel and icon are not in the text, so the paste cases below try five
    // fields as well as seven.
    f.SetCurrentStepCell(1, kColMax);
    Click(f.facetButton3);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Red\t0\t25\tYes\tNo"));

    // Cut copies and deletes.
    Click(f.facetButton4);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Red\t0\t25\tYes\tNo"));
    EXPECT_EQ(Column(f, kColName), QStringList{"Blue"});
}

// An empty cells list marks a refusal, and refusal then has to be set, because the test compares
// it with the start of the message. Otherwise cells needs seven texts, as indexes 5 and 6 are read
// for dark gel and icon.
struct PasteCase {
    const char* what;
    bool talvek;
    const char* text;
    std::vector<const char*> cells; // Name to Icon of the pasted step; empty: the paste is refused
    const char* refusal = nullptr;  // the start of the box a refused paste shows
};
// GoogleTest finds this function by its argument type and prints the case's words in its output
// instead of the raw bytes.
void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.what; }

class PasteTest : public StepsWindowTest, public ::testing::WithParamInterface<PasteCase> {};

// Step 2 is chosen by a click on its name and replaced by the clipboard's
// text; Apply then stores what the table shows.
TEST_P(PasteTest, FillsTheFieldsInOrderOrChangesNothing) {
    const PasteCase& c = GetParam();
    if (c.talvek) UseTalvek();
    const int slot = Add(3);
    SetSteps(slot, {{1, 25, true, false, u"Red"}, {26, 50, false, false, u"Blue", u"blue.bmp"}});
    PropForm& f = Open(slot);
    QTest::mouseClick(f.StepGrid->viewport(), Qt::LeftButton, {}, CellCenter(f, 2, kColName));
    QStringList before;
    for (int col = kColName; col <= kColIcon; ++col) before << f.StepCellText(2, col);
    // The texts alone could hide a change to the kept values, so the raw pair is compared too.
    // Index 1 is step 2 here.
    const QString rawBefore = f.Steps().RawMin(1) + "-" + f.Steps().RawMax(1);
    QGuiApplication::clipboard()->setText(QString::fromLatin1(c.text));
    Click(f.facetButton2);

    QStringList after;
    for (int col = kColName; col <= kColIcon; ++col) after << f.StepCellText(2, col);
    if (c.cells.empty()) {
        ASSERT_EQ(prompter.MessageTexts().size(), 1u);
        EXPECT_TRUE(prompter.MessageTexts()[0].startsWith(QString::fromLatin1(c.refusal)))
            << prompter.MessageTexts()[0].toStdString();
        EXPECT_EQ(after, before) << "a refused paste changes nothing";
        EXPECT_EQ(f.Steps().RawMin(1) + "-" + f.Steps().RawMax(1), rawBefore);
        // Apply runs after the refusal as well, to show that the dialog still saves and that the
        // old step is what it stores.
        Click(f.CmdApply);
        EXPECT_TRUE(f.OkToSave);
        EXPECT_EQ(Par(slot).Steps.Items[1].Name, u"Blue");
        return;
    }
    QStringList expected;
    for (const char* cell : c.cells) expected << QString::fromLatin1(cell);
    EXPECT_EQ(after, expected);
    EXPECT_TRUE(prompter.MessageTexts().empty());
    Click(f.CmdApply);
    ASSERT_TRUE(f.OkToSave);
    const model::ParamStep& s = Par(slot).Steps.Items[1];
    EXPECT_EQ(s.MinLow, 30);
    EXPECT_EQ(s.MaxLow, 40);
    // For Talvek the expected texts at 5 and 6 are empty although the clipboard held Yes and
    // lamp.bmp, so the stored step must have neither the flag nor an icon name.
    EXPECT_EQ((s.Flags & 8) != 0, expected[5] == QLatin1String("Yes")) << "dark gel";
    EXPECT_EQ(QString::fromStdU16String(s.IconFile.Str()), expected[6]);
}

// Accepted cases use 30-40 so that the pasted step starts after step 1, which ends at 25, and
// Apply finds no overlap. The five-field case also shows that absent fields are cleared: the
// replaced step had blue.bmp and ends without an icon. A Max of 300 brings another message than a
// field that is absent or no number.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasteTest,
    ::testing::Values(
        PasteCase{"Orvalis, seven fields",
                  false,
                  "Green\t30\t40\tNo\tYes\tYes\tlamp.bmp",
                  {"Green", "30", "40", "No", "Yes", "Yes", "lamp.bmp"}},
        PasteCase{"Orvalis, the five that Copy writes",
                  false,
                  "Green\t30\t40\tYes\tNo",
                  {"Green", "30", "40", "Yes", "No", "", ""}},
        PasteCase{"Talvek, seven fields: the hidden two stay empty",
                  true,
                  "Green\t30\t40\tNo\tYes\tYes\tlamp.bmp",
                  {"Green", "30", "40", "No", "Yes", "", ""}},
        PasteCase{"Orvalis, a name alone", false, "Plain", {}, "Illegal value in fields!"},
        PasteCase{"Talvek, a name alone", true, "Plain", {}, "Illegal value in fields!"},
        PasteCase{"Orvalis, a Max beyond 8 bits", false, "Big\t30\t300\tNo\tNo", {}, "Error Number: 6 Overflow"},
        PasteCase{"Talvek, a Min that is no number", true, "Red\tx\t40\tNo\tNo", {}, "Illegal value in fields!"}));

TEST_F(StepsWindowTest, PasteRebuildsOnlyThePastedStep) {
    const int slot = Add(3);
    MakeSixteen(slot, 8);
    SetSteps(slot, {{4660, 9000}, {9001, 20000}, {20001, 30000}}, true);
    PropForm& f = Open(slot);
    Click(f.Option2); // percent: the texts are rounded, the raw values are not
    f.SetCurrentStepCell(1, kColName);
    Click(f.facetButton3);
    // 4660 of 65535 is 7.11 percent and 9000 is 13.73, so Copy takes the rounded texts 7 and 14.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("S\t7\t14\tNo\tNo"));
    f.SetCurrentStepCell(3, kColName);
    Click(f.facetButton2);
    // 7 percent of 65535 is 4587.45, kept as 4587, so a paste in this view does not carry the
    // exact 4660. Rebuilding the other steps from their texts would shift them in the same way,
    // which the next two checks rule out.
    EXPECT_EQ(f.Steps().RawMin(2), QStringLiteral("4587"));
    EXPECT_EQ(f.Steps().RawMin(0), QStringLiteral("4660")) << "untouched steps keep their precision";
    EXPECT_EQ(f.Steps().RawMax(1), QStringLiteral("20000"));
}

TEST_F(StepsWindowTest, CommandsOnAnEmptyTableDoNothing) {
    const int slot = Add(3);
    SetSteps(slot, {});
    PropForm& f = Open(slot);
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    Click(f.facetButton3);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
    // Direct calls make the check independent of whether the buttons are enabled. The one row left
    // is the heading.
    f.InsertStepButton_Click();
    f.facetButton2_Click();
    EXPECT_EQ(f.StepRows(), 1);
    Click(f.AddStep);
    EXPECT_EQ(Column(f, kColName), QStringList{"New"});
}

// ---- Icons ----

TEST_F(StepsWindowTest, BrowseAndDeleteTheStepIcon) {
    PropForm& f = OpenWithSteps(2);
    const QString icon = Bitmap(QStringLiteral("lamp.bmp"));
    f.SetCurrentStepCell(2, kColName);
    // An empty path stands for a cancelled file box. No icon folder is remembered yet, so the box
    // starts in the work folder.
    prompter.AnswerFile(QString());
    Click(f.ButtonBrowseIcon);
    EXPECT_TRUE(f.StepCellText(2, kColIcon).isEmpty());
    EXPECT_TRUE(model::gIconPath.empty()) << "a cancel remembers no folder";
    ASSERT_EQ(prompter.Shown().size(), 1u);
    EXPECT_EQ(prompter.Shown()[0].title, QStringLiteral("Load Icon..."));
    EXPECT_EQ(prompter.Shown()[0].startDir, work);

    prompter.AnswerFile(icon);
    Click(f.ButtonBrowseIcon);
    // Until a save the cell holds the full path of the chosen file. What gIconPath remembers is
    // the folder with its closing slash, not the file.
    EXPECT_EQ(f.StepCellText(2, kColIcon), icon);
    EXPECT_EQ(model::gIconPath, (tmp.path() + QLatin1Char('/')).toStdU16String());
    EXPECT_FALSE(f.ImageTemp->pixmap().isNull());
    // The preview belongs to the current step, so moving between steps has to clear it as well as
    // load it again.
    f.SetCurrentStepCell(1, kColName);
    EXPECT_TRUE(f.ImageTemp->pixmap().isNull()) << "the other step has no icon";
    f.SetCurrentStepCell(2, kColName);
    EXPECT_FALSE(f.ImageTemp->pixmap().isNull());

    Click(f.facetButtonDeleteIcon);
    EXPECT_TRUE(f.StepCellText(2, kColIcon).isEmpty());
    EXPECT_TRUE(f.ImageTemp->pixmap().isNull());
}

TEST_F(StepsWindowTest, MovedStepsKeepTheirIcons) {
    const int slot = Add(3);
    SetSteps(slot, {{0, 9}, {10, 19, false, false, u"Lit", u"0000_002.bmp"}});
    const QString file = work + QStringLiteral("/Spot/0000_002.bmp");
    ASSERT_TRUE(QFile::copy(Bitmap(QStringLiteral("x.bmp")), file));
    PropForm& f = Open(slot);
    EXPECT_EQ(f.StepCellText(2, kColIcon), QStringLiteral("0000_002.bmp"));
    f.SetCurrentStepCell(1, kColName);
    // Inserting above moves Lit from step 2 to step 3, so 0000_002.bmp no longer fits its number.
    // The cell changes to the full path, which keeps pointing at the same file whatever number the
    // step gets.
    Click(f.InsertStepButton);
    EXPECT_EQ(f.StepCellText(3, kColName), QStringLiteral("Lit"));
    EXPECT_EQ(f.StepCellText(3, kColIcon), file) << "its file is copied under its new number at the write";
}

// ---- Keys and mouse ----

TEST_F(StepsWindowTest, KeysMoveToggleAndType) {
    PropForm& f = OpenWithSteps(2);
    f.StepGrid->setFocus();
    f.SetCurrentStepCell(2, kColName);
    QTest::keyClick(f.StepGrid, Qt::Key_Return);
    EXPECT_EQ(f.CurrentStepRow(), 1) << "Enter on the last step goes to the first";
    f.SetCurrentStepCell(2, kColIcon);
    QTest::keyClick(f.StepGrid, Qt::Key_Tab);
    EXPECT_EQ(f.CurrentStepRow(), 1);
    EXPECT_EQ(f.CurrentStepCol(), kColName);
    QTest::keyClick(f.StepGrid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f.CurrentStepRow(), 2);
    EXPECT_EQ(f.CurrentStepCol(), kColDarkGel) << "the last column Orvalis shows";
    EXPECT_EQ(f.focusWidget(), f.StepGrid) << "Tab stays in the table";

    f.SetCurrentStepCell(1, kColStopper);
    QTest::keyClick(f.StepGrid, Qt::Key_Space);
    EXPECT_EQ(f.StepCellText(1, kColStopper), QStringLiteral("Yes"));
    // The name is made to read like a flag, so a toggle that went by the cell's text instead of
    // its column would turn it into No.
    f.SetCurrentStepCell(1, kColName);
    f.OpenGridText(QString());
    QTest::keyClicks(f.GridText, QStringLiteral("Yes"));
    QTest::keyClick(f.GridText, Qt::Key_Return);
    f.SetCurrentStepCell(1, kColName);
    QTest::keyClick(f.StepGrid, Qt::Key_Space);
    EXPECT_EQ(f.StepCellText(1, kColName), QStringLiteral("Yes")) << "Space toggles flags only";

    // A typed character opens the editor with that character alone.
    f.SetCurrentStepCell(2, kColMin);
    // The first key blanks the cell and starts the editor, so 7 and 5 give 75, raw 75 * 257 =
    // 19275, with nothing left of the old 10. The cell takes 75 although the step's Max is 19,
    // since the two are not compared until Apply.
    QTest::keyClick(f.StepGrid, Qt::Key_7, Qt::NoModifier);
    EXPECT_TRUE(f.GridText->isVisible());
    EXPECT_EQ(f.GridText->text(), QStringLiteral("7"));
    EXPECT_TRUE(f.StepCellText(2, kColMin).isEmpty());
    QTest::keyClick(f.GridText, Qt::Key_5);
    QTest::keyClick(f.GridText, Qt::Key_Return);
    EXPECT_EQ(f.StepCellText(2, kColMin), QStringLiteral("75"));
    EXPECT_EQ(f.Steps().RawMin(1), QString::number(75 * 257));

    // Flags and the Icon column are never typed into.
    for (int col : {kColDarkGel, kColIcon, kColDiscrete}) {
        f.SetCurrentStepCell(2, col);
        const QString before = f.StepCellText(2, col);
        QTest::keyClick(f.StepGrid, Qt::Key_X);
        EXPECT_FALSE(f.GridText->isVisible()) << col;
        EXPECT_EQ(f.StepCellText(2, col), before) << col;
    }

    // Ctrl+Tab leaves the table.
    QTest::keyClick(f.StepGrid, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_NE(f.focusWidget(), f.StepGrid);
}

TEST_F(StepsWindowTest, ScrollingCommitsAnOpenEditor) {
    // Twenty steps are there to make the table taller than its view. With nothing to scroll,
    // setValue would change nothing and the editor would stay open.
    PropForm& f = OpenWithSteps(20);
    f.SetCurrentStepCell(1, kColMax);
    f.StepGrid->setFocus();
    QTest::keyClick(f.StepGrid, Qt::Key_4);
    ASSERT_TRUE(f.GridText->isVisible());
    // No Enter is sent: the scroll itself has to commit the 4 to step 1, raw 4 * 257 = 1028, and
    // not to a row that scrolled into its place.
    f.StepGrid->verticalScrollBar()->setValue(f.StepGrid->verticalScrollBar()->maximum());
    EXPECT_FALSE(f.GridText->isVisible());
    EXPECT_EQ(f.StepCellText(1, kColMax), QStringLiteral("4"));
    EXPECT_EQ(f.Steps().RawMax(0), QString::number(4 * 257));
}

TEST_F(StepsWindowTest, MouseTogglesFlagsSelectsStepsAndOpensTheEditor) {
    PropForm& f = OpenWithSteps(3);
    QTest::mouseClick(f.StepGrid->viewport(), Qt::LeftButton, {}, CellCenter(f, 2, kColDiscrete));
    EXPECT_EQ(f.StepCellText(2, kColDiscrete), QStringLiteral("Yes"));
    QTest::mouseClick(f.StepGrid->viewport(), Qt::LeftButton, {}, CellCenter(f, 2, kColDiscrete));
    EXPECT_EQ(f.StepCellText(2, kColDiscrete), QStringLiteral("No"));
    EXPECT_TRUE(f.CmdApply->isEnabled());

    QTest::mouseClick(f.StepGrid->viewport(), Qt::LeftButton, {}, CellCenter(f, 3, kColNumber));
    // A click on the number selects the whole step, one item for each column.
    EXPECT_EQ(f.StepGrid->selectedItems().size(), kStepColumns);

    int doubles = 0;
    QObject::connect(f.StepGrid, &QTableWidget::cellDoubleClicked, [&] { ++doubles; });
    DoubleClick(f, 2, kColName);
    EXPECT_EQ(doubles, 1);
    EXPECT_TRUE(f.GridText->isVisible());
    EXPECT_EQ(f.GridText->text(), QStringLiteral("S2"));
    EXPECT_EQ(f.GridText->maxLength(), 24);
}

TEST_F(StepsWindowTest, TalvekPercentViewTakesNoEdits) {
    UseTalvek();
    const int slot = Add(3);
    SetSteps(slot, {{10, 20}, {21, 30}});
    PropForm& f = Open(slot);
    Click(f.Option2);
    f.CmdApply->setEnabled(false);
    f.SetCurrentStepCell(1, kColName);
    QTest::keyClick(f.StepGrid, Qt::Key_Return);
    // With two steps, an Enter that worked would move to row 2, so staying on 1 shows that this
    // view ignores it.
    EXPECT_EQ(f.CurrentStepRow(), 1);
    EXPECT_TRUE(f.CmdApply->isEnabled()) << "any key still enables Apply";
    DoubleClick(f, 1, kColName);
    EXPECT_FALSE(f.GridText->isVisible());
    f.SetCurrentStepCell(1, kColMin);
    QTest::keyClick(f.StepGrid, Qt::Key_3);
    EXPECT_FALSE(f.GridText->isVisible());
}

// ---- The generator ----

TEST_F(StepsWindowTest, GeneratorBuildsNewSteps) {
    PropForm& f = OpenWithSteps(2);
    // Shown with show() and not exec(), so control stays with the test and it can work the window
    // directly.
    StepsBuilderForm b(f);
    b.show();
    EXPECT_EQ(b.NumTxt->text(), QStringLiteral("1"));
    EXPECT_EQ(b.NameTxt->text(), QStringLiteral("step"));
    EXPECT_EQ(b.MaxText->text(), QStringLiteral("255"));
    QTest::mouseClick(b.Text1, Qt::LeftButton);
    EXPECT_EQ(b.Text1->text(), QStringLiteral("Yes"));
    b.NumTxt->selectAll();
    QTest::keyClicks(b.NumTxt, QStringLiteral("1x0"));
    EXPECT_EQ(b.NumTxt->text(), QStringLiteral("10"));
    QTest::mouseClick(b.BuildNewStepButton, Qt::LeftButton);
    EXPECT_EQ(b.result(), QDialog::Accepted);
    // Ten steps and the heading: building replaces the two steps that were there.
    ASSERT_EQ(f.StepRows(), 11);
    EXPECT_EQ(f.StepCellText(9, kColName), QStringLiteral("step9"));
    EXPECT_EQ(f.StepCellText(10, kColName), QStringLiteral("step10"));
    // The 256 values are split into ten parts of 25.6. Step 4 starts at 3 * 25.6 = 76.8, cut to
    // 76, and ends one below 4 * 25.6 = 102.4, cut to 102, so at 101.
    EXPECT_EQ(f.StepCellText(4, kColMin) + "-" + f.StepCellText(4, kColMax), QStringLiteral("76-101"));
    EXPECT_EQ(f.StepCellText(4, kColDiscrete), QStringLiteral("Yes"));
    // Generated steps use 256, not the 257 of typed ones, and Max fills the low byte: 76 * 256 =
    // 19456 and 101 * 256 + 255 = 26111. A step starting at 102 begins at 26112, so no 16-bit
    // value is left between the two.
    EXPECT_EQ(f.Steps().RawMin(3), QString::number(76 * 256));
    EXPECT_EQ(f.Steps().RawMax(3), QString::number(101 * 256 + 255));
    EXPECT_TRUE(f.DelStep->isEnabled());
}

TEST_F(StepsWindowTest, GeneratorKeepsTalvekValuesToEightBits) {
    UseTalvek();
    PropForm& f = OpenWithSteps(2);
    f.ComboParResoulution->setFocus();
    QTest::keyClick(f.ComboParResoulution, Qt::Key_Down); // "16 bit" ticks the hidden box
    ASSERT_EQ(f.WorkMode(), kDecimal16);
    StepsBuilderForm b(f);
    EXPECT_EQ(b.MaxText->text(), QStringLiteral("255"));
    // The limit for Talvek stays at 255 even in the 16-bit work mode, so 256 is the first value to
    // be refused.
    b.MaxText->setText(QStringLiteral("256"));
    QTest::mouseClick(b.BuildNewStepButton, Qt::LeftButton);
    EXPECT_EQ(prompter.MessageTexts(), std::vector<QString>{QStringLiteral("Illegal Values !")});
}

TEST_F(StepsWindowTest, GeneratorInsertsARangeAtTheSelectedStep) {
    PropForm& f = OpenWithSteps(6);
    f.SetCurrentStepCell(5, kColName);
    StepsBuilderForm b(f);
    b.show();
    b.NumTxt->setText(QStringLiteral("3"));
    // 300 is past 255, and the refusal has to come before a row is inserted: six steps and the
    // heading stay at 7 rows.
    b.MaxText->setText(QStringLiteral("300"));
    QTest::mouseClick(b.Command1, Qt::LeftButton);
    EXPECT_EQ(prompter.MessageTexts(), std::vector<QString>{QStringLiteral("Illegal Values !")});
    EXPECT_EQ(f.StepRows(), 7) << "refused: nothing inserted";
    b.MaxText->setText(QStringLiteral("29"));
    QTest::mouseClick(b.Command1, Qt::LeftButton);
    // New steps are named after the row they land on, so three inserted at step 5 become step5 to
    // step7. Their range is not compared with the neighbours here: S4 covers 30-39 while the new
    // steps end at 29.
    EXPECT_EQ(Column(f, kColName), (QStringList{"S1", "S2", "S3", "S4", "step5", "step6", "step7", "S5", "S6"}));
    EXPECT_EQ(f.StepCellText(8, kColNumber), QStringLiteral("8"));
    // S5 started at 40 and is now index 7 with 40 * 257 = 10280. The last new step ends at 29 *
    // 256 + 255 = 7679, so both scales can stand in one table.
    EXPECT_EQ(f.Steps().RawMin(7), QString::number(40 * 257)) << "moved steps keep their raw values";
    EXPECT_EQ(f.Steps().RawMax(6), QString::number(29 * 256 + 255));
}

TEST_F(StepsWindowTest, BuildStepsOpensTheGeneratorAndEnablesApply) {
    PropForm& f = OpenWithSteps(1);
    // The click on BuildSteps does not return until the generator closes, so the work on it is
    // scheduled first and runs in the event loop of the open window. Without the timer the test
    // would wait for a user.
    QTimer::singleShot(0, &f, [&f] {
        auto* b = f.findChild<StepsBuilderForm*>();
        ASSERT_NE(b, nullptr);
        b->close(); // closing builds nothing
    });
    Click(f.BuildSteps);
    EXPECT_EQ(f.StepRows(), 2);
    EXPECT_TRUE(f.CmdApply->isEnabled());
}

// ---- As a person works ----

TEST_F(StepsWindowTest, BuildRenameMoveIconApplySaveAndOpenAgain) {
    const int slot = Add(3);
    PropForm& f = Open(slot);
    QTimer::singleShot(0, &f, [&f] {
        auto* b = f.findChild<StepsBuilderForm*>();
        ASSERT_NE(b, nullptr);
        b->NumTxt->setText(QStringLiteral("8"));
        QTest::mouseClick(b->BuildNewStepButton, Qt::LeftButton);
    });
    Click(f.BuildSteps);
    ASSERT_EQ(f.StepRows(), 9);
    // Eight parts of 256 values are 32 wide, so step 8 runs from 7 * 32 = 224 to 255.
    EXPECT_EQ(f.StepCellText(8, kColMin) + "-" + f.StepCellText(8, kColMax), QStringLiteral("224-255"));

    // Rename step 2 by typing over it.
    f.StepGrid->setFocus();
    f.SetCurrentStepCell(2, kColName);
    QTest::keyClicks(f.StepGrid, QStringLiteral("W"));
    QTest::keyClicks(f.GridText, QStringLiteral("ide"));
    QTest::keyClick(f.GridText, Qt::Key_Return);
    // Give step 3 an icon, then move step 1 onto step 3's place by Cut and Paste.
    f.SetCurrentStepCell(3, kColName);
    prompter.AnswerFile(Bitmap(QStringLiteral("gobo.bmp")));
    Click(f.ButtonBrowseIcon);
    f.SetCurrentStepCell(8, kColName);
    Click(f.facetButton4); // step 8 (224-255) to the clipboard, removed
    // Paste overwrites step 1 and does not insert, so seven steps remain and the first range,
    // 0-31, is gone. Step 3 keeps its number, which decides the name of its icon file at the save.
    f.SetCurrentStepCell(1, kColName);
    Click(f.facetButton2); // replaces step 1
    EXPECT_EQ(Column(f, kColName), (QStringList{"step8", "Wide", "step3", "step4", "step5", "step6", "step7"}));
    // The order is wrong now: Apply says so and writes nothing.
    Click(f.CmdApply);
    // Step 1 now covers 224-255 and Wide 32-63, so the first pair is out of order and is the one
    // named in the message.
    EXPECT_FALSE(f.OkToSave);
    EXPECT_EQ(prompter.MessageTexts().back(),
              QStringLiteral("You have overlapping values in steps1 and 2.\r\nPlease Fix them and save again."));
    // Typing 0, Tab to Max and 31 gives step 1 a range that ends just before Wide's 32, so OK can
    // save.
    f.SetCurrentStepCell(1, kColMin);
    f.OpenGridText(QString());
    QTest::keyClicks(f.GridText, QStringLiteral("0"));
    QTest::keyClick(f.GridText, Qt::Key_Tab);
    f.OpenGridText(QString());
    QTest::keyClicks(f.GridText, QStringLiteral("31"));
    QTest::keyClick(f.GridText, Qt::Key_Return);
    Click(f.CmdOk);
    EXPECT_FALSE(f.isVisible());
    ASSERT_EQ(Par(slot).Steps.Count, 7);
    EXPECT_EQ(Par(slot).Steps.Items[1].Name, u"Wide");
    EXPECT_EQ(Par(slot).Steps.Items[0].MaxLow, 31);

    // Saved: the chosen icon is copied under the step's number; loaded again, the dialog shows it.
    SaveAndLoadAgain();
    EXPECT_TRUE(QFileInfo::exists(work + QStringLiteral("/Spot/0000_003.bmp")));
    // The parameter is found by its type, so the test does not rely on the load giving it the same
    // slot.
    const int loaded = SlotOfType(model::testing::kDimmer);
    ASSERT_GE(loaded, 0);
    PropForm& again = Open(loaded);
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(again.StepCellText(3, kColIcon), QStringLiteral("0000_003.bmp"));
    EXPECT_EQ(again.StepCellText(2, kColName), QStringLiteral("Wide"));
    EXPECT_EQ(again.StepRows(), 8);
    again.SetCurrentStepCell(3, kColName);
    // The cell holds a bare name again, so the preview appears only if the name and the folder of
    // the copied file agree.
    EXPECT_FALSE(again.ImageTemp->pixmap().isNull());
}

} // namespace
} // namespace params::testing
