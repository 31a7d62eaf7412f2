/*
 * Opens the rounded windows frmTip, InputBoxForm and MsgBoxForm and checks their outline, layout,
 * icons and the ways they close. Most tests call Open, which runs SetBalloon and then shows the
 * window, act on it with mouse or keys, and use Closed to wait until the window object is gone.
 * The question windows leave their result in the globals model::InputBoxAnswer and
 * model::MsgBoxAnswer, so the tests put another value there first. Positions and sizes go in as
 * twips and are checked in pixels, 15 twips to the pixel.
 */
#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "../qtkit/ModalDriver.h"
#include "BalloonIcons.h"
#include "BalloonOutline.h"
#include "InputBoxForm.h"
#include "MsgBoxForm.h"
#include "frmTip.h"
#include "model/Globals.h"

using ui::frmTip;
using ui::InputBoxForm;
using ui::MsgBoxForm;
using ui::RoundedWindow;

namespace {

// Pictures are compared in one pixel format, because QImage equality also takes the format into
// account.
QImage Normal(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32_Premultiplied); }
QImage PictureIn(const QLabel* label) { return Normal(label->pixmap().toImage()); }

// Design size in twips: 312 x 128 pixels, at (1500, 3000) twips = (100, 200) pixels.
constexpr std::int32_t kLeft = 1500;
constexpr std::int32_t kTop = 3000;
// In twips this is 4680 by 1920. SetBalloon takes the height before the width, so keep the order
// in mind when adding calls.
constexpr std::int32_t kWidth = 312 * 15;
constexpr std::int32_t kHeight = 128 * 15;

// Opens a window as its caller would: SetBalloon, then show.
template <class Window>
QPointer<Window> Open(const QString& text = QStringLiteral("Which one?"), QString code = QStringLiteral("i"),
                      bool closeBox = true, std::int32_t autoClose = 0) {
    // A closed window deletes itself. The QPointer then turns null, which lets the tests notice
    // the closing without touching a dead object.
    QPointer<Window> w = new Window;
    // SetBalloon writes the lowered icon code back into its argument, so code has to be a variable
    // and not a literal; here it is Open's own copy.
    w->SetBalloon(QStringLiteral("Title"), text, kLeft, kTop, code, closeBox, autoClose, kHeight, kWidth,
                  QStringLiteral("Sans"));
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    return w;
}

template <class Window>
bool Closed(const QPointer<Window>& w) {
    // Waits for the object to be deleted, not just hidden, since deletion comes only after the
    // event that closed it.
    return WaitUntil([&] { return w.isNull(); }, 2000);
}

// A point of the window's background: on no control.
QPoint Background(QWidget* w) {
    // Ten pixels in from the left and bottom edges: (10, 118) in a window 128 high. A child may
    // lie there only if it is hidden or lets the mouse through, otherwise the click would test
    // that child instead.
    const QPoint p(10, w->height() - 10);
    EXPECT_EQ(w->childAt(p) == nullptr || !w->childAt(p)->isVisible() ||
                  w->childAt(p)->testAttribute(Qt::WA_TransparentForMouseEvents),
              true);
    return p;
}

} // namespace

TEST(BalloonOutline, CornersOfADesignSizedWindow) {
    const auto points = ui::RoundedOutline(312, 128);
    // Four corners of 14 points each, running clockwise from the left end of the top left corner:
    // indexes 0 to 13, 14 to 27, 28 to 41 and 42 to 55. Each corner begins and ends 12 pixels from
    // the window's corner, hence 300 = 312 - 12 and 116 = 128 - 12.
    ASSERT_EQ(points.size(), 56u);
    EXPECT_EQ(points[0], QPoint(0, 12));
    EXPECT_EQ(points[13], QPoint(12, 0));
    EXPECT_EQ(points[14], QPoint(300, 0));
    EXPECT_EQ(points[15], QPoint(301, 1));
    EXPECT_EQ(points[27], QPoint(312, 12));
    EXPECT_EQ(points[28], QPoint(312, 116));
    EXPECT_EQ(points[40], QPoint(301, 127));
    EXPECT_EQ(points[41], QPoint(300, 128));
    EXPECT_EQ(points[42], QPoint(12, 128));
    EXPECT_EQ(points[55], QPoint(0, 116));
}

TEST(BalloonOutline, IsSymmetricAboutBothCentreLines) {
    // Odd sizes are included because halving them could shift one side by a pixel. The 40 x 30
    // window is small, with only 16 and 6 pixels left between its corners.
    for (auto [w, h] : {std::pair{312, 128}, {313, 127}, {40, 30}}) {
        const auto points = ui::RoundedOutline(w, h);
        // A set, because the mirror image of a point has a different index in the outline; only
        // its presence matters.
        const std::set<std::pair<int, int>> all = [&] {
            std::set<std::pair<int, int>> s;
            for (const QPoint& p : points) s.insert({p.x(), p.y()});
            return s;
        }();
        for (const QPoint& p : points) {
            EXPECT_TRUE(all.count({w - p.x(), p.y()})) << w << "x" << h << " " << p.x() << "," << p.y();
            EXPECT_TRUE(all.count({p.x(), h - p.y()})) << w << "x" << h << " " << p.x() << "," << p.y();
        }
    }
}

TEST(BalloonOutline, RoundCornersCutsTheMaskAndStoresTheSize) {
    QPointer<frmTip> tip = new frmTip;
    QString code;
    // Height comes first: 100 pixels high and 200 wide.
    tip->SetBalloon("T", "x", 0, 0, code, false, 0, 100 * 15, 200 * 15, "Sans");
    EXPECT_EQ(ui::BalloonPixelWidth, 200);
    EXPECT_EQ(ui::BalloonPixelHeight, 100);
    const QRegion mask = tip->mask();
    // The corner pixels and (2, 2) are cut away, while (5, 5) further down the same diagonal is
    // kept.
    for (QPoint corner : {QPoint(0, 0), QPoint(199, 0), QPoint(0, 99), QPoint(199, 99), QPoint(2, 2)})
        EXPECT_FALSE(mask.contains(corner)) << corner.x() << "," << corner.y();
    for (QPoint inside : {QPoint(100, 50), QPoint(0, 50), QPoint(199, 50), QPoint(100, 0), QPoint(100, 99),
                          QPoint(12, 1), QPoint(5, 5)})
        EXPECT_TRUE(mask.contains(inside)) << inside.x() << "," << inside.y();
    // The outline reaches x = 200, but the last column of pixels in the region is 199.
    EXPECT_FALSE(mask.contains(QPoint(200, 50)));
    // A window of another size cuts its own outline on load.
    QPointer<InputBoxForm> input = new InputBoxForm;
    // Creating the window is enough to cut its outline, at 313 x 127 before any SetBalloon. The
    // two size globals are shared, so they hold the size of whichever window was cut last, not
    // that of the tip still open.
    EXPECT_EQ(ui::BalloonPixelWidth, 313);
    EXPECT_EQ(ui::BalloonPixelHeight, 127);
    delete input;
    delete tip;
}

TEST(FrmTip, SetBalloonPlacesSizesAndLaysOut) {
    auto tip = Open<frmTip>(QStringLiteral("The tip"));
    EXPECT_EQ(tip->pos(), QPoint(100, 200));
    EXPECT_EQ(tip->size(), QSize(312, 128));
    EXPECT_EQ(tip->lblTitle->text(), QStringLiteral("Title"));
    EXPECT_EQ(tip->lblTip->text(), QStringLiteral("The tip"));
    QString code = QStringLiteral("i");
    // Called again on a window already shown: size, texts and font must all follow.
    tip->SetBalloon("T", "x", 0, 0, code, true, 0, 90 * 15, 250 * 15, QStringLiteral("Serif"));
    // The border takes the new size later than the call, so the layout is checked only once it has
    // caught up.
    EXPECT_TRUE(WaitUntil([&] { return tip->shpBorder->size() == QSize(250, 90); }));
    // The tip text reaches down to 10 pixels above the bottom edge. Both labels leave the same
    // margin on the right as their own x on the left.
    EXPECT_EQ(tip->lblTip->height(), 90 - tip->lblTip->y() - 10);
    EXPECT_EQ(tip->lblTip->width(), 250 - 2 * tip->lblTip->x());
    EXPECT_EQ(tip->lblTitle->width(), 250 - 2 * tip->lblTitle->x());
    EXPECT_EQ(tip->font().family(), QStringLiteral("Serif"));
    EXPECT_EQ(tip->lblTip->font().family(), QStringLiteral("Serif"));
    EXPECT_EQ(tip->lblTitle->font().family(), QStringLiteral("Serif"));
    // The new font family must not cost the title its bold weight.
    EXPECT_TRUE(tip->lblTitle->font().bold());
    tip->HideBalloon();
    EXPECT_TRUE(Closed(tip));
}

TEST(FrmTip, IconCodesChooseThePicture) {
    // The code is lowered first, then matched as a whole: i, x and ! choose elements 0, 1 and 2,
    // and a 9 after them the classic picture, so "I9" gives "i9" and classic element 0. Anything
    // else gives no icon, including "i " with its trailing space, which is not trimmed.
    const struct {
        const char* code;
        const char* lowered;
        int element; // -1: no icon
        bool classic;
    } cases[] = {
        {"i", "i", 0, false},  {"I9", "i9", 0, true},   {"x", "x", 1, false}, {"X9", "x9", 1, true},
        {"!", "!", 2, false},  {"!9", "!9", 2, true},   {"", "", -1, false},  {"q", "q", -1, false},
        {"9", "9", -1, false}, {"i ", "i ", -1, false},
    };
    for (const auto& c : cases) {
        QPointer<frmTip> tip = new frmTip;
        // Taken before SetBalloon, because without an icon the title moves left into the icon's
        // place.
        const int iconLeft = tip->imgDisplayIcon->x();
        QString code = QString::fromLatin1(c.code);
        tip->SetBalloon("T", "x", kLeft, kTop, code, false, 0, kHeight, kWidth, "Sans");
        tip->show();
        EXPECT_EQ(code, QString::fromLatin1(c.lowered)) << c.code;
        if (c.element < 0) {
            EXPECT_FALSE(tip->imgDisplayIcon->isVisible()) << c.code;
            EXPECT_EQ(tip->lblTitle->x(), iconLeft) << c.code;
        } else {
            const auto which = static_cast<ui::BalloonIcon>(c.element);
            const QImage expected = Normal(c.classic ? ui::ClassicBalloonIcon(which) : ui::ModernBalloonIcon(which));
            EXPECT_TRUE(tip->imgDisplayIcon->isVisible()) << c.code;
            EXPECT_EQ(PictureIn(tip->imgDisplayIcon), expected) << c.code;
            // Both arrays on the form use the same element order as BalloonIcon, so one index
            // serves the array and the expected picture.
            const auto& source = c.classic ? tip->imgIcon : tip->imgIconXP;
            EXPECT_EQ(PictureIn(tip->imgDisplayIcon), PictureIn(source[static_cast<size_t>(c.element)])) << c.code;
            EXPECT_GT(tip->lblTitle->x(), iconLeft) << c.code;
        }
        delete tip;
    }
}

TEST(FrmTip, TheSixIconsDiffer) {
    // Holds both styles of all three icons, so the loops below compare 15 pairs, across styles as
    // well as within them.
    std::vector<QImage> all;
    for (int i = 0; i < 3; ++i) {
        all.push_back(ui::ModernBalloonIcon(static_cast<ui::BalloonIcon>(i)));
        all.push_back(ui::ClassicBalloonIcon(static_cast<ui::BalloonIcon>(i)));
    }
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) EXPECT_NE(all[i], all[j]) << i << " " << j;
    EXPECT_NE(ui::CloseBoxPicture(false), ui::CloseBoxPicture(true));
}

TEST(FrmTip, CloseBoxShownOrHidden) {
    for (bool closeBox : {true, false}) {
        auto tip = Open<frmTip>("x", "i", closeBox);
        EXPECT_EQ(tip->imgX->isVisible(), closeBox);
        EXPECT_EQ(tip->lblX->isVisible(), closeBox);
        // The tooltip is set whether or not the close box is shown.
        EXPECT_EQ(tip->lblX->toolTip(), QStringLiteral("Close"));
        delete tip;
    }
}

TEST(FrmTip, AutoCloseClosesOnlyForAPositiveTime) {
    auto closing = Open<frmTip>("x", "i", true, 15);
    EXPECT_TRUE(closing->timAutoClose->isActive());
    // The time goes to the timer unchanged, so it is in milliseconds.
    EXPECT_EQ(closing->timAutoClose->interval(), 15);
    EXPECT_TRUE(Closed(closing));
    // Zero must mean off as well: a QTimer with interval 0 would fire as soon as the event loop
    // runs.
    for (std::int32_t off : {0, -1, -5000}) {
        auto open = Open<frmTip>("x", "i", true, off);
        EXPECT_FALSE(open->timAutoClose->isActive()) << off;
        QTest::qWait(40);
        EXPECT_FALSE(open.isNull()) << off;
        EXPECT_TRUE(open->isVisible()) << off;
        delete open;
    }
}

TEST(FrmTip, TheCloseCrossShowsItsPressedPictureForTheLeftButton) {
    auto tip = Open<frmTip>();
    // imgX_Up and imgX_Dn keep the two states of the cross, and imgX shows a copy of one of them.
    const QImage up = PictureIn(tip->imgX_Up);
    const QImage down = PictureIn(tip->imgX_Dn);
    EXPECT_EQ(PictureIn(tip->imgX), up);
    QTest::mousePress(tip->lblX, Qt::RightButton);
    EXPECT_EQ(PictureIn(tip->imgX), up);
    QTest::mouseRelease(tip->lblX, Qt::RightButton);
    EXPECT_FALSE(tip.isNull());
    // A closing window is deleted only when the event loop runs, so the first null check alone
    // would not show that the right button closes nothing.
    QTest::qWait(10);
    EXPECT_FALSE(tip.isNull());
    QTest::mousePress(tip->lblX, Qt::LeftButton);
    EXPECT_EQ(PictureIn(tip->imgX), down);
    QTest::mouseRelease(tip->lblX, Qt::LeftButton);
    ASSERT_FALSE(tip.isNull()); // closing unloads it later
    EXPECT_EQ(PictureIn(tip->imgX), up);
    EXPECT_TRUE(Closed(tip));
}

TEST(FrmTip, ClicksThatCloseTheTip) {
    const std::pair<const char*, std::function<void(frmTip*)>> ways[] = {
        {"background", [](frmTip* t) { QTest::mouseClick(t, Qt::LeftButton, {}, Background(t)); }},
        {"icon", [](frmTip* t) { QTest::mouseClick(t->imgDisplayIcon, Qt::LeftButton); }},
        {"title", [](frmTip* t) { QTest::mouseClick(t->lblTitle, Qt::LeftButton); }},
        {"tip", [](frmTip* t) { QTest::mouseClick(t->lblTip, Qt::LeftButton); }},
        {"close box", [](frmTip* t) { QTest::mouseClick(t->imgX, Qt::LeftButton); }},
        {"close cross", [](frmTip* t) { QTest::mouseClick(t->lblX, Qt::LeftButton); }},
    };
    // Each way needs a fresh window, since the one before is gone once it has closed.
    for (const auto& [name, click] : ways) {
        auto tip = Open<frmTip>();
        click(tip);
        EXPECT_TRUE(Closed(tip)) << name;
    }
    // The right button closes nothing.
    auto tip = Open<frmTip>();
    QTest::mouseClick(tip->lblTip, Qt::RightButton);
    QTest::mouseClick(tip, Qt::RightButton, {}, Background(tip));
    // Lets any pending deletion happen before the window is checked to be still there.
    QTest::qWait(10);
    EXPECT_FALSE(tip.isNull());
    delete tip;
}

// Starts each test with an answer that no test types, so a window that never writes its answer
// cannot pass for one that does.
class InputBoxFormTest : public ::testing::Test {
protected:
    void SetUp() override { model::InputBoxAnswer = u"earlier answer"; }
};

TEST_F(InputBoxFormTest, ShowsItsQuestionAndIgnoresTheRest) {
    auto w = Open<InputBoxForm>(QStringLiteral("Name of the new device:"), QStringLiteral("X"));
    EXPECT_EQ(w->lblTitle->text(), QStringLiteral("Title"));
    EXPECT_EQ(w->INputLabel->text(), QStringLiteral("Name of the new device:"));
    EXPECT_EQ(w->pos(), QPoint(100, 200));
    EXPECT_EQ(w->size(), QSize(312, 128));
    EXPECT_EQ(w->font().family(), QStringLiteral("Sans"));
    EXPECT_EQ(w->lblTitle->font().family(), QStringLiteral("Sans"));
    EXPECT_EQ(w->lblX->toolTip(), QStringLiteral("Close"));
    EXPECT_TRUE(WaitUntil([&] { return w->shpBorder->size() == w->size(); }));
    EXPECT_EQ(w->lblTitle->width(), 312 - 2 * w->lblTitle->x());
    // Unlike the text of a frmTip, the question can be clicked without closing the window.
    QTest::mouseClick(w->INputLabel, Qt::LeftButton);
    QTest::qWait(10);
    EXPECT_FALSE(w.isNull());
    delete w;
}

TEST_F(InputBoxFormTest, AnswersForEachWayOfClosing) {
    // Only O.K. keeps the typed text. Every other way here stores an empty answer, so a caller
    // cannot tell cancelling from an empty text.
    const struct {
        const char* way;
        std::function<void(InputBoxForm*)> close;
        std::u16string answer;
    } ways[] = {
        {"O.K.", [](InputBoxForm* w) { QTest::mouseClick(w->OKButton, Qt::LeftButton); }, u"Spot 575"},
        {"cancel icon", [](InputBoxForm* w) { QTest::mouseClick(w->imgIconXP[1], Qt::LeftButton); }, u""},
        {"Esc", [](InputBoxForm* w) { QTest::keyClick(w->Text1, Qt::Key_Escape); }, u""},
        {"close cross", [](InputBoxForm* w) { QTest::mouseClick(w->lblX, Qt::LeftButton); }, u""},
        {"background", [](InputBoxForm* w) { QTest::mouseClick(w, Qt::LeftButton, {}, Background(w)); }, u""},
        {"title", [](InputBoxForm* w) { QTest::mouseClick(w->lblTitle, Qt::LeftButton); }, u""},
        {"HideBalloon", [](InputBoxForm* w) { w->HideBalloon(); }, u""},
    };
    for (const auto& c : ways) {
        // Reset for each round; otherwise the empty answer of the round before would hide a window
        // that stores nothing.
        model::InputBoxAnswer = u"earlier answer";
        auto w = Open<InputBoxForm>();
        // Typed in every round, so the cancelling ways are shown to drop text that was really
        // there.
        QTest::keyClicks(w->Text1, QStringLiteral("Spot 575"));
        c.close(w);
        EXPECT_TRUE(Closed(w)) << c.way;
        EXPECT_EQ(model::InputBoxAnswer, c.answer) << c.way;
    }
}

TEST_F(InputBoxFormTest, TheTextBoxHasTheFocusOnceActive) {
    auto w = Open<InputBoxForm>();
    w->activateWindow();
    // A widget has the keyboard focus only in the active window, so without this the focus check
    // could not succeed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_TRUE(WaitUntil([&] { return w->Text1->hasFocus(); }));
    QTest::keyClicks(w->Text1, QStringLiteral("abc"));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("abc"));
    delete w;
}

TEST_F(InputBoxFormTest, AsAModalQuestion) {
    QPointer<InputBoxForm> w = new InputBoxForm;
    QString code = QStringLiteral("i");
    w->SetBalloon("Rename", "New name:", kLeft, kTop, code, false, 0, kHeight, kWidth, "Sans");
    // Must be set up before exec, which does not return until the window has closed; the handler
    // acts while exec is running.
    OnModal<InputBoxForm> answer([](InputBoxForm* d) {
        QTest::keyClicks(d->Text1, QStringLiteral("Wash 2"));
        // Space presses the button by keyboard, a different route from the mouse click in the
        // table above.
        QTest::keyClick(d->OKButton, Qt::Key_Space);
    });
    w->exec();
    EXPECT_TRUE(answer.Acted());
    // The window is already deleted when exec returns, so callers must read the answer from the
    // global and not from the window.
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(model::InputBoxAnswer, u"Wash 2");

    QPointer<InputBoxForm> again = new InputBoxForm;
    again->SetBalloon("Rename", "New name:", kLeft, kTop, code, false, 0, kHeight, kWidth, "Sans");
    OnModal<InputBoxForm> escape([](InputBoxForm* d) {
        QTest::keyClicks(d->Text1, QStringLiteral("never"));
        QTest::keyClick(d->Text1, Qt::Key_Escape);
    });
    again->exec();
    EXPECT_TRUE(escape.Acted());
    // The global still held "Wash 2" from the first question, so the empty text must come from
    // Esc.
    EXPECT_EQ(model::InputBoxAnswer, u"");
}

// Starts from 6, the answer for Yes, so a test that expects another answer notices when none is
// written.
class MsgBoxFormTest : public ::testing::Test {
protected:
    void SetUp() override { model::MsgBoxAnswer = 6; }
};

TEST_F(MsgBoxFormTest, ShowsItsMessage) {
    auto w = Open<MsgBoxForm>(QStringLiteral("Save the changed device?"));
    EXPECT_EQ(w->INputLabel->text(), QStringLiteral("Save the changed device?"));
    EXPECT_EQ(w->YesButton->text(), QStringLiteral("Yes"));
    // The No and Cancel buttons are facetButton2 and facetButton3; the clicks in the tests below
    // depend on this.
    EXPECT_EQ(w->facetButton2->text(), QStringLiteral("No"));
    EXPECT_EQ(w->facetButton3->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(w->Image1->pixmap().size(), QSize(11, 11));
    delete w;
}

TEST_F(MsgBoxFormTest, AnswersForEachWayOfClosing) {
    // Yes gives 6, No gives 7, and every other way of closing gives 2. The before value differs
    // from the expected answer in each row, so a window that writes nothing fails. The letter keys
    // must work both on the window and while a button receives them.
    const struct {
        const char* way;
        std::function<void(MsgBoxForm*)> close;
        std::int32_t answer;
        std::int32_t before;
    } ways[] = {
        {"Yes", [](MsgBoxForm* w) { QTest::mouseClick(w->YesButton, Qt::LeftButton); }, 6, 7},
        {"No", [](MsgBoxForm* w) { QTest::mouseClick(w->facetButton2, Qt::LeftButton); }, 7, 6},
        {"Cancel", [](MsgBoxForm* w) { QTest::mouseClick(w->facetButton3, Qt::LeftButton); }, 2, 6},
        {"Y on a button", [](MsgBoxForm* w) { QTest::keyClick(w->facetButton3, Qt::Key_Y); }, 6, 7},
        {"N on the window", [](MsgBoxForm* w) { QTest::keyClick(w, Qt::Key_N); }, 7, 6},
        {"n on a button", [](MsgBoxForm* w) { QTest::keyClick(w->YesButton, 'n'); }, 7, 6},
        {"background", [](MsgBoxForm* w) { QTest::mouseClick(w, Qt::LeftButton, {}, Background(w)); }, 2, 6},
        {"icon", [](MsgBoxForm* w) { QTest::mouseClick(w->imgDisplayIcon, Qt::LeftButton); }, 2, 7},
        {"title", [](MsgBoxForm* w) { QTest::mouseClick(w->lblTitle, Qt::LeftButton); }, 2, 6},
        {"HideBalloon", [](MsgBoxForm* w) { w->HideBalloon(); }, 2, 6},
    };
    for (const auto& c : ways) {
        model::MsgBoxAnswer = c.before;
        auto w = Open<MsgBoxForm>();
        c.close(w);
        EXPECT_TRUE(Closed(w)) << c.way;
        EXPECT_EQ(model::MsgBoxAnswer, c.answer) << c.way;
    }
}

TEST_F(MsgBoxFormTest, OtherKeysEscAndClicksOnControlsWithoutHandlersLeaveItOpen) {
    auto w = Open<MsgBoxForm>();
    QTest::keyClick(w->YesButton, Qt::Key_A);
    // Esc does not cancel this window, although it does cancel the InputBoxForm.
    QTest::keyClick(w, Qt::Key_Escape);
    QTest::mouseClick(w->INputLabel, Qt::LeftButton);
    QTest::mouseClick(w->Image1, Qt::LeftButton);
    // Closing takes effect only in the event loop, so it has to run before the window can be
    // called still open.
    QTest::qWait(10);
    EXPECT_FALSE(w.isNull());
    delete w;
}

TEST_F(MsgBoxFormTest, AsAModalQuestion) {
    QPointer<MsgBoxForm> w = new MsgBoxForm;
    QString code = QStringLiteral("!");
    w->SetBalloon("Delete", "Delete the device?", kLeft, kTop, code, false, 0, kHeight, kWidth, "Sans");
    // The code is already in its lowered form, so the caller's variable comes back unchanged.
    EXPECT_EQ(code, QStringLiteral("!"));
    OnModal<MsgBoxForm> no([](MsgBoxForm* d) { QTest::keyClick(d, Qt::Key_N); });
    w->exec();
    EXPECT_TRUE(no.Acted());
    EXPECT_TRUE(w.isNull());
    // The fixture set 6, so 7 can only have been stored by the N key.
    EXPECT_EQ(model::MsgBoxAnswer, 7);
}
