// Edits of the details fields: every one marks the device changed, Tab leaves
// the remarks, and with no device shown no field takes the focus or a key.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "saving/SaveWindowFixture.h"

namespace {

using DetailsEdits = SaveWindowFixture;

// Six fields in two families make twelve passes, each with a window and a library of its own. A
// pass types into one field, looks for the changed mark on the node and then closes the window to
// see the save question.
TEST_F(DetailsEdits, TypingIntoAnyFieldMarksTheDeviceChangedAndClosingAsks) {
    struct Case {
        const char* field;
        const char* typed;
    };
    const Case cases[] = {{"TxtName", "x"},     {"TxtSname", "Q"},     {"TxtId", "7"},
                          {"TextSpanPan", "1"}, {"TextSpanTilt", "2"}, {"TxtComment", "hung low"}};
    for (const bool talvek : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(talvek ? "Talvek" : "Orvalis", c.field).toStdString());
            MainForm& f = Open(talvek, {{QStringLiteral("Spot"), 5}});
            ClickNode(f, QStringLiteral("Spot"));
            // The tag must still be empty after the click, or the mark found later could come from
            // showing the device and not from the typing.
            ASSERT_EQ(TagOf(f, QStringLiteral("Spot")), QString());
            auto* field = f.findChild<QWidget*>(QString::fromLatin1(c.field));
            ASSERT_NE(field, nullptr);
            // End drops a selection and puts the cursor behind the text, so the typed characters
            // are added to it. The ID 5 becomes 57 in the TxtId pass.
            QTest::keyClick(field, Qt::Key_End);
            QTest::keyClicks(field, QString::fromLatin1(c.typed));
            EXPECT_EQ(TagOf(f, QStringLiteral("Spot")), QStringLiteral("1"));

            prompter_.Clear();
            // The answer has to be queued before close(), because the question is asked while that
            // call runs.
            prompter_.AnswerMsg(qtkit::vbCancel);
            f.close();
            // The question names the device Spot in the TxtName pass too, although an x has been
            // typed into the name field by then.
            EXPECT_EQ(Messages(), std::vector<QString>{QStringLiteral("Save Device Spot ?")});
            // Cancel calls off the closing, so the window is still loaded.
            EXPECT_TRUE(f.IsFormLoaded());
            // googletest runs SetUp before the test and TearDown after it. Calling them here in
            // the opposite order ends one pass, starts the next and keeps the pairs balanced after
            // the last one.
            TearDown();
            SetUp();
        }
    }
}

TEST_F(DetailsEdits, TabInTheRemarksMovesOnAndTypesNothing) {
    MainForm& f = Open(false, {{QStringLiteral("Spot"), 5}});
    ClickNode(f, QStringLiteral("Spot"));
    f.activateWindow();
    // The keyboard focus moves reliably only in an active window, and the checks below depend on
    // where it goes.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QPlainTextEdit* remarks = f.Details.TxtComment;
    remarks->setFocus(Qt::MouseFocusReason);
    const QString before = remarks->toPlainText();
    // A QPlainTextEdit inserts a tab character by default, so the window has to turn the key into
    // a move of the focus.
    QTest::keyClick(remarks, Qt::Key_Tab);
    EXPECT_EQ(remarks->toPlainText(), before);
    EXPECT_FALSE(remarks->toPlainText().contains(QLatin1Char('\t')));
    EXPECT_NE(f.focusWidget(), remarks) << "the focus moved on";
    // And Shift+Tab comes back to it.
    QTest::keyClick(f.focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f.focusWidget(), remarks);
}

TEST_F(DetailsEdits, WithNoDeviceShownTheFieldsAreDisabledAndNothingFails) {
    for (const bool talvek : {true, false}) {
        SCOPED_TRACE(talvek ? "Talvek" : "Orvalis");
        // Wash stays in the tree after Spot is deleted, so the page must come up empty even though
        // another device is left.
        MainForm& f = Open(talvek, {{QStringLiteral("Spot"), 5}, {QStringLiteral("Wash"), 6}});
        DetailsPage& p = f.Details;
        const std::vector<QWidget*> fields{
            p.TxtName,       p.TxtSname, p.TxtId,      p.TextSpanPan,        p.TextSpanTilt,
            p.ComboFamilyId, p.Flag1,    p.TxtComment, p.ButtonBrowseDevPic, p.ButtonDeleteDevPic};
        // Used twice, before a device is chosen and after the shown one is deleted. It also clicks
        // and types into the disabled fields, which must not bring up a message. The prompter has
        // to be cleared before each call, since older prompts would count as well.
        const auto expectAllDisabled = [&](const char* when) {
            SCOPED_TRACE(when);
            for (QWidget* w : fields) {
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
                QTest::mouseClick(w, Qt::LeftButton);
                QTest::keyClicks(w, QStringLiteral("12"));
            }
            // The text after << is evaluated only when the check fails, so element 0 exists
            // whenever it is read.
            EXPECT_TRUE(prompter_.Shown().empty()) << prompter_.Shown()[0].text.toStdString();
        };
        prompter_.Clear();
        expectAllDisabled("at the start");

        // The shown device deleted: the page is empty again.
        ClickNode(f, QStringLiteral("Spot"));
        // Shows that the click did enable the page, so the disabled state found after the delete
        // is a real change.
        EXPECT_TRUE(p.TxtName->isEnabled());
        prompter_.AnswerMsg(qtkit::vbYes);
        Click(f.DeleteButton);
        prompter_.Clear();
        expectAllDisabled("after a delete");
        TearDown();
        SetUp();
    }
}

} // namespace
