/*
 * Shows real message boxes through QtPrompter and checks how a style number turns into buttons,
 * icon and default button, and how the user's action turns into an answer. Show() does the common
 * work: it installs a modal driver, calls MsgBox, and lets the driver record the box and then run
 * the given answer callback while MsgBox is still waiting. The callbacks click a button, press
 * Escape or close the window. The last test also checks where the box lies and whether its text
 * can be read.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "Legibility.h"
#include "ModalDriver.h"
#include "qtkit/QtPrompter.h"

using namespace qtkit;

namespace {

// What a box showed, and how it was answered.
struct Seen {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // NoButton also stands for a box whose default button is not a standard one, or that has none.
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    Qt::TextFormat format = Qt::AutoText;
};

// Returns what MsgBox gave. The box is recorded before the answer runs, because answering normally
// closes it. If no box came up, the Acted() check fails the test. Pass null for seen when only the
// answer matters.
int Show(const QString& text, int style, const QString& title, const std::function<void(QMessageBox*)>& answer,
         Seen* seen = nullptr) {
    OnModal<QMessageBox> driver([&](QMessageBox* box) {
        if (seen)
            *seen = {box->windowTitle(),
                     box->text(),
                     box->icon(),
                     box->standardButtons(),
                     box->standardButton(box->defaultButton()),
                     box->textFormat()};
        answer(box);
    });
    QtPrompter prompter;
    const int result = prompter.MsgBox(text, style, title);
    EXPECT_TRUE(driver.Acted());
    return result;
}

// Escape as a person presses it: to the focused button, which passes it on.
void PressEscape(QMessageBox* box) {
    // Without a focused child the key goes to the box itself, so the press is not lost.
    QWidget* target = box->focusWidget() ? box->focusWidget() : box;
    QTest::keyClick(target, Qt::Key_Escape);
}

// The button is captured by value, since the returned function runs after this one has ended. The
// assertion returns from the lambda early, so a missing button is never dereferenced.
std::function<void(QMessageBox*)> Click(QMessageBox::StandardButton which) {
    return [which](QMessageBox* box) {
        QAbstractButton* button = box->button(which);
        ASSERT_NE(button, nullptr);
        button->click();
    };
}

} // namespace

TEST(qtkitQtMessageBox, ButtonSetsIconsDefaultsAndAnswers) {
    using B = QMessageBox;
    // A style is the sum of a button set, an icon and a default button. Each row gives one such
    // sum, what the box must show for it, the button to click and the answer expected for that
    // click.
    const struct {
        int style;
        B::StandardButtons buttons;
        B::Icon icon;
        B::StandardButton defaultButton;
        B::StandardButton click;
        int answer;
    } cases[] = {
        {vbOKOnly, B::Ok, B::NoIcon, B::Ok, B::Ok, vbOK},
        {vbOKCancel + vbCritical, B::Ok | B::Cancel, B::Critical, B::Ok, B::Cancel, vbCancel},
        {vbAbortRetryIgnore + vbExclamation + vbDefaultButton2, B::Abort | B::Retry | B::Ignore, B::Warning, B::Retry,
         B::Abort, vbAbort},
        {vbAbortRetryIgnore + vbDefaultButton3, B::Abort | B::Retry | B::Ignore, B::NoIcon, B::Ignore, B::Ignore,
         vbIgnore},
        {vbYesNoCancel + vbQuestion + vbDefaultButton3, B::Yes | B::No | B::Cancel, B::Question, B::Cancel, B::Yes,
         vbYes},
        {vbYesNo + vbInformation + vbDefaultButton2, B::Yes | B::No, B::Information, B::No, B::No, vbNo},
        {vbRetryCancel, B::Retry | B::Cancel, B::NoIcon, B::Retry, B::Retry, vbRetry},
        // A default past the last button falls back to the first.
        {vbYesNo + vbDefaultButton3, B::Yes | B::No, B::NoIcon, B::Yes, B::Yes, vbYes},
    };
    for (const auto& c : cases) {
        // Adds the style number to a failure message, as the rows share the same checks.
        SCOPED_TRACE(c.style);
        Seen seen;
        EXPECT_EQ(Show(QStringLiteral("Question"), c.style, QStringLiteral("Exit Quorbel"), Click(c.click), &seen),
                  c.answer);
        EXPECT_EQ(seen.title, QStringLiteral("Exit Quorbel"));
        EXPECT_EQ(seen.buttons, c.buttons);
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.defaultButton, c.defaultButton);
    }
}

TEST(qtkitQtMessageBox, UntitledBoxShowsTheDefaultTitleAndLinesAsLines) {
    Seen seen;
    // The text holds CR LF, a lone CR and a lone LF. Each has to end up as one LF, so the CR LF
    // must not become two line breaks.
    Show(QStringLiteral("Missing Registry Settings.\r\nPlease re-install the <b>Quorbel</b>.\rEnd\nx"), vbOKOnly,
         QString(), Click(QMessageBox::Ok), &seen);
    EXPECT_EQ(seen.title, QStringLiteral("Quorbel"));
    EXPECT_EQ(seen.text, QStringLiteral("Missing Registry Settings.\nPlease re-install the <b>Quorbel</b>.\nEnd\nx"));
    // With plain text the <b> tags are shown as typed; automatic detection could take them for
    // markup.
    EXPECT_EQ(seen.format, Qt::PlainText);
}

TEST(qtkitQtMessageBox, EscapeAndCloseAnswerAsOnThePlatform) {
    // A box with Cancel answers vbCancel, one with only OK answers vbOK, and Yes/No, which has no
    // Cancel, answers vbNo.
    const struct {
        int style;
        int answer;
    } cases[] = {
        {vbOKOnly, vbOK}, {vbOKCancel, vbCancel},    {vbYesNoCancel + vbDefaultButton1, vbCancel},
        {vbYesNo, vbNo},  {vbRetryCancel, vbCancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        // Escape and closing the window reach the box by different routes, so each gets a box of
        // its own.
        EXPECT_EQ(Show(QStringLiteral("m"), c.style, QString(), PressEscape), c.answer);
        EXPECT_EQ(Show(QStringLiteral("m"), c.style, QString(), [](QMessageBox* box) { box->close(); }), c.answer);
    }
}

TEST(qtkitQtMessageBox, AbortRetryIgnoreCannotBeDismissed) {
    EXPECT_EQ(Show(QStringLiteral("m"), vbAbortRetryIgnore, QString(),
                   [](QMessageBox* box) {
                       PressEscape(box);
                       // close() returns false when the box ignores the close event.
                       EXPECT_FALSE(box->close());
                       // Lets any hiding that was only queued take place before visibility is
                       // checked.
                       QApplication::processEvents();
                       EXPECT_TRUE(box->isVisible());
                       // The box still has to be answered here, or the MsgBox call would not
                       // return.
                       box->button(QMessageBox::Retry)->click();
                   }),
              vbRetry);
}

TEST(qtkitQtMessageBox, ALongPathIsShownWholeAndTheBoxLiesOnTheScreen) {
    // The window asking lies at the screen's right edge, as a window moved there does.
    QWidget owner;
    const QRect screen = owner.screen()->availableGeometry();
    // The window starts 300 pixels before the right edge and is 400 wide, so about 100 pixels hang
    // over. A box centred on it without correction could hang over too.
    owner.setGeometry(screen.right() - 300, screen.top() + 40, 400, 300);
    owner.show();
    QApplication::setActiveWindow(&owner);
    const QString text = QStringLiteral(
        "Device Saved Successfully.\r\n/home/lighting/.local/share/Quorbel/data/Libraries/Talvek/Moving Head 575 "
        "Profile/Moving Head 575 Profile.dev");
    QStringList faults;
    QRect frame;
    Show(text, vbInformation, QStringLiteral("Success"), [&](QMessageBox* box) {
        // Position and legibility are measured while the box is up; the click below closes it.
        frame = box->frameGeometry();
        faults = legible::Checker(box, QStringLiteral("Success box")).Faults();
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_TRUE(screen.contains(frame)) << "the box lies past the screen's edge";
    for (const QString& fault : faults) ADD_FAILURE() << fault.toStdString();
}
