// The parameter dialog as a user works it: clicks, keys and what it shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "ParamsDialogs.h"
#include "PropDialogFixture.h"

namespace params::testing {
namespace {

// Works the parameter dialog with simulated clicks and keys, then compares the visible widgets,
// the raw values kept beside them and the stored parameter. A test adds a parameter with Add,
// shapes it through Par, MakeSixteen and SetSteps, and opens it last, because the dialog fills its
// fields at load. Where Talvek behaviour is wanted, UseTalvek comes before all of that. Refusal
// tests take State before the click and compare it afterwards, since a failed Apply or OK must
// write nothing. The prompter answers message boxes and records them for the checks.
const QString kTaken = QStringLiteral("Can't assign fine part on this offset!\r\nPlease Correct it");

class PropWindowTest : public PropDialogTest {
protected:
    static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // Sends keystrokes over the selected text instead of calling setText, so the box's input
    // filter and edit handlers run as they do for a user.
    static void Retype(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // Rows count the heading as 0, so r = 1 is the first step.
    static QString Range(const PropForm& f, int r) {
        return f.StepCellText(r, kColMin) + "-" + f.StepCellText(r, kColMax);
    }
};

TEST_F(PropWindowTest, OpensOnAnOrvalis16BitParameter) {
    const int slot = Add(3);
    // The fine offset is stored from zero and shown from one: 7 here appears as 8 in Txt16 below.
    MakeSixteen(slot, 7);
    Par(slot).HomeHigh = 1;
    Par(slot).HomeLow = 2;
    SetSteps(slot, {{0, 4660, false, false, u"Low"}, {4661, 65535, true, false, u"High", u"gone.bmp"}}, true);
    PropForm& f = Open(slot);

    EXPECT_EQ(model::gPropForm, &f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Parameter Properties : Dimmer (3)"));
    EXPECT_EQ(f.TxtHome->text(), QStringLiteral("258"));
    EXPECT_EQ(f.BackHome->text(), QStringLiteral("258"));
    EXPECT_FALSE(f.BackHome->isVisible());
    EXPECT_EQ(f.ComboParResoulution->currentText(), QStringLiteral("16 bit"));
    EXPECT_EQ(f.Txt16->text(), QStringLiteral("8"));
    EXPECT_TRUE(f.Txt16->isEnabled());
    EXPECT_EQ(f.Txt16->maxLength(), 3);
    EXPECT_TRUE(f.OptionWork16Bit->isVisible());
    EXPECT_EQ(f.WorkMode(), kDecimal16);
    EXPECT_TRUE(f.TextParName->isVisible());
    EXPECT_FALSE(f.ComboType->isVisible());
    EXPECT_EQ(f.LabelLIbName->text(), QStringLiteral("Name"));
    EXPECT_EQ(f.ComboName->currentText(), QStringLiteral("Dimmer"));
    EXPECT_EQ(f.ComboBank->currentText(), QStringLiteral("Intensity"));
    EXPECT_FALSE(f.CmdApply->isEnabled()) << "a completed load leaves Apply disabled";
    // Two steps give three rows because StepRows counts the heading. BackGrid has no heading row,
    // so the second step is row 2 for StepCellText but row 1 there.
    ASSERT_EQ(f.StepRows(), 3);
    EXPECT_EQ(f.StepCellText(0, kColDarkGel), QStringLiteral("Dark Gel"));
    EXPECT_EQ(f.StepCellText(2, kColName), QStringLiteral("High"));
    EXPECT_EQ(Range(f, 2), QStringLiteral("4661-65535"));
    EXPECT_EQ(f.StepCellText(2, kColDiscrete), QStringLiteral("Yes"));
    EXPECT_EQ(f.StepCellText(2, kColIcon), QStringLiteral("gone.bmp"));
    EXPECT_EQ(f.BackGrid->item(1, 0)->text(), QStringLiteral("4661"));
    EXPECT_TRUE(f.DelStep->isEnabled());
    EXPECT_TRUE(f.IAmActive);

    dialog.reset();
    EXPECT_EQ(model::gPropForm, nullptr);
}

TEST_F(PropWindowTest, OpensOnATalvekParameter) {
    UseTalvek();
    const int slot = Add(3);
    MakeSixteen(slot, 7);
    // A 16-bit Talvek home box shows the high byte by itself: 9 stays 9, where joining the bytes
    // as Orvalis does would give at least 9 * 256 = 2304.
    Par(slot).HomeHigh = 9;
    Par(slot).LibType = 2;
    PropForm& f = Open(slot);
    EXPECT_EQ(f.TxtHome->text(), QStringLiteral("9"));
    EXPECT_TRUE(f.BackHome->text().isEmpty());
    EXPECT_FALSE(f.OptionWork16Bit->isVisible());
    EXPECT_FALSE(f.TextParName->isVisible());
    EXPECT_FALSE(f.PictureIcon->isVisible());
    EXPECT_TRUE(f.ComboType->isVisible());
    EXPECT_EQ(f.ComboType->currentText(), QStringLiteral("Beam"));
    EXPECT_EQ(f.LabelLIbName->text(), QStringLiteral("Library"));
    EXPECT_EQ(f.ComboParamProfile->count(), 2);
    EXPECT_EQ(f.StepCellText(0, kColDarkGel), QString());
}

TEST_F(PropWindowTest, DisplayModesSwitchTheTableAndTheHomeValue) {
    const int slot = Add(3);
    Par(slot).HomeLow = 128;
    SetSteps(slot, {{0, 127}, {128, 255}});
    PropForm& f = Open(slot);
    EXPECT_EQ(f.WorkMode(), kDecimal8);
    EXPECT_FALSE(f.OptionWork16Bit->isEnabled());

    Click(f.Option2);
    EXPECT_EQ(f.WorkMode(), kPercent);
    // 127 of 255 is 49.8 percent and 128 is 50.2, so both show as 50. The way back to decimal
    // therefore has to use the kept raw values, as the text 50 cannot tell 127 from 128.
    EXPECT_EQ(Range(f, 1), QStringLiteral("0-50"));
    EXPECT_EQ(Range(f, 2), QStringLiteral("50-100"));
    EXPECT_EQ(f.TxtHome->text(), QStringLiteral("50"));
    Click(f.Option1);
    EXPECT_EQ(Range(f, 2), QStringLiteral("128-255"));
    EXPECT_EQ(f.TxtHome->text(), QStringLiteral("128"));

    // "16 bit" from the resolution list: the fine offset opens and the view is 16-bit.
    f.ComboParResoulution->setFocus();
    QTest::keyClick(f.ComboParResoulution, Qt::Key_Down);
    EXPECT_EQ(f.ComboParResoulution->currentIndex(), 1);
    EXPECT_TRUE(f.Txt16->isEnabled());
    EXPECT_EQ(f.OptionWork16Bit->checkState(), Qt::Checked);
    EXPECT_EQ(f.WorkMode(), kDecimal16);
    // Step limits widen by 257 but the home value by 256: 128 * 257 = 32896 and 255 * 257 = 65535,
    // while home becomes 128 * 256 = 32768. The factor 257 puts the top of the 8-bit range exactly
    // on the top of the 16-bit range.
    EXPECT_EQ(Range(f, 2), QStringLiteral("32896-65535"));
    EXPECT_EQ(f.TxtHome->text(), QStringLiteral("32768"));
    EXPECT_TRUE(f.CmdApply->isEnabled());
    Click(f.OptionWork16Bit);
    EXPECT_EQ(f.WorkMode(), kDecimal8);
    EXPECT_EQ(Range(f, 2), QStringLiteral("128-255"));
}

TEST_F(PropWindowTest, TalvekPercentIsAReadOnlyView) {
    UseTalvek();
    const int slot = Add(3);
    Par(slot).HomeLow = 128;
    SetSteps(slot, {{10, 20}});
    PropForm& f = Open(slot);
    Click(f.Option2);
    // 10 of 255 is 3.92 percent and 20 is 7.84, so in this view the Min text is rounded up and the
    // Max text down.
    EXPECT_EQ(Range(f, 1), QStringLiteral("4-7"));
    EXPECT_EQ(f.TxtHome->text(), QStringLiteral("50"));
    EXPECT_TRUE(f.TxtHome->isReadOnly());
    EXPECT_FALSE(f.PictureEditSTepsTable->isEnabled());
    EXPECT_FALSE(f.PictureEditSteps->isEnabled());
    // If a second click kept the texts again, 4-7 would take the place of 10-20 and the switch
    // back would show the rounded figures.
    Click(f.Option2); // again: the kept values stay
    Click(f.Option1);
    EXPECT_EQ(Range(f, 1), QStringLiteral("10-20"));
    EXPECT_EQ(f.TxtHome->text(), QStringLiteral("128"));
    EXPECT_FALSE(f.TxtHome->isReadOnly());
    EXPECT_TRUE(f.PictureEditSTepsTable->isEnabled());

    // Applied from the percent view, the kept decimals are written.
    Click(f.Option2);
    f.CmdApply->setEnabled(true);
    Click(f.CmdApply);
    EXPECT_TRUE(f.OkToSave);
    EXPECT_EQ(Par(slot).HomeLow, 128);
    EXPECT_EQ(Par(slot).Steps.Items[0].MinLow, 10);
    EXPECT_EQ(Par(slot).Steps.Items[0].MaxLow, 20);
}

TEST_F(PropWindowTest, HomeValueTypedInAViewIsCommittedByApply) {
    const int slot = Add(3);
    PropForm& f = Open(slot);
    Click(f.Option2);
    Retype(f.TxtHome, QStringLiteral("50"));
    EXPECT_TRUE(f.CmdApply->isEnabled());
    Click(f.CmdApply);
    // Half of the 16-bit range is 32767.5, kept as 32768. The stored 8-bit home is its high byte,
    // 32768 / 256 = 128.
    EXPECT_EQ(f.BackHome->text(), QStringLiteral("32768"));
    EXPECT_EQ(Par(slot).HomeLow, 128);

    // 16-bit: a raw value above 65535 is refused and Apply writes nothing.
    f.ComboParResoulution->setFocus();
    QTest::keyClick(f.ComboParResoulution, Qt::Key_Down);
    Retype(f.Txt16, QStringLiteral("5"));
    Retype(f.TxtHome, QStringLiteral("65536"));
    const std::string before = State(slot);
    Click(f.CmdApply);
    EXPECT_EQ(prompter.MessageTexts(), std::vector<QString>{QStringLiteral("Data isn't valid !! Try again")});
    EXPECT_FALSE(f.OkToSave);
    EXPECT_EQ(State(slot), before);
    Retype(f.TxtHome, QStringLiteral("65535"));
    Click(f.CmdApply);
    EXPECT_TRUE(f.OkToSave);
    // 65535 is 255 * 256 + 255, so both bytes are 255. The 5 typed in Txt16 is stored as fine
    // offset 4, and the cell at that offset holds 256 plus the slot number.
    EXPECT_EQ(Par(slot).HomeHigh, 255);
    EXPECT_EQ(Par(slot).HomeLow, 255);
    EXPECT_EQ(Off(slot).Fine, 4);
    EXPECT_EQ(Cell(4), 256 + slot);
}

// Leaving the home box commits a valid text to BackHome; a bad one brings up a box, keeps the old
// value and returns the focus. Closing has to skip this check, or a user with a bad value in the
// box would be asked to correct it just to cancel.
TEST_F(PropWindowTest, HomeValueLeftForAnotherFieldIsCheckedButNotWhenTheDialogCloses) {
    const int slot = Add(3);
    MakeSixteen(slot, 7);
    PropForm& f = Open(slot);
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f)) << "focus changes need the active window";
    const QString kept = f.BackHome->text();
    Retype(f.TxtHome, QStringLiteral("70000"));
    f.Txt16->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(prompter.MessageTexts(), std::vector<QString>{QStringLiteral("Data isn't valid !! Try again")});
    EXPECT_EQ(f.BackHome->text(), kept) << "the leave is refused";
    EXPECT_EQ(f.focusWidget(), f.TxtHome);
    Retype(f.TxtHome, QStringLiteral("1234"));
    f.Txt16->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f.BackHome->text(), QStringLiteral("1234"));
    Retype(f.TxtHome, QStringLiteral("99999"));
    // The earlier refusal is still on record and would fail the check for no boxes after Cancel.
    prompter.Clear();
    const std::string before = State(slot);
    Click(f.CmdCancel);
    EXPECT_TRUE(prompter.MessageTexts().empty()) << "closing checks nothing";
    EXPECT_EQ(State(slot), before);
}

TEST_F(PropWindowTest, LsbOffsetTakesThreeDigitsAndOnlyDigits) {
    const int slot = Add(3);
    PropForm& f = Open(slot);
    f.ComboParResoulution->setFocus();
    QTest::keyClick(f.ComboParResoulution, Qt::Key_Down);
    // The letters and the hyphen are dropped while typing, which leaves 1, 2, 8 and 9, and the
    // three-digit limit stops the 9. The 128 is then stored as 127, counted from zero.
    Retype(f.Txt16, QStringLiteral("1a2-8x9"));
    EXPECT_EQ(f.Txt16->text(), QStringLiteral("128"));
    Click(f.CmdApply);
    EXPECT_TRUE(f.OkToSave);
    EXPECT_EQ(Off(slot).Fine, 127);
}

TEST_F(PropWindowTest, FailedOkShowsItsBoxesAndStaysOpenThenCancelLeavesEverything) {
    const int slot = Add(3);
    Add(9, model::testing::kPan);
    MakeSixteen(slot, 5);
    PropForm& f = Open(slot);
    const std::string before = State(slot);
    Retype(f.Txt16, QStringLiteral("9"));
    // 300 is a valid home value in the 16-bit view, so the refusal comes from the offset, which
    // the second parameter occupies. A save that wrote the home value before checking the offset
    // would show in the State comparison.
    Retype(f.TxtHome, QStringLiteral("300"));
    Click(f.CmdOk);
    EXPECT_EQ(prompter.MessageTexts(), (std::vector<QString>{kTaken, QStringLiteral("No Save was done")}));
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.Undo) << "a failed OK keeps the undo";
    EXPECT_EQ(f.focusWidget(), f.Txt16);
    EXPECT_EQ(State(slot), before);
    EXPECT_EQ(form.nodeTag, u"1");

    Click(f.CmdCancel);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(State(slot), before);
}

TEST_F(PropWindowTest, OkAfterACompleteApplyKeepsTheParameterAndRepaints) {
    const int slot = Add(3);
    PropForm& f = Open(slot);
    Click(f.Check2);
    // OK applies by itself: no Apply click comes first, yet the flag is stored, the undo is
    // dropped and the form's last call is the repaint.
    Click(f.CmdOk);
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.Undo);
    EXPECT_EQ(Par(slot).Flags & 2, 2);
    EXPECT_EQ(form.calls.back(), "RefreshGrid");
}

TEST_F(PropWindowTest, AbortingKeepsTheDialogOpenOnTheLsbOffset) {
    const int slot = Add(3);
    PropForm& f = Open(slot);
    f.ComboParResoulution->setFocus();
    QTest::keyClick(f.ComboParResoulution, Qt::Key_Down);
    Retype(f.Txt16, QStringLiteral("3"));
    // The boxes come up inside the click on OK, so their answers are queued beforehand. The typed
    // 3 is the offset the parameter itself sits on, and giving 3 again at the input leads to the
    // abort question, which is answered with No.
    prompter.AnswerMsg(qtkit::vbYes);
    prompter.AnswerInput(QStringLiteral("3"));
    prompter.AnswerMsg(qtkit::vbNo);
    const std::string before = State(slot);
    Click(f.CmdOk);
    ASSERT_EQ(prompter.Shown().size(), 4u);
    EXPECT_EQ(prompter.Shown()[2].text, QStringLiteral("You Can't do that !!!\r\n ABORTING!!!"));
    EXPECT_EQ(prompter.Shown()[2].buttons(), qtkit::vbYesNoCancel);
    EXPECT_EQ(prompter.Shown()[3].text, QStringLiteral("No Save was done"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.focusWidget(), f.Txt16);
    EXPECT_EQ(State(slot), before);
}

TEST_F(PropWindowTest, CloseBoxAfterAnApplyRestoresTheAppliedParameter) {
    const int slot = Add(3);
    PropForm& f = Open(slot);
    Click(f.Check3);
    Click(f.CmdApply);
    ASSERT_TRUE(f.OkToSave);
    const std::string applied = State(slot);
    Click(f.Check4);
    f.close();
    EXPECT_EQ(State(slot), applied);
    // Check3 stands for 4 and Check4 for 8. The mask 12 covers both, so a result of 4 means that
    // the applied tick survived and the later one was rolled back.
    EXPECT_EQ(Par(slot).Flags & 12, 4);
}

TEST_F(PropWindowTest, CellEditorCommitsAndMoves) {
    const int slot = Add(3);
    SetSteps(slot, {{0, 10}, {11, 20}});
    PropForm& f = Open(slot);
    f.SetCurrentStepCell(1, kColMin);
    f.OpenGridText(QString());
    QTest::keyClicks(f.GridText, QStringLiteral("8"));
    QTest::keyClick(f.GridText, Qt::Key_Return);
    EXPECT_FALSE(f.GridText->isVisible());
    EXPECT_EQ(f.StepCellText(1, kColMin), QStringLiteral("8"));
    // RawMin counts steps from 0, and an 8-bit entry is kept times 257: 8 * 257 = 2056.
    EXPECT_EQ(f.Steps().RawMin(0), QStringLiteral("2056"));
    EXPECT_EQ(f.CurrentStepRow(), 2);

    // The editor opens on 11 with the cursor at the end, so two Backspaces empty it. 256 is one
    // above the 8-bit limit: the cell goes back to 11, but Enter still moves on.
    f.OpenGridText(f.StepCellText(2, kColMin));
    QTest::keyClick(f.GridText, Qt::Key_Backspace);
    QTest::keyClick(f.GridText, Qt::Key_Backspace);
    QTest::keyClicks(f.GridText, QStringLiteral("256"));
    QTest::keyClick(f.GridText, Qt::Key_Return);
    EXPECT_EQ(prompter.MessageTexts(), std::vector<QString>{QStringLiteral("Value isn't Legal !! Please try again")});
    EXPECT_EQ(f.StepCellText(2, kColMin), QStringLiteral("11"));
    EXPECT_EQ(f.CurrentStepRow(), 1) << "Enter on the last step moves to the first";

    f.SetCurrentStepCell(2, kColIcon);
    f.OpenGridText(QString());
    QTest::keyClick(f.GridText, Qt::Key_Tab);
    EXPECT_EQ(f.CurrentStepRow(), 1);
    EXPECT_EQ(f.CurrentStepCol(), kColName);
    f.OpenGridText(f.StepCellText(1, kColName));
    QTest::keyClick(f.GridText, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f.CurrentStepRow(), 2);
    EXPECT_EQ(f.CurrentStepCol(), kColDarkGel) << "the last column Orvalis shows";
    EXPECT_FALSE(f.GridShift);

    // An editor still open when Apply is clicked is committed first.
    f.SetCurrentStepCell(2, kColMax);
    f.OpenGridText(QString());
    QTest::keyClicks(f.GridText, QStringLiteral("30"));
    Click(f.CmdApply);
    EXPECT_TRUE(f.OkToSave);
    EXPECT_EQ(Par(slot).Steps.Items[0].MinLow, 8);
    EXPECT_EQ(Par(slot).Steps.Items[1].MaxLow, 30);
}

TEST_F(PropWindowTest, TalvekValueCellsTakeDigitsAndSlashOnly) {
    UseTalvek();
    const int slot = Add(3);
    SetSteps(slot, {{1, 10}});
    PropForm& f = Open(slot);
    f.SetCurrentStepCell(1, kColMax);
    f.OpenGridText(QString());
    EXPECT_EQ(f.GridText->maxLength(), 3);
    QTest::keyClicks(f.GridText, QStringLiteral("a-1/b2"));
    // The filter looks at characters, not at the value: a, - and b are dropped, while 1/2 stays
    // although it is no plain number.
    EXPECT_EQ(f.GridText->text(), QStringLiteral("1/2"));
    f.SetCurrentStepCell(1, kColName);
    f.OpenGridText(QString());
    EXPECT_EQ(f.GridText->maxLength(), 6);
}

TEST_F(PropWindowTest, OrvalisSixteenBitParameterWithoutStepsOpensInTheSixteenBitView) {
    const int slot = Add(3);
    MakeSixteen(slot, 7);
    Par(slot).HomeHigh = 18;
    Par(slot).HomeLow = 52;
    // With no steps to go by, the 16-bit view has to follow from the parameter itself. Home is 18
    // * 256 + 52 = 4660, so 4661 changes just the low byte, to 53.
    SetSteps(slot, {});
    PropForm& f = Open(slot);
    EXPECT_EQ(f.WorkMode(), kDecimal16);
    EXPECT_EQ(f.OptionWork16Bit->checkState(), Qt::Checked);
    EXPECT_EQ(f.TxtHome->text(), QStringLiteral("4660"));
    Retype(f.TxtHome, QStringLiteral("4661"));
    Click(f.CmdApply);
    EXPECT_TRUE(prompter.MessageTexts().empty());
    EXPECT_TRUE(f.OkToSave);
    EXPECT_EQ(Par(slot).HomeHigh, 18);
    EXPECT_EQ(Par(slot).HomeLow, 53);
}

// The bool picks the family, true for Talvek and false for Orvalis, so both have to give the same
// message and store the same values.
class PropWindowFamilyTest : public PropWindowTest, public ::testing::WithParamInterface<bool> {};

// A step typed from 200 down to 180 is refused with its number, and nothing is written.
TEST_P(PropWindowFamilyTest, StepWhoseMinIsAboveItsMaxIsRefused) {
    if (GetParam()) UseTalvek();
    const int slot = Add(3);
    SetSteps(slot, {{1, 100, false, false, u"Low"}, {101, 110, false, false, u"Mid"}});
    PropForm& f = Open(slot);
    // Types into step 2, which is item row 1 because the table's items have no heading row. The
    // first character goes to the table and opens the editor, and the rest goes to the editor.
    // Each call clicks its cell anew, since Enter on the last step moves the current cell to the
    // first.
    const auto typeInto = [&f](int col, const char* text) {
        const QPoint at = f.StepGrid->visualItemRect(f.StepGrid->item(1, col)).center();
        QTest::mouseClick(f.StepGrid->viewport(), Qt::LeftButton, {}, at);
        QTest::keyClicks(f.StepGrid, QString::fromLatin1(text).left(1));
        QTest::keyClicks(f.GridText, QString::fromLatin1(text).mid(1));
        QTest::keyClick(f.GridText, Qt::Key_Return);
    };
    typeInto(kColMin, "200");
    // Neither cell is refused while typing, though 200 is above the old Max of 110 and then above
    // 180. Min and Max are compared when Apply runs.
    typeInto(kColMax, "180");
    const std::string before = State(slot);
    Click(f.CmdApply);
    EXPECT_EQ(prompter.MessageTexts(),
              std::vector<QString>{QStringLiteral("Min is above Max in step 2.\r\nPlease Fix it and save again.")});
    EXPECT_FALSE(f.OkToSave);
    EXPECT_EQ(State(slot), before);
    typeInto(kColMax, "220");
    Click(f.CmdApply);
    EXPECT_TRUE(f.OkToSave);
    EXPECT_EQ(Par(slot).Steps.Items[1].MinLow, 200);
    EXPECT_EQ(Par(slot).Steps.Items[1].MaxLow, 220);
}

INSTANTIATE_TEST_SUITE_P(Families, PropWindowFamilyTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Talvek" : "Orvalis"; });

TEST_F(PropWindowTest, ParameterItCannotShowIsReportedAndNotOpened) {
    const int slot = Add(3);
    Par(slot).Bank = 9;
    OpenOn(slot);
    ShowPropForm(nullptr); // would wait for the user if it opened
    EXPECT_TRUE(Reported(u"Error at PropForm Load"));
    EXPECT_EQ(model::gPropForm, nullptr);
    // The bank is set to 1 for the second try, so the second report is due to the node text alone.
    form.nodeText = u"No such device";
    Par(slot).Bank = 1;
    ShowPropForm(nullptr);
    EXPECT_EQ(Reports().size(), 2u);
}

} // namespace
} // namespace params::testing
