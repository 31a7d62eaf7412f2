// The facet button as a user drives it: mouse, space bar, arrow keys and the
// access key on the real widget, with the events it raises in their order.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "facetButtonFixture.h"

namespace {

using ui::facetButton;

// Drives a real, active widget with mouse and key events and checks which signals it raises, in
// what order, and what it paints. Record appends a line of text to a log for each input signal of
// a button, and Take hands the log over and empties it, so a check sees just what came since the
// previous one. Pixel (1, 1) tells the look of a type-1 button: white highlight when up, mid-grey
// shadow when down. PaintCount tells whether an event repainted at all, which a pixel alone can't
// show.
constexpr ui::ColorValue kHL = 0xFFFFFF, kS = 0x808080;

class FacetInput : public FacetFixture {
protected:
    // Every event of b, in the order raised.
    void Record(facetButton* b) {
        // Makes the slot for one mouse signal: the outer lambda takes the name to log, the inner
        // one formats the arguments as name, button, shift, x, y. A left press at (5, 6) without
        // modifiers becomes "MouseDown 1 0 5 6"; the casts keep the float coordinates from being
        // written with decimals.
        auto mouse = [this](const char* name) {
            // Copies the pointer, not the text, so the name has to outlive Record; the string
            // literals passed below do.
            return [this, name](short button, short shift, float x, float y) {
                log_.push_back(std::string(name) + " " + std::to_string(button) + " " + std::to_string(shift) + " " +
                               std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)));
            };
        };
        // With b as the context object the connection ends when b is destroyed. Calling Record
        // twice on one button would log every event twice.
        QObject::connect(b, &facetButton::Click, b, [this] { log_.push_back("Click"); });
        QObject::connect(b, &facetButton::MouseDown, b, mouse("MouseDown"));
        QObject::connect(b, &facetButton::MouseUp, b, mouse("MouseUp"));
        QObject::connect(b, &facetButton::MouseMove, b, mouse("MouseMove"));
        QObject::connect(b, &facetButton::KeyDown, b, [this](short code, short shift) {
            log_.push_back("KeyDown " + std::to_string(code) + " " + std::to_string(shift));
        });
        QObject::connect(b, &facetButton::KeyUp, b, [this](short code, short shift) {
            log_.push_back("KeyUp " + std::to_string(code) + " " + std::to_string(shift));
        });
        QObject::connect(b, &facetButton::KeyPress, b,
                         [this](short ascii) { log_.push_back("KeyPress " + std::to_string(ascii)); });
    }

    // The events since the last call.
    std::vector<std::string> Take() { return std::exchange(log_, {}); }

    // A focused type-1 button whose up look has a highlight at (1, 1) and the
    // down look a shadow.
    facetButton* Focused(const QString& caption = {}) {
        // The 20 x 12 size matters: the drag test places its points in and around these edges.
        facetButton* b = Make(1, 20, 12);
        b->SetCaption(caption);
        // Caption and focus are set before the test reads PaintCount, so the repaints they cause
        // don't disturb its counts.
        b->setFocus();
        EXPECT_TRUE(b->hasFocus());
        Record(b);
        return b;
    }

    // Builds the event by hand because the auto-repeat flag has to be chosen. sendEvent delivers
    // it before returning, so an event on the stack is enough.
    static void SendKey(QWidget* w, QEvent::Type type, Qt::Key key, const QString& text, bool autoRepeat) {
        QKeyEvent e(type, key, Qt::NoModifier, text, autoRepeat);
        QApplication::sendEvent(w, &e);
    }

    // Sends a move with a chosen set of held buttons and no press before it. The event's own
    // button is NoButton, as Qt has it for moves; what is held goes in the separate buttons
    // argument.
    static void Hover(QWidget* w, QPoint p, Qt::MouseButtons buttons = Qt::NoButton) {
        QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    using Log = std::vector<std::string>;

    // The clicks since the last call (an access key also brings the Alt key's own events).
    long Clicks() {
        // Empties the whole log, not just its clicks, so other events before this call can't be
        // checked afterwards.
        const Log log = Take();
        return std::count(log.begin(), log.end(), "Click");
    }

private:
    Log log_;
};

TEST_F(FacetInput, LeftClickPaintsDownThenUpAndRaisesClick) {
    facetButton* b = Focused();
    QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    EXPECT_EQ(Take(), (Log{"MouseDown 1 0 5 6"}));
    EXPECT_EQ(Px(*b, 1, 1), kS);
    QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    EXPECT_EQ(Take(), (Log{"MouseUp 1 0 5 6", "Click"}));
    EXPECT_EQ(Px(*b, 1, 1), kHL);
    // Shift and Control together arrive as 3 in the second number, and Alt below as 4. The middle
    // button is reported as 4, against 1 for the left and 2 for the right.
    QTest::mouseClick(b, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(2, 3));
    EXPECT_EQ(Take(), (Log{"MouseDown 1 3 2 3", "MouseUp 1 3 2 3", "Click"}));
    QTest::mouseClick(b, Qt::MiddleButton, Qt::AltModifier, QPoint(2, 3));
    EXPECT_EQ(Take(), (Log{"MouseDown 4 4 2 3", "MouseUp 4 4 2 3"})); // the last button was not the left one
}

TEST_F(FacetInput, RightButtonNeitherPaintsNorClicksUntilTheLeftOrSpaceIsUsed) {
    facetButton* b = Focused("&Save");
    // Taken after the focus repaint, so equality further down means that the right click painted
    // nothing.
    const int paints = b->PaintCount();
    QTest::mouseClick(b, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(Take(), (Log{"MouseDown 2 0 5 5", "MouseUp 2 0 5 5"}));
    EXPECT_EQ(b->PaintCount(), paints);
    QTest::keyClick(b, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(Clicks(), 0); // the access key keeps the right button as the last one
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(Take(), (Log{"MouseDown 1 0 5 5", "MouseUp 1 0 5 5", "Click"}));
    QTest::keyClick(b, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(Clicks(), 1);

    QTest::mouseClick(b, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    Take();
    // Space takes over the role of the left button, so it clicks even though the right button was
    // the last one used. Only the end of the log matters here; the assertion before back() is
    // needed because back() on an empty vector is undefined.
    QTest::keyClick(b, Qt::Key_Space);
    const Log spaced = Take();
    ASSERT_FALSE(spaced.empty());
    EXPECT_EQ(spaced.back(), "Click");
}

TEST_F(FacetInput, SpaceBarPressesAndReleasesLikeTheLeftButton) {
    facetButton* b = Focused();
    QTest::keyPress(b, Qt::Key_Space);
    // The press made by the space bar carries the fixed arguments 1 1 1 1: left button, shift 1
    // although no modifier is held, and the point (1, 1) wherever the pointer is. It falls between
    // KeyDown and KeyPress.
    EXPECT_EQ(Take(), (Log{"KeyDown 32 0", "MouseDown 1 1 1 1", "KeyPress 32"}));
    EXPECT_EQ(Px(*b, 1, 1), kS);
    QTest::keyRelease(b, Qt::Key_Space);
    EXPECT_EQ(Take(), (Log{"KeyUp 32 0", "MouseUp 1 1 1 1", "Click"}));
    EXPECT_EQ(Px(*b, 1, 1), kHL);
}

TEST_F(FacetInput, HeldSpaceBarClicksOnceAtItsRelease) {
    facetButton* b = Focused();
    QSignalSpy clicks(b, &facetButton::Click);
    QSignalSpy downs(b, &facetButton::MouseDown);
    QSignalSpy keyDowns(b, &facetButton::KeyDown);
    QSignalSpy keyUps(b, &facetButton::KeyUp);
    SendKey(b, QEvent::KeyPress, Qt::Key_Space, " ", false);
    // Qt can deliver a held key as pairs of release and press, both marked as auto-repeat. The
    // three pairs must neither click nor lift the look: 1 real press + 3 repeats give the 4
    // key-downs below, while the repeated releases give no key-up.
    for (int i = 0; i < 3; ++i) {
        SendKey(b, QEvent::KeyRelease, Qt::Key_Space, " ", true);
        SendKey(b, QEvent::KeyPress, Qt::Key_Space, " ", true);
    }
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(Px(*b, 1, 1), kS);
    SendKey(b, QEvent::KeyRelease, Qt::Key_Space, " ", false);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(downs.count(), 1);
    EXPECT_EQ(keyDowns.count(), 4); // the repeats are told as key-downs
    EXPECT_EQ(keyUps.count(), 1);
    EXPECT_EQ(Px(*b, 1, 1), kHL);
}

TEST_F(FacetInput, SpaceReleaseAfterAnotherKeyRaisesOnlyKeyUp) {
    facetButton* b = Focused();
    // The release of the space bar clicks only if space was the last key pressed. Here A was, so
    // neither MouseUp nor Click follows.
    QTest::keyPress(b, Qt::Key_A);
    QTest::keyRelease(b, Qt::Key_Space);
    EXPECT_EQ(Take(), (Log{"KeyDown 65 0", "KeyPress 97", "KeyUp 32 0"}));
    // The same rule with space really held: pressing B in between makes B the last key, and the
    // later release of space no longer clicks.
    QTest::keyPress(b, Qt::Key_Space);
    QTest::keyPress(b, Qt::Key_B);
    Take();
    QTest::keyRelease(b, Qt::Key_Space);
    EXPECT_EQ(Take(), Log{"KeyUp 32 0"});
}

TEST_F(FacetInput, ArrowKeysMoveTheFocusAfterRaisingKeyDown) {
    // Qt's focus chain follows the order of creation and wraps round. Three buttons are needed,
    // since with two the next and the previous would be the same one and a wrong direction would
    // pass. That they lie on top of each other doesn't matter to the chain.
    facetButton* first = Make(1, 20, 12);
    facetButton* middle = Make(1, 20, 12);
    facetButton* last = Make(1, 20, 12);
    Record(middle);
    struct Step {
        Qt::Key key;
        int code;
        facetButton* to;
    };
    const Step steps[] = {
        {Qt::Key_Right, 39, last}, {Qt::Key_Left, 37, first}, {Qt::Key_Down, 40, last}, {Qt::Key_Up, 38, first}};
    for (const Step& s : steps) {
        // The step before moved the focus away, so it is brought back each time, and Take then
        // drops whatever was logged meanwhile.
        middle->setFocus();
        ASSERT_TRUE(middle->hasFocus());
        Take();
        QTest::keyPress(middle, s.key);
        EXPECT_EQ(Take(), Log{"KeyDown " + std::to_string(s.code) + " 0"});
        EXPECT_TRUE(s.to->hasFocus()) << s.code;
    }
}

TEST_F(FacetInput, DraggingOutAndBackSwitchesTheLookOncePerCrossing) {
    facetButton* b = Focused();
    QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // Read after the press, so its repaint to the down look isn't counted as a crossing.
    int paints = b->PaintCount();
    Take();
    struct Move {
        QPoint to;
        bool paints;
        ui::ColorValue corner;
    };
    const Move moves[] = {
        {{25, 5}, true, kHL},                      // out: up
        {{30, 5}, false, kHL},                     // still out
        {{20, 12}, true, kS},                      // the column x = width and the row y = height are inside
        {{5, 5}, false, kS},                       // still in
        {{-1, 5}, true, kHL},  {{1, 0}, true, kS}, // (QTest reads a null point as the centre)
    };
    // Each move is compared with the count left by the move before, so one extra or missing
    // repaint fails at its own point and doesn't shift the later checks.
    for (const Move& m : moves) {
        QTest::mouseMove(b, m.to);
        EXPECT_EQ(b->PaintCount(), paints + (m.paints ? 1 : 0)) << m.to.x() << "," << m.to.y();
        EXPECT_EQ(Px(*b, 1, 1), m.corner) << m.to.x() << "," << m.to.y();
        paints = b->PaintCount();
        EXPECT_EQ(Take(), Log{"MouseMove 1 0 " + std::to_string(m.to.x()) + " " + std::to_string(m.to.y())});
    }
    QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, QPoint(25, 5));
    EXPECT_EQ(Take(), Log{"MouseUp 1 0 25 5"}); // released outside: no click
    EXPECT_EQ(Px(*b, 1, 1), kHL);
}

TEST_F(FacetInput, HoveringPaintsNothingAndOtherButtonsAreNotTracked) {
    facetButton* b = Focused();
    const int paints = b->PaintCount();
    // The button is up, so moves without a held button find nothing to change, inside or outside.
    // They are still reported, with 0 as the button, or 2 for the right one.
    Hover(b, {5, 5});
    Hover(b, {40, 5});
    Hover(b, {5, 5}, Qt::RightButton);
    EXPECT_EQ(b->PaintCount(), paints);
    EXPECT_EQ(Take(), (Log{"MouseMove 0 0 5 5", "MouseMove 0 0 40 5", "MouseMove 2 0 5 5"}));
    // With the look held down by the space bar, the right button moving outside leaves it down.
    QTest::keyPress(b, Qt::Key_Space);
    Hover(b, {40, 5}, Qt::RightButton);
    EXPECT_EQ(Px(*b, 1, 1), kS);
    // A move outside with no mouse button held does lift the look, unlike the one with the right
    // button before it.
    Hover(b, {40, 5});
    EXPECT_EQ(Px(*b, 1, 1), kHL);
}

TEST_F(FacetInput, DoubleClickPressesAgainWithoutASecondClick) {
    facetButton* b = Focused();
    QSignalSpy clicks(b, &facetButton::Click);
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // The double click counts as a new press with the same fixed arguments 1 1 1 1 as the space
    // bar, not the point (5, 5). The release after it gives MouseUp at the real point and no
    // Click.
    QTest::mouseDClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(Px(*b, 1, 1), kS);
    QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(Take(), (Log{"MouseDown 1 0 5 5", "MouseUp 1 0 5 5", "Click", "MouseDown 1 1 1 1", "MouseUp 1 0 5 5"}));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(Px(*b, 1, 1), kHL);
    // After a right press the double click does nothing.
    QTest::mouseClick(b, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    Take();
    QTest::mouseDClick(b, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(b, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(Take(), Log{"MouseUp 2 0 5 5"});
}

TEST_F(FacetInput, AccessKeyFollowsTheCaption) {
    facetButton* b = Focused("&Save");
    EXPECT_EQ(b->AccessKeys(), "s");
    // The shortcut needs an active window, which the fixture's SetUp waits for.
    QTest::keyClick(b, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(Clicks(), 1);
    b->SetCaption("E&xit");
    EXPECT_EQ(b->AccessKeys(), "x");
    QTest::keyClick(b, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(Clicks(), 0);
    QTest::keyClick(b, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(Clicks(), 1);
    // From elsewhere in the window too, and without moving the focus.
    facetButton* other = Make(2, 20, 12);
    other->setFocus();
    QTest::keyClick(other, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_TRUE(other->hasFocus());
    // A doubled ampersand stands for a literal one, so this caption has no access key and the
    // former Alt+X must stop working.
    b->SetCaption("Save && Exit");
    EXPECT_EQ(b->AccessKeys(), "");
    QTest::keyClick(other, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(FacetInput, FocusShowsAndHidesTheFocusRectangle) {
    // Made without Focused, because the face has to be seen once before the focus arrives.
    facetButton* b = Make(1, 20, 12);
    EXPECT_EQ(Px(*b, 4, 4), 0xC0C0C0);
    b->setFocus();
    EXPECT_TRUE(Access::HasFocusFlag(*b));
    // The focus rectangle inverts what is under it: 0xFF - 0xC0 = 0x3F in each channel, so the
    // face grey 0xC0C0C0 turns into 0x3F3F3F.
    EXPECT_EQ(Px(*b, 4, 4), 0x3F3F3F);
    b->SetShowFocusRect(false);
    EXPECT_EQ(Px(*b, 4, 4), 0xC0C0C0);
    EXPECT_TRUE(Access::HasFocusFlag(*b)); // kept for the next painting
    b->SetShowFocusRect(true);
    EXPECT_EQ(Px(*b, 4, 4), 0x3F3F3F);
    b->clearFocus();
    EXPECT_FALSE(Access::HasFocusFlag(*b));
    EXPECT_EQ(Px(*b, 4, 4), 0xC0C0C0);
}

TEST_F(FacetInput, FocusChangeRepaintsInTheLastState) {
    facetButton* b = Focused();
    // Space puts the button down without a mouse, so the look can only come from the state
    // remembered at the last painting when the focus change repaints.
    QTest::keyPress(b, Qt::Key_Space);
    EXPECT_EQ(Px(*b, 1, 1), kS);
    b->clearFocus();
    EXPECT_EQ(Px(*b, 1, 1), kS); // still held down, now without the focus rectangle
    EXPECT_EQ(Px(*b, 4, 4), 0xC0C0C0);
}

TEST_F(FacetInput, DisabledButtonTakesNoInput) {
    facetButton* b = Focused("&Go");
    b->SetEnabled(false);
    EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(b->hasFocus());
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::keyClick(b, Qt::Key_Space);
    // Sent to the host, since the access key works from anywhere in the window and has to be dead
    // there too.
    QTest::keyClick(Host(), Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(Take(), Log{});
    b->SetEnabled(true);
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(Take(), (Log{"MouseDown 1 0 5 5", "MouseUp 1 0 5 5", "Click"}));
}

} // namespace
