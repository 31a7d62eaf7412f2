// The parameter dialog and the steps generator worked from the keyboard as a
// person works them: Enter in the fields, Escape, Tab and Space in the table.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <memory>

#include "ButtonWatch.h"
#include "PropDialogFixture.h"
#include "StepsBuilderForm.h"

namespace params::testing {
namespace {

// Opens the parameter dialog on a prepared slot and sends real key and mouse events to whichever
// widget holds the focus, then checks the form and, after Apply, the stored parameter. A case
// first builds the slot and its steps, then opens the dialog, because the form shows what the slot
// holds at that moment. Edits stay in the form until Apply is clicked, so checks on Par and Off
// come after that click and after OkToSave. Step rows are counted from 1 on the form but from 0 in
// the table widget and in Steps.Items.
class PropKeysTest : public PropDialogTest {
protected:
    void SetUp() override {
        PropDialogTest::SetUp();
        // The clipboard belongs to the whole application, so text copied by an earlier case could
        // otherwise satisfy the check on Copy Step.
        QGuiApplication::clipboard()->clear();
    }
    // The dialog opened on a slot with steps, active as it is for the user.
    PropForm& Open(int slot) {
        PropDialogTest::Open(slot);
        dialog->activateWindow();
        // Focus() is null while no window of the application is active, so keys sent before this
        // wait would have no target. EXPECT is used because ASSERT cannot stand in a function that
        // returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return *dialog;
    }
    // The three steps cover 1-9, 10-19 and 20-29 without gaps. With the heading row StepRows() is
    // then 4, and step 3 is the last. The slot number is not returned; a case that needs it reads
    // gCurParamIndex.
    PropForm& OpenThreeSteps(bool talvek) {
        if (talvek) UseTalvek();
        const int slot = Add(3);
        SetSteps(slot, {{1, 9, false, false, u"A"}, {10, 19, false, false, u"B"}, {20, 29, false, false, u"C"}});
        return Open(slot);
    }
    static QWidget* Focus() { return QApplication::focusWidget(); }
    static void Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(Focus(), key, mods); }
    // Each character goes where the focus is when it is typed.
    static void Type(const QString& text) {
        // Focus() is asked again for each character because the first one can move it: typing "30"
        // on a Max cell sends "3" to the table, which opens the editor, and "0" to the editor.
        for (const QChar ch : text) QTest::keyClicks(Focus(), QString(ch));
    }
    // Takes the row as the form counts it, with step 1 as row 1, while the table items start at 0:
    // ClickCell(f, 3, kColMax) clicks item(2, kColMax). The click goes to the viewport because
    // visualItemRect gives viewport coordinates.
    static void ClickCell(const PropForm& f, int r, int c) {
        const QPoint at = f.StepGrid->visualItemRect(f.StepGrid->item(r - 1, c)).center();
        QTest::mouseClick(f.StepGrid->viewport(), Qt::LeftButton, {}, at);
    }
    static std::pair<int, int> Current(const PropForm& f) { return {f.CurrentStepRow(), f.CurrentStepCol()}; }
};

// Runs each of its cases twice, with false for Orvalis and true for Talvek. The parameter alone
// changes nothing: a case must pass it on to OpenThreeSteps or call UseTalvek itself before adding
// the slot.
class PropKeysFamilyTest : public PropKeysTest, public ::testing::WithParamInterface<bool> {
protected:
    bool Talvek() const { return GetParam(); }
};

TEST_F(PropKeysTest, EnterInAFieldPressesNoButton) {
    const int slot = Add(3);
    SetSteps(slot, {{0, 127, false, false, u"Low"}, {128, 255, false, false, u"High"}});
    PropForm& f = Open(slot);
    f.ComboParResoulution->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Down); // "16 bit": the LSB offset field opens
    // A generator that opened would hold the test until closed: it is closed and counted.
    int generators = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* b = f.findChild<StepsBuilderForm*>(); b && b->isVisible()) {
            ++generators;
            b->close();
        }
    });
    // A zero interval fires on every pass of the event loop, also in the nested loop of a modal
    // window, so the timer can still reach a generator that blocks the test body.
    closer.start(0);

    const struct {
        QLineEdit* field;
        const char* typed;
    } fields[] = {{f.TxtHome, "4660"}, {f.Txt16, "7"}, {f.TextParName, "Beam"}};
    for (const auto& c : fields) {
        // A new watch for each field ties a button press to the field that caused it.
        ButtonWatch watch(f);
        QTest::mouseClick(c.field, Qt::LeftButton);
        ASSERT_EQ(Focus(), c.field) << c.typed;
        c.field->selectAll();
        Type(QString::fromLatin1(c.typed));
        QTest::keyClick(c.field, Qt::Key_Return);
        // QDialog treats Return and the keypad Enter alike as a press of the default button, but
        // accepts Enter only with the keypad modifier, so both forms are sent.
        QTest::keyClick(c.field, Qt::Key_Enter, Qt::KeypadModifier);
        // Lets queued events and the closer timer run before the presses and the generators are
        // counted.
        QApplication::processEvents();
        EXPECT_FALSE(watch.AnyPressed()) << c.typed;
        EXPECT_EQ(generators, 0) << c.typed;
        EXPECT_TRUE(f.isVisible()) << c.typed;
        EXPECT_EQ(c.field->text(), QString::fromLatin1(c.typed));
    }
    EXPECT_EQ(f.StepRows(), 3) << "the steps table is as it was";
    EXPECT_EQ(f.StepCellText(2, kColName), QStringLiteral("High"));
    QTest::mouseClick(f.CmdApply, Qt::LeftButton);
    EXPECT_TRUE(f.OkToSave);
    // 4660 is 18 * 256 + 52, so the home value is split into a high byte of 18 and a low byte of
    // 52.
    EXPECT_EQ(Par(slot).HomeHigh * 256 + Par(slot).HomeLow, 4660) << "what was typed is applied";
    // The field counts offsets from 1 and the store from 0: the typed 7 becomes 6.
    EXPECT_EQ(Off(slot).Fine, 6);
    EXPECT_EQ(Par(slot).Name, u"Beam");
}

// The type, bank and library boxes take no typing, but Tab and Shift+Tab leave them.
TEST_P(PropKeysFamilyTest, TabMovesOnFromTheBoxesThatTakeNoTyping) {
    PropForm& f = OpenThreeSteps(Talvek());
    std::vector<QComboBox*> boxes{f.ComboName, f.ComboBank};
    // The type box is included for Talvek only.
    if (Talvek()) boxes.push_back(f.ComboType);
    for (QComboBox* box : boxes) {
        const QString text = box->currentText();
        box->setFocus(Qt::TabFocusReason);
        // A combo box that is not editable normally uses typed letters to search its list, so the
        // text is compared to show that the choice has not moved.
        Type(QStringLiteral("x"));
        EXPECT_EQ(box->currentText(), text) << box->objectName().toStdString();
        Key(Qt::Key_Tab);
        EXPECT_NE(Focus(), box) << box->objectName().toStdString();
        // The Tab above moved the focus away, so it is put back to start Shift+Tab from the same
        // box. Qt reports that combination as Key_Backtab.
        box->setFocus(Qt::TabFocusReason);
        Key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_NE(Focus(), box) << box->objectName().toStdString();
    }
}

TEST_P(PropKeysFamilyTest, EscapeDropsOnlyTheCellEditAndNeverClosesTheDialog) {
    PropForm& f = OpenThreeSteps(Talvek());
    const int slot = model::gCurParamIndex;
    QTest::mouseClick(f.Check2, Qt::LeftButton); // an edit elsewhere, not yet applied

    // A name cell opened by a double click, typed into, then Escape.
    const QPoint name = f.StepGrid->visualItemRect(f.StepGrid->item(1, kColName)).center();
    // Item row 1 is step 2, whose name is "B". The single click makes the cell current before the
    // double click opens its editor.
    QTest::mouseClick(f.StepGrid->viewport(), Qt::LeftButton, {}, name);
    QTest::mouseDClick(f.StepGrid->viewport(), Qt::LeftButton, {}, name);
    ASSERT_EQ(Focus(), f.GridText);
    Type(QStringLiteral("xyz"));
    Key(Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.GridText->isVisible());
    EXPECT_EQ(f.StepCellText(2, kColName), QStringLiteral("B"));
    EXPECT_EQ(Focus(), f.StepGrid);
    EXPECT_EQ(Current(f), std::make_pair(2, int(kColName))) << "the table stays on the cell";
    // A Min cell opened by typing (the cell is emptied while the editor is open).
    ClickCell(f, 3, kColMin);
    Type(QStringLiteral("5"));
    ASSERT_TRUE(f.GridText->isVisible());
    Key(Qt::Key_Escape);
    // The "20" has to be put back by Escape, since the cell was empty while "5" stood in the
    // editor.
    EXPECT_EQ(f.StepCellText(3, kColMin), QStringLiteral("20"));
    EXPECT_EQ(Current(f), std::make_pair(3, int(kColMin)));
    // Escape in the table, a field, a box and on a button: nothing.
    for (QWidget* w : std::initializer_list<QWidget*>{f.StepGrid, f.TxtHome, f.ComboName, f.CmdApply}) {
        w->setFocus(Qt::TabFocusReason);
        // QDialog rejects itself on an Escape that reaches it, so the key must be stopped
        // whichever of these widgets has the focus.
        Key(Qt::Key_Escape);
        EXPECT_TRUE(f.isVisible()) << w->objectName().toStdString();
    }

    QTest::mouseClick(f.CmdApply, Qt::LeftButton);
    EXPECT_TRUE(f.OkToSave);
    // Check2 stands for the bit of value 2 in Flags. Escape must discard the text in the cell
    // editor without touching this pending edit.
    EXPECT_EQ(Par(slot).Flags & 2, 2) << "the edit before Escape is kept";
    EXPECT_EQ(Par(slot).Steps.Items[1].Name, u"B");
    EXPECT_EQ(Par(slot).Steps.Items[2].MinLow, 20);
}

TEST_F(PropKeysTest, GeneratorTakesNoEnterOrEscape) {
    PropForm& f = OpenThreeSteps(false);
    bool worked = false;
    // The click on BuildSteps does not return until the generator closes, so the work inside it is
    // queued first and runs in the generator's own event loop.
    QTimer::singleShot(0, &f, [&] {
        auto* b = f.findChild<StepsBuilderForm*>();
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(b));
        ButtonWatch watch(*b);
        for (QLineEdit* field : {b->NameTxt, b->NumTxt, b->Text1, b->Text2, b->MinText, b->MaxText}) {
            // The keys reach the field as the user's keys do.
            field->setFocus(Qt::TabFocusReason);
            QTest::keyClick(field, Qt::Key_Return);
            QTest::keyClick(field, Qt::Key_Escape);
            EXPECT_TRUE(b->isVisible()) << field->objectName().toStdString();
        }
        EXPECT_FALSE(watch.AnyPressed());
        // Read before close(), which hides the window. If an ASSERT above leaves the lambda early,
        // worked stays false and the outer check fails as well.
        worked = b->isVisible();
        b->close(); // the close box builds nothing
    });
    QTest::mouseClick(f.BuildSteps, Qt::LeftButton);
    EXPECT_TRUE(worked);
    EXPECT_EQ(f.StepRows(), 4) << "nothing was built";
    EXPECT_EQ(f.StepCellText(1, kColName), QStringLiteral("A"));
}

// Walks the last step with Tab twice, first from the table and then from an open cell editor. Both
// walks must visit the columns in the listed order and wrap to the name of step 1, so a column
// hidden for the family never becomes current.
TEST_P(PropKeysFamilyTest, TabAndSpaceAlongTheLastStepStayInTheColumnsTheFamilyShows) {
    // Where Tab stops from the last step's name on.
    std::vector<int> columns{kColMin, kColMax, kColDiscrete, kColStopper};
    if (!Talvek()) columns.push_back(kColDarkGel);
    PropForm& f = OpenThreeSteps(Talvek());
    const int slot = model::gCurParamIndex;
    ClickCell(f, 3, kColName);
    for (const int col : columns) {
        Key(Qt::Key_Tab);
        EXPECT_EQ(Current(f), std::make_pair(3, col));
        // Pressed once per column, in the first walk only. A second Space on a flag column would
        // toggle it back and spoil the "Yes" checks below.
        Key(Qt::Key_Space);
    }
    Key(Qt::Key_Tab);
    EXPECT_EQ(Current(f), std::make_pair(1, int(kColName))) << "from the last shown column to step 1";
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Current(f), std::make_pair(3, columns.back()));
    EXPECT_EQ(Focus(), f.StepGrid);
    // Tab from the cell editor moves the same way.
    ClickCell(f, 3, kColMax);
    Type(QStringLiteral("30"));
    ASSERT_TRUE(f.GridText->isVisible());
    // The editor is open on Max, which is columns[1], so the next stop is index 2. Orvalis then
    // passes Discrete, Stopper and DarkGel, Talvek only the first two, before the Tab that wraps.
    for (std::size_t k = 2; k < columns.size(); ++k) {
        Key(Qt::Key_Tab);
        EXPECT_EQ(Current(f), std::make_pair(3, columns[k]));
    }
    Key(Qt::Key_Tab);
    EXPECT_EQ(Current(f), std::make_pair(1, int(kColName)));

    EXPECT_EQ(f.StepCellText(3, kColDiscrete), QStringLiteral("Yes"));
    EXPECT_EQ(f.StepCellText(3, kColStopper), QStringLiteral("Yes"));
    QTest::mouseClick(f.CmdApply, Qt::LeftButton);
    ASSERT_TRUE(f.OkToSave);
    const model::ParamStep& last = Par(slot).Steps.Items[2];
    // The 30 was never confirmed with Return: leaving the editor with Tab is enough to keep it.
    EXPECT_EQ(last.MaxLow, 30);
    EXPECT_EQ(last.Flags & 3, 3) << "discrete and stopper, toggled by Space";
    // Bit 8 is the dark gel flag. For Talvek it must stay 0, which shows that no Space reached the
    // hidden column.
    EXPECT_EQ(last.Flags & 8, Talvek() ? 0 : 8) << "dark gel only where it is shown";
}

// No cell is clicked here, so Copy Step and DelStep act on the selection the dialog opens with.
// The copied line holds name, min, max and two flags separated by tabs, and after the deletion the
// heading and two steps remain.
TEST_P(PropKeysFamilyTest, TableOpensWithItsLastStepSelected) {
    PropForm& f = OpenThreeSteps(Talvek());
    EXPECT_EQ(f.SelectedStepRow(), 3);
    QTest::mouseClick(f.facetButton3, Qt::LeftButton); // Copy Step
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("C\t20\t29\tNo\tNo"));
    QTest::mouseClick(f.DelStep, Qt::LeftButton);
    EXPECT_EQ(f.StepRows(), 3);
    EXPECT_EQ(f.StepCellText(2, kColName), QStringLiteral("B"));
}

TEST_F(PropKeysTest, TalvekPercentViewRenamesAStepButKeepsItsValues) {
    UseTalvek();
    const int slot = Add(3);
    SetSteps(slot, {{10, 20, false, false, u"Old"}, {21, 30}});
    PropForm& f = Open(slot);
    QTest::mouseClick(f.Option2, Qt::LeftButton);
    ClickCell(f, 1, kColName);
    Type(QStringLiteral("N"));
    ASSERT_TRUE(f.GridText->isVisible()) << "typing opens the editor on a name";
    Type(QStringLiteral("ew"));
    Key(Qt::Key_Return);
    // The full "New" shows that the letter which opened the editor also replaced the old name and
    // was not lost.
    EXPECT_EQ(f.StepCellText(1, kColName), QStringLiteral("New"));
    for (const int col : {kColMin, kColMax}) {
        ClickCell(f, 1, col);
        // The text is taken from the cell itself, so the comparison holds whatever figures the
        // percent view shows for 10 and 20.
        const QString shown = f.StepCellText(1, col);
        Type(QStringLiteral("9"));
        EXPECT_FALSE(f.GridText->isVisible()) << col;
        EXPECT_EQ(f.StepCellText(1, col), shown) << col;
    }
    QTest::mouseClick(f.CmdApply, Qt::LeftButton);
    ASSERT_TRUE(f.OkToSave);
    EXPECT_EQ(Par(slot).Steps.Items[0].Name, u"New");
    // Apply must not write the displayed percentages back over the stored limits.
    EXPECT_EQ(Par(slot).Steps.Items[0].MinLow, 10);
    EXPECT_EQ(Par(slot).Steps.Items[0].MaxLow, 20);
}

// A write gives an empty step name a lone blank; the name editor opens
// without it, so a name typed there is stored as typed. A name with a blank of
// its own opens as stored.
TEST_P(PropKeysFamilyTest, StepNameEditorOpensWithoutTheBlankOfAnEmptyName) {
    if (Talvek()) UseTalvek();
    const int slot = Add(3);
    SetSteps(slot, {{1, 9, false, false, u" "}, {10, 19, false, false, u" Spot"}});
    PropForm& f = Open(slot);
    EXPECT_EQ(f.StepCellText(1, kColName), QString());
    // Typing goes to the end of the opened text, so " Spot" and "s" give " Spots". Had the lone
    // blank been left in the first editor, "Lamp" would be stored as " Lamp".
    const struct {
        int row;
        const char* opened;
        const char* typed;
        const char16_t* stored;
    } cases[] = {{1, "", "Lamp", u"Lamp"}, {2, " Spot", "s", u" Spots"}};
    for (const auto& c : cases) {
        const QPoint at = f.StepGrid->visualItemRect(f.StepGrid->item(c.row - 1, kColName)).center();
        QTest::mouseClick(f.StepGrid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(f.StepGrid->viewport(), Qt::LeftButton, {}, at);
        ASSERT_EQ(Focus(), f.GridText) << c.row;
        EXPECT_EQ(f.GridText->text(), QString::fromLatin1(c.opened)) << c.row;
        Type(QString::fromLatin1(c.typed));
        Key(Qt::Key_Return);
    }
    QTest::mouseClick(f.CmdApply, Qt::LeftButton);
    ASSERT_TRUE(f.OkToSave);
    for (const auto& c : cases) EXPECT_EQ(Par(slot).Steps.Items[c.row - 1].Name, c.stored) << c.row;
}

// The generator turns the parameter into a readable suffix, so a failing run names its family.
INSTANTIATE_TEST_SUITE_P(Families, PropKeysFamilyTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Talvek" : "Orvalis"; });

} // namespace
} // namespace params::testing
