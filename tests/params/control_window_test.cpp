// The control dialog as a user meets it: real widgets offscreen, clicks and keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <memory>

#include "ControlFixture.h"
#include "ControlForm.h"
#include "ParamsDialogs.h"

namespace params::testing {
namespace {

using model::kControlCell;
using model::kNoOffset;

// Tests the control dialog by sending clicks and keys to real widgets and then reading the
// widgets, the device record, the grid map and the messages kept by the scripted prompter.
// SetCommands or SetBroadcast puts a channel into the record first, Open builds and activates a
// dialog on it, and the typing helpers act on whatever has the focus. Edits stay in the dialog's
// copy until OK, so a test either reads the record after OK or takes a Snapshot and expects it
// unchanged. The main window starts disabled, which lets a test see that closing the dialog
// enables it.
class ControlWindow : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // A failure the prompter reports becomes a failure of the running test. TearDown removes
        // the hook again so that it does not outlive the test.
        qtkit::ScriptedPrompter::SetFailureHook([](const std::string& m) { ADD_FAILURE() << m; });
        model::gWorkDirPath = TempPath(u"work");
        // The device folder Spot under the work path is where the icon tests put pictures that a
        // command names without a path.
        QDir().mkpath(QString::fromStdU16String(model::gWorkDirPath) + QStringLiteral("/Spot"));
        mainWindow.setEnabled(false); // as the control command leaves it
    }
    void TearDown() override {
        // The dialog is destroyed first, while the fixture it works on is still set up; the base
        // TearDown comes last.
        dlg.reset();
        qtkit::ScriptedPrompter::SetFailureHook({});
        ControlTest::TearDown();
    }

    // The new dialog is built before the assignment destroys the one from an earlier Open, so a
    // reference returned before must not be used after the next call. The wait for activation is
    // needed because the key helpers ask the application for its focus widget, and there is none
    // until a window is active.
    ControlForm& Open() {
        dlg = std::make_unique<ControlForm>(&mainWindow);
        dlg->show();
        dlg->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        return *dlg;
    }

    // A click on a cell of the command grid: data row r (1-based), column c.
    void ClickCell(int r, int c) {
        QTableWidget* gr = dlg->gr;
        // The rectangle is in viewport coordinates, so the click has to go to the viewport and not
        // to the table itself. Table items count rows from 0, hence r - 1.
        const QRect rect = gr->visualItemRect(gr->item(r - 1, c));
        QTest::mouseClick(gr->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // A plain click selects the cell before the double click lands on the same point, as it would
    // with a real mouse.
    void DoubleClickCell(int r, int c) {
        QTableWidget* gr = dlg->gr;
        const QPoint at = gr->visualItemRect(gr->item(r - 1, c)).center();
        QTest::mouseClick(gr->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(gr->viewport(), Qt::LeftButton, {}, at);
    }
    // Keys go where the focus is, as they do for a user.
    QWidget* Focus() { return QApplication::focusWidget(); }
    // The focus is looked up again for each character: the first one typed on a cell opens
    // GridText, and the following ones must reach that editor. Characters pass through toLatin1,
    // so the texts have to stay within Latin-1.
    void Type(const QString& text) {
        for (const QChar ch : text) QTest::keyClick(Focus(), ch.toLatin1());
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(Focus(), key, mods); }
    // Tab commits a cell and moves right, Enter commits the last one and moves down, so the row is
    // complete and the current cell has left it. An empty text simply tabs past its cell and
    // leaves it as it was.
    void TypeRow(int r, const QString& name, const QString& value, const QString& time) {
        ClickCell(r, 0);
        Type(name);
        Key(Qt::Key_Tab);
        Type(value);
        Key(Qt::Key_Tab);
        Type(time);
        Key(Qt::Key_Return);
    }
    void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Writes a small one-colour bitmap into the device folder and returns its full path. A command
    // refers to such a file by its bare name.
    QString Picture(const char* name, const QColor& colour) {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(colour);
        const QString path =
            QString::fromStdU16String(model::gWorkDirPath) + QStringLiteral("/Spot/") + QString::fromUtf8(name);
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }

    QWidget mainWindow;
    std::unique_ptr<ControlForm> dlg;
};

TEST_F(ControlWindow, NoControlOpensWithEverythingEnabled) {
    for (bool talvek : {false, true}) {
        UseFamily(talvek);
        // Opening again also destroys the dialog of the previous family, so f is valid for one
        // pass of the loop.
        ControlForm& f = Open();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Control Properties"));
        // The number of rows depends on the family; a Talvek list longer than its 8 rows is
        // reported on opening.
        EXPECT_EQ(f.gr->rowCount(), talvek ? 8 : 24);
        EXPECT_EQ(f.CellText(1, 0), QString());
        EXPECT_EQ(f.TextOffset->text(), QString());
        EXPECT_FALSE(f.CheckBroadcast->isChecked());
        EXPECT_FALSE(f.CheckUseControl->isChecked());
        for (QWidget* w : {static_cast<QWidget*>(f.gr), static_cast<QWidget*>(f.TextOffset),
                           static_cast<QWidget*>(f.TextVal), static_cast<QWidget*>(f.TextTime),
                           static_cast<QWidget*>(f.TextValue), static_cast<QWidget*>(f.TextBroad)})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        // Without a stored control these two stay visible for Talvek as well; they are hidden
        // there once a control is stored.
        EXPECT_TRUE(f.CheckUseControl->isVisible()) << talvek;
        EXPECT_TRUE(f.PictureIcon->isVisible()) << talvek;
        EXPECT_EQ(f.TextControlName->isEnabled(), !talvek);
        EXPECT_EQ(f.TextControlName->text(), QStringLiteral("Control"));
    }
}

TEST_F(ControlWindow, CommandListOpensFromTheRecord) {
    // The stored offset counts from 0, so 4 is shown as 5. Times are stored in hundredths, so 150
    // is shown as 1.5, and a stored -1 is shown as 99.
    SetCommands(4, {{u"Reset", 10, 150}, {u"Lamp", 200, -1}}, 255);
    ControlForm& f = Open();
    EXPECT_EQ(f.TextOffset->text(), QStringLiteral("5"));
    EXPECT_EQ(f.CellText(1, 0), QStringLiteral("Reset"));
    EXPECT_EQ(f.CellText(1, 2), QStringLiteral("1.5"));
    EXPECT_EQ(f.CellText(2, 1), QStringLiteral("200"));
    EXPECT_EQ(f.CellText(2, 2), QStringLiteral("99"));
    EXPECT_TRUE(f.CheckUseControl->isChecked());
    EXPECT_TRUE(f.Frame2->isEnabled());
    // TextTime belongs to the broadcast form, which stays disabled while the channel holds a
    // command list.
    EXPECT_FALSE(f.TextTime->isEnabled());
    EXPECT_EQ(Dev().UseControl, 255) << "opening writes nothing";
}

TEST_F(ControlWindow, UnusedChannelOpensWithItsFramesDisabled) {
    // The last argument is the use flag. With 0 the command is still stored, but the box opens
    // clear and both frames are disabled.
    SetCommands(4, {{u"Reset", 10, 150}}, 0);
    ControlForm& f = Open();
    EXPECT_FALSE(f.CheckUseControl->isChecked());
    EXPECT_FALSE(f.Frame1->isEnabled());
    EXPECT_FALSE(f.Frame2->isEnabled());
    EXPECT_FALSE(f.TextControlName->isEnabled());
    Click(f.CheckUseControl);
    EXPECT_TRUE(f.Frame2->isEnabled());
    EXPECT_TRUE(f.TextControlName->isEnabled());
    EXPECT_EQ(Dev().UseControl, 0) << "the box edits the copy";
}

TEST_F(ControlWindow, TalvekHidesTheIconAndUseBoxesOfAStoredControl) {
    UseFamily(true);
    SetCommands(4, {{u"Reset", 10, 150}});
    ControlForm& f = Open();
    EXPECT_FALSE(f.CheckUseControl->isVisible());
    EXPECT_FALSE(f.PictureIcon->isVisible());
}

TEST_F(ControlWindow, BroadcastOpensItsFormAndTheBoxSwitchesForms) {
    SetBroadcast(u"Reset", 40, 500);
    ControlForm& f = Open();
    EXPECT_TRUE(f.CheckBroadcast->isChecked());
    EXPECT_FALSE(f.gr->isEnabled());
    EXPECT_FALSE(f.TextOffset->isEnabled());
    EXPECT_EQ(f.TextBroad->text(), QStringLiteral("Reset"));
    EXPECT_EQ(f.TextValue->text(), QStringLiteral("40"));
    // The stored time 500 is in hundredths, so the box shows 5.
    EXPECT_EQ(f.TextTime->text(), QStringLiteral("5"));

    // Clearing the box moves input from the broadcast fields to the command list, and the texts of
    // the form left behind stay in their boxes.
    Click(f.CheckBroadcast);
    EXPECT_TRUE(f.gr->isEnabled());
    EXPECT_TRUE(f.TextOffset->isEnabled());
    EXPECT_TRUE(f.TextVal->isEnabled());
    EXPECT_FALSE(f.TextTime->isEnabled());
    EXPECT_FALSE(f.TextBroad->isEnabled());
    EXPECT_EQ(f.TextBroad->text(), QStringLiteral("Reset")) << "no text changes";
}

TEST_F(ControlWindow, TypingInTheGridFillsRowsAndOkStoresThem) {
    SetCommands(kNoOffset, {}, 1);
    ControlForm& f = Open();
    TypeRow(1, QStringLiteral("Reset"), QStringLiteral("10"), QStringLiteral("1.5"));
    // Row 2 stays empty. OK closes the gap, so the command of row 3 becomes the second step and
    // the count is 2.
    TypeRow(3, QStringLiteral("Lamp"), QStringLiteral("200"), QStringLiteral("99"));
    EXPECT_EQ(f.CellText(1, 0), QStringLiteral("Reset"));
    EXPECT_EQ(f.CellText(1, 2), QStringLiteral("1.5"));
    EXPECT_EQ(f.CurrentRow(), 4) << "Enter moves down";
    QTest::keyClicks(f.TextOffset, QStringLiteral("7"));
    Click(f.OK);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_EQ(Dev().Control.Count, 2);
    EXPECT_EQ(Dev().Control.Steps[0].Time, 150);
    EXPECT_EQ(Dev().Control.Steps[1].Name, u"Lamp");
    // A time of 99 is stored as -1, the reverse of what opening does with it.
    EXPECT_EQ(Dev().Control.Steps[1].Time, -1);
    // The typed 7 counts from 1, so 6 is stored, and the same number finds the cell in the grid
    // map.
    EXPECT_EQ(Dev().Control.Offset, 6);
    EXPECT_EQ(Cell(6), kControlCell);
}

TEST_F(ControlWindow, NumberCellsTakeDigitsOnly) {
    SetCommands(kNoOffset, {}, 1);
    ControlForm& f = Open();
    ClickCell(1, 1);
    Type(QStringLiteral("a"));
    ASSERT_TRUE(f.GridText->isVisible()) << "typing opens the editor";
    EXPECT_EQ(f.GridText->text(), QString()) << "a letter is refused, the first one too";
    // The x is refused, and of the digits 1 to 5 the first three fit, which leaves 123.
    Type(QStringLiteral("1x2345"));
    EXPECT_EQ(f.GridText->text(), QStringLiteral("123")) << "three characters at most";
    Key(Qt::Key_Return);
    EXPECT_EQ(f.CellText(1, 1), QStringLiteral("123"));
    EXPECT_FALSE(f.GridText->isVisible());

    ClickCell(1, 2);
    // The time column takes a decimal point besides digits, so all five characters of 12.34 stay
    // and just the x is dropped.
    Type(QStringLiteral("12.34x"));
    EXPECT_EQ(f.GridText->text(), QStringLiteral("12.34"));
    Key(Qt::Key_Return);

    ClickCell(1, 0);
    // With its blanks this text has 30 characters, and the editor stops at 24.
    Type(QStringLiteral("Name with more than 24 letters"));
    EXPECT_EQ(f.GridText->text().size(), 24);
}

TEST_F(ControlWindow, DoubleClickEditsTheCellAndLeavingCommits) {
    SetCommands(0, {{u"Reset", 10, 150}}, 1);
    ControlForm& f = Open();
    DoubleClickCell(1, 0);
    ASSERT_TRUE(f.GridText->isVisible());
    EXPECT_EQ(f.GridText->text(), QStringLiteral("Reset"));
    // The cursor stands behind the five letters with nothing selected, so the 2 typed next is
    // appended; a selection would let it replace the whole name.
    EXPECT_EQ(f.GridText->cursorPosition(), 5);
    EXPECT_FALSE(f.GridText->hasSelectedText());
    Type(QStringLiteral("2"));
    f.TextVal->setFocus(); // the focus moves on
    EXPECT_FALSE(f.GridText->isVisible());
    EXPECT_EQ(f.CellText(1, 0), QStringLiteral("Reset2"));
}

TEST_F(ControlWindow, TabWrapsAroundTheGrid) {
    SetCommands(kNoOffset, {}, 1);
    ControlForm& f = Open();
    // The click is there to give the grid the keyboard focus; which cell it hits does not matter,
    // since the current cell is set right after it.
    ClickCell(8, 2);
    f.gr->setCurrentCell(23, 3); // the hidden icon column of the last row
    Key(Qt::Key_Tab);
    // The table's row 23 and column 3 are its last cell, so Tab has nowhere further to go and
    // returns to the first. CurrentRow counts from 1, CurrentCol from 0.
    EXPECT_EQ(f.CurrentRow(), 1);
    EXPECT_EQ(f.CurrentCol(), 0);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f.CurrentRow(), 24);
    EXPECT_EQ(f.CurrentCol(), 3);
    // The current cell is in row 24, the last one, so Enter wraps to row 1.
    Key(Qt::Key_Return);
    EXPECT_EQ(f.CurrentRow(), 1);
    // Tab in the editor commits and moves right.
    ClickCell(2, 0);
    Type(QStringLiteral("Go"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(f.CellText(2, 0), QStringLiteral("Go"));
    EXPECT_EQ(f.CurrentCol(), 1);
}

TEST_F(ControlWindow, EnterInAFieldPressesNoButton) {
    SetCommands(4, {{u"Reset", 10, 150}}, 1);
    ControlForm& f = Open();
    f.TextOffset->setFocus();
    // A QDialog passes Return on to its default button unless something stops it, so without the
    // dialog's own handling this key could run OK.
    QTest::keyClick(f.TextOffset, Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(form.nodeTag, u"0") << "no OK ran";
}

TEST_F(ControlWindow, FieldFiltersHoldForTypedAndPastedText) {
    ControlForm& f = Open();
    QTest::keyClicks(f.TextOffset, QStringLiteral("1a2/"));
    // The filter lets a slash through as well as digits, so the text in this field is not always a
    // number.
    EXPECT_EQ(f.TextOffset->text(), QStringLiteral("12/"));
    QTest::keyClicks(f.TextTime, QStringLiteral("1.5s"));
    EXPECT_EQ(f.TextTime->text(), QStringLiteral("1.5"));

    QApplication::clipboard()->setText(QStringLiteral("9x"));
    f.TextVal->clear();
    // A paste is taken whole or not at all: 9x leaves the field empty and does not shrink to 9.
    f.TextVal->paste();
    EXPECT_EQ(f.TextVal->text(), QString());
    QApplication::clipboard()->setText(QStringLiteral("42"));
    f.TextVal->paste();
    EXPECT_EQ(f.TextVal->text(), QStringLiteral("42"));
}

TEST_F(ControlWindow, BroadcastNameWarnsAtItsSixthCharacter) {
    ControlForm& f = Open();
    QTest::keyClicks(f.TextBroad, QStringLiteral("Resets"));
    // Six characters fit without a message. The seventh is refused and brings the box once.
    EXPECT_TRUE(prompter.Shown().empty());
    QTest::keyClicks(f.TextBroad, QStringLiteral("X"));
    EXPECT_EQ(f.TextBroad->text(), QStringLiteral("Resets"));
    ASSERT_EQ(prompter.Shown().size(), 1u);
    EXPECT_EQ(prompter.Shown()[0].text, QStringLiteral("You can't type more then six Charachters for Control Name."));
    // Deleting a character goes through the same field, and it must not bring the message a second
    // time.
    QTest::keyClick(f.TextBroad, Qt::Key_Backspace);
    EXPECT_EQ(prompter.Shown().size(), 1u);
    EXPECT_EQ(f.TextBroad->text(), QStringLiteral("Reset"));
}

TEST_F(ControlWindow, AFailedCheckStaysOpenAndWritesNothing) {
    SetCommands(4, {{u"Reset", 10, 150}}, 1);
    // Taken before the dialog opens, so a write made while opening would be noticed as well.
    const Snapshot before = Take();
    ControlForm& f = Open();
    f.TextOffset->setText(QStringLiteral("129"));
    Click(f.OK);
    ASSERT_EQ(prompter.Shown().size(), 1u);
    EXPECT_EQ(prompter.Shown()[0].text, QStringLiteral("Maximum offset is 128!"));
    EXPECT_EQ(prompter.Shown()[0].title, QStringLiteral("Error"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(mainWindow.isEnabled());
    ExpectUnchanged(before);

    // A name without a value: OK's own error box.
    f.TextOffset->setText(QStringLiteral("5"));
    // The missing value has no message of its own. It surfaces as run-time error 13 while OK
    // collects the rows, and even then the record must stay as it was and the dialog open.
    TypeRow(2, QStringLiteral("Lamp"), QString(), QStringLiteral("1"));
    Click(f.OK);
    ASSERT_EQ(prompter.Shown().size(), 2u);
    EXPECT_EQ(prompter.Shown()[1].text, QStringLiteral("Error !\r\nError number : 13\r\nError : Type mismatch"));
    EXPECT_EQ(prompter.Shown()[1].title, qtkit::DefaultTitle());
    EXPECT_TRUE(f.isVisible());
    ExpectUnchanged(before);
}

TEST_F(ControlWindow, CancelAndTheCloseBoxChangeNothingAndEnableTheMainWindow) {
    SetCommands(4, {{u"Reset", 10, 150}}, 255);
    // With an empty stored name, a dialog that wrote its default name while opening or closing
    // would be caught by the last check of the loop.
    Dev().Control.ControlName = u"";
    for (int way = 0; way < 2; ++way) {
        const Snapshot before = Take();
        // The pass before has enabled the main window, so it is disabled again; otherwise the
        // second way of closing would pass without doing anything.
        mainWindow.setEnabled(false);
        ControlForm& f = Open();
        Click(f.CheckUseControl); // cleared: flag 0, no offset, in the copy
        TypeRow(2, QStringLiteral("Lamp"), QStringLiteral("1"), QStringLiteral("1"));
        if (way == 0) Click(f.Cancel);
        if (way == 1) f.close();
        EXPECT_FALSE(f.isVisible()) << way;
        EXPECT_TRUE(mainWindow.isEnabled()) << way;
        ExpectUnchanged(before);
        EXPECT_EQ(Dev().Control.ControlName, u"") << "the default name waits for OK";
    }
}

TEST_F(ControlWindow, EscapeDropsOnlyTheCellEditAndNeverClosesTheDialog) {
    SetCommands(4, {{u"Reset", 10, 150}}, 1);
    ControlForm& f = Open();
    // This row is committed before Escape is pressed, so it must survive when the later cell edits
    // are dropped.
    TypeRow(2, QStringLiteral("Lamp"), QStringLiteral("5"), QStringLiteral("1"));
    DoubleClickCell(1, 0);
    ASSERT_EQ(Focus(), f.GridText);
    Type(QStringLiteral("xyz"));
    Key(Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.GridText->isVisible());
    EXPECT_EQ(f.CellText(1, 0), QStringLiteral("Reset"));
    EXPECT_EQ(Focus(), f.gr);
    EXPECT_EQ(f.CurrentRow(), 1);
    EXPECT_EQ(f.CurrentCol(), 0);
    ClickCell(1, 1);
    // Here typing opens the editor, not a double click. Escape drops the 9 and the cell keeps its
    // 10.
    Type(QStringLiteral("9"));
    ASSERT_TRUE(f.GridText->isVisible());
    Key(Qt::Key_Escape);
    EXPECT_EQ(f.CellText(1, 1), QStringLiteral("10"));
    // A QDialog rejects itself on Escape by default, and the focused widget is the first to see
    // the key. The grid, two fields and a button are tried in turn, since the key could reach the
    // dialog from each of them.
    for (QWidget* w : std::initializer_list<QWidget*>{f.gr, f.TextOffset, f.TextVal, f.OK}) {
        w->setFocus(Qt::TabFocusReason);
        Key(Qt::Key_Escape);
        EXPECT_TRUE(f.isVisible()) << w->objectName().toStdString();
    }
    Click(f.OK);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(Dev().Control.Count, 2) << "the rows typed before Escape are kept";
    EXPECT_EQ(Dev().Control.Steps[0].Name, u"Reset");
    EXPECT_EQ(Dev().Control.Steps[0].Value, 10);
    EXPECT_EQ(Dev().Control.Steps[1].Name, u"Lamp");
}

// A write gives an empty command name a lone blank; edited, the name gets none.
TEST_F(ControlWindow, NameEditorOpensWithoutTheBlankOfAnEmptyName) {
    // The first name is what a write makes of an empty one; the second really begins with a blank
    // and must keep it through the editor and OK.
    SetCommands(4, {{u" ", 0, 0}, {u" Spot", 1, 0}}, 1);
    ControlForm& f = Open();
    EXPECT_EQ(f.CellText(1, 0), QString());
    DoubleClickCell(1, 0);
    ASSERT_EQ(Focus(), f.GridText);
    EXPECT_EQ(f.GridText->text(), QString());
    Type(QStringLiteral("Lamp On"));
    Key(Qt::Key_Return);
    DoubleClickCell(2, 0);
    EXPECT_EQ(f.GridText->text(), QStringLiteral(" Spot")) << "a name is opened as stored";
    Key(Qt::Key_Return);
    Click(f.OK);
    EXPECT_EQ(Dev().Control.Steps[0].Name, u"Lamp On");
    EXPECT_EQ(Dev().Control.Steps[1].Name, u" Spot");
}

TEST_F(ControlWindow, IconPreviewBrowseAndDelete) {
    Picture("on.bmp", Qt::red);
    // The first icon exists in the device folder and the second does not, so row 1 has a preview
    // and row 2 just a name.
    SetCommands(0, {{u"Reset", 1, 100, u"on.bmp"}, {u"Lamp", 2, 100, u"gone.bmp"}}, 1);
    ControlForm& f = Open();
    ClickCell(1, 0);
    EXPECT_FALSE(f.ImageTemp->pixmap().isNull()) << "the icon in the device folder";
    EXPECT_EQ(f.ImageTemp->toolTip(), QStringLiteral("on.bmp"));
    ClickCell(2, 0);
    EXPECT_TRUE(f.ImageTemp->pixmap().isNull());
    EXPECT_EQ(f.CellText(2, 3), QStringLiteral("gone.bmp")) << "a missing icon keeps its name";

    // Browse: cancelled, a file gone meanwhile, then a real one.
    const QString icons = QString::fromStdU16String(TempPath(u"icons"));
    QDir().mkpath(icons);
    // With no remembered icon folder, browsing starts in the library folder. Once a file has been
    // picked, its folder is remembered and used as the next start.
    model::gIconPath.clear();
    model::gDirPath = TempPath(u"lib");
    prompter.AnswerFile(QString());
    Click(f.ButtonBrowseIcon);
    ASSERT_EQ(prompter.Shown().size(), 1u);
    EXPECT_EQ(prompter.Shown()[0].title, QStringLiteral("Load Icon..."));
    EXPECT_EQ(prompter.Shown()[0].startDir, QString::fromStdU16String(model::gDirPath));
    EXPECT_EQ(f.CellText(2, 3), QStringLiteral("gone.bmp"));
    EXPECT_TRUE(model::gIconPath.empty());

    // The picked file does not exist. Its folder is remembered all the same, with a slash at the
    // end, but the cell keeps its old icon.
    prompter.AnswerFile(icons + QStringLiteral("/deleted.bmp"));
    Click(f.ButtonBrowseIcon);
    EXPECT_EQ(QString::fromStdU16String(model::gIconPath), icons + QStringLiteral("/"));
    EXPECT_EQ(f.CellText(2, 3), QStringLiteral("gone.bmp"));

    QImage blue(8, 8, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(icons + QStringLiteral("/lamp.bmp"), "BMP"));
    prompter.AnswerFile(icons + QStringLiteral("/lamp.bmp"));
    Click(f.ButtonBrowseIcon);
    // Each browse adds one entry, the cancelled one included, so the third browse is entry 2.
    EXPECT_EQ(prompter.Shown()[2].startDir, icons + QStringLiteral("/"));
    // A browsed icon stands in the cell with its full path, while icons read from the record stand
    // there by bare name.
    EXPECT_EQ(f.CellText(2, 3), icons + QStringLiteral("/lamp.bmp"));
    EXPECT_FALSE(f.ImageTemp->pixmap().isNull());

    Click(f.facetButtonDeleteIcon);
    EXPECT_EQ(f.CellText(2, 3), QString());
    EXPECT_TRUE(f.ImageTemp->pixmap().isNull());

    Click(f.OK);
    EXPECT_EQ(Dev().Control.Steps[0].IconFile, u"on.bmp");
    EXPECT_EQ(Dev().Control.Steps[1].IconFile, u"");
}

TEST_F(ControlWindow, APictureThatCannotBeReadIsReported) {
    QFile bad(QString::fromStdU16String(model::gWorkDirPath) + QStringLiteral("/Spot/bad.ico"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The file is there but holds no image, which is a different path from the missing icon: the
    // missing one passes quietly, this one ends in a report.
    bad.write("not a picture");
    bad.close();
    SetCommands(0, {{u"Reset", 1, 100}, {u"Bad", 2, 100, u"bad.ico"}}, 1);
    ControlForm& f = Open();
    ClickCell(2, 0);
    // The failure is reported under the name of the row-change handler, and the dialog goes on
    // working.
    EXPECT_TRUE(Reported(u"gr_RowColChange"));
    EXPECT_TRUE(f.isVisible());
}

TEST_F(ControlWindow, TooManyCommandsAreSaidSoOnOpening) {
    UseFamily(true);
    std::vector<Command> ten;
    // The commands are named C0 to C9, two more than the 8 rows of a Talvek grid can show.
    for (int i = 0; i < 10; ++i) ten.push_back({u"C" + rt::CStr(i), 1, 100});
    SetCommands(0, ten);
    ControlForm& f = Open();
    EXPECT_EQ(f.gr->rowCount(), 8);
    ASSERT_EQ(prompter.Shown().size(), 1u);
    EXPECT_TRUE(prompter.Shown()[0].text.contains(QStringLiteral("8")));
}

TEST_F(ControlWindow, ShowControlFormOpensUsableAndEnablesTheMainWindow) {
    SetCommands(0, {{u"Reset", 1, 100}}, 1);
    bool dialogEnabled = false;
    bool mainDisabledMeanwhile = false;
    // ShowControlForm does not return until the dialog closes, so the checks are queued first and
    // run inside its event loop. They note what they saw in the two flags and click Cancel, which
    // lets the call below return. A failed ASSERT in here leaves the lambda, not the test.
    QTimer::singleShot(0, [&] {
        auto* open = dynamic_cast<ControlForm*>(QApplication::activeModalWidget());
        ASSERT_NE(open, nullptr);
        dialogEnabled = open->isEnabled() && open->OK->isEnabled();
        mainDisabledMeanwhile = !mainWindow.isEnabled();
        QTest::mouseClick(open->Cancel, Qt::LeftButton);
    });
    ShowControlForm(&mainWindow);
    EXPECT_TRUE(dialogEnabled);
    EXPECT_TRUE(mainDisabledMeanwhile);
    EXPECT_TRUE(mainWindow.isEnabled());
}

TEST_F(ControlWindow, ShowControlFormWithoutAMainFormStillEnablesTheWindow) {
    model::MainFormPort* saved = model::gMainForm;
    model::gMainForm = nullptr;
    EXPECT_THROW(ShowControlForm(&mainWindow), rt::RuntimeError);
    // EXPECT_THROW goes on after a failure, so this line runs either way and the next test finds
    // its main form again.
    model::gMainForm = saved;
    EXPECT_TRUE(mainWindow.isEnabled());
}

} // namespace
} // namespace params::testing
