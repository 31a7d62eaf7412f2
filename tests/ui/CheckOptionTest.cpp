/*
 * Drives the Check and Option toggles with simulated mouse events and compares what they show,
 * pixel by pixel, with the picture tables. The tables are tested first on their own; most later
 * tests host one control in a shown window with the pointer parked away from it, then click, move
 * the pointer or write properties. A picture changes by two routes: at once on a press, a value
 * write or a change of Enabled, and on a tick of Timer1 for hovering and after a release. Tests
 * therefore check the first kind directly and wait for the second. The last tests of each control
 * pass properties through a PropertyBag.
 */
#include <gtest/gtest.h>
#include <QCursor>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

#include "../qtkit/ModalDriver.h"
#include "Check.h"
#include "Option.h"
#include "TogglePictures.h"

using ui::Check;
using ui::CheckPicture;
using ui::ImageToggle;
using ui::Option;
using ui::OptionPicture;
using ui::ToggleLook;

namespace {

// QImage equality also compares the pixel format, and a trip through a pixmap may change it, so
// both sides of a comparison are brought to one format first.
QImage Normal(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32_Premultiplied); }
// Reads the pixmap on display rather than the control's state, so a picture that was not refreshed
// is noticed.
QImage Shown(const ImageToggle& t) { return Normal(t.Image1->pixmap().toImage()); }
bool Shows(const ImageToggle& t, CheckPicture p) { return Shown(t) == Normal(ui::PictureOf(p)); }
bool Shows(const ImageToggle& t, OptionPicture p) { return Shown(t) == Normal(ui::PictureOf(p)); }

// WindowText is the palette role a QLabel draws its text with, so this is the colour the user
// sees.
QColor CaptionColor(const ImageToggle& t) { return t.BesideButton->palette().color(QPalette::WindowText); }

// A shown window holding one control, the pointer parked away from it.
template <class Control>
class Hosted : public ::testing::Test {
protected:
    // The host gets its font before the control is made, because a new control is expected to
    // report the host's font as its own. The control is 13 pixels high, the height of its
    // pictures.
    void SetUp() override {
        host.setGeometry(100, 100, 300, 100);
        host.setFont(QFont(QStringLiteral("Serif"), 11));
        control = new Control(&host, QStringLiteral("Control1"));
        control->setGeometry(10, 10, 150, 13);
        // Parked before the window is shown, so that the first timer ticks do not find the pointer
        // over the control and show the hover picture.
        ParkPointer();
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    // The point (280, 90) lies inside the 300 x 100 host but outside the control, which covers x
    // 10 to 159 and y 10 to 22.
    void ParkPointer() { QCursor::setPos(host.mapToGlobal(QPoint(280, 90))); }
    void PointAtControl() { QCursor::setPos(control->mapToGlobal(QPoint(5, 5))); }
    QWidget host;
    // Has the host as its parent, and a Qt parent deletes its children, so the fixture never
    // deletes it.
    Control* control = nullptr;
};

using CheckTest = Hosted<Check>;
using OptionTest = Hosted<Option>;

// Turns the four mouse signals into text in the order they arrive, so one vector comparison checks
// order, count and arguments together. The handlers hold this, so the log must live as long as the
// toggle can raise events.
struct EventLog {
    explicit EventLog(ImageToggle* t) {
        QObject::connect(t, &ImageToggle::MouseDown, t, [this](short b, short s, float x, float y) {
            entries.push_back("MouseDown " + Args(b, s, x, y));
        });
        QObject::connect(t, &ImageToggle::Click, t, [this] { entries.push_back("Click"); });
        QObject::connect(t, &ImageToggle::MouseUp, t, [this](short b, short s, float x, float y) {
            entries.push_back("MouseUp " + Args(b, s, x, y));
        });
        QObject::connect(t, &ImageToggle::DblClick, t, [this] { entries.push_back("DblClick"); });
    }
    // The coordinates are cut to whole numbers to keep the expected strings simple: 45.0 becomes
    // "45".
    static std::string Args(short b, short s, float x, float y) {
        return std::to_string(b) + " " + std::to_string(s) + " " + std::to_string(static_cast<int>(x)) + " " +
               std::to_string(static_cast<int>(y));
    }
    std::vector<std::string> entries;
};

} // namespace

TEST(TogglePictures, CheckTableByValueAndLook) {
    // Written out in full because the enumerator names follow no single pattern (DisabledNoValue,
    // CheckedDisabled, DisabledGrey).
    const struct {
        int value;
        CheckPicture pressed, over, idle, disabled;
    } rows[] = {
        {0, CheckPicture::PushedNoValue, CheckPicture::MouseoverNoValue, CheckPicture::IdleNoValue,
         CheckPicture::DisabledNoValue},
        {1, CheckPicture::PushedChecked, CheckPicture::MouseoverChecked, CheckPicture::IdleChecked,
         CheckPicture::CheckedDisabled},
        {2, CheckPicture::PushedGreyed, CheckPicture::MouseoverGreyed, CheckPicture::IdleGreyed,
         CheckPicture::DisabledGrey},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(ui::CheckPictureFor(r.value, ToggleLook::Pressed), r.pressed) << r.value;
        EXPECT_EQ(ui::CheckPictureFor(r.value, ToggleLook::Over), r.over) << r.value;
        EXPECT_EQ(ui::CheckPictureFor(r.value, ToggleLook::Idle), r.idle) << r.value;
        EXPECT_EQ(ui::CheckPictureFor(r.value, ToggleLook::Disabled), r.disabled) << r.value;
    }
    // Values outside 0 to 2 give an empty optional for each look, not a fallback picture. The
    // control relies on this to keep its last picture.
    for (int value : {-1, 3, 255})
        for (auto look : {ToggleLook::Pressed, ToggleLook::Over, ToggleLook::Idle, ToggleLook::Disabled})
            EXPECT_FALSE(ui::CheckPictureFor(value, look).has_value()) << value;
}

TEST(TogglePictures, OptionTableByValueAndLook) {
    // The value is a bool here, so these two rows with four looks each cover the whole table.
    const struct {
        bool value;
        OptionPicture pressed, over, idle, disabled;
    } rows[] = {
        {true, OptionPicture::PushedChecked, OptionPicture::MouseoverChecked, OptionPicture::IdleChecked,
         OptionPicture::DisabledChecked},
        {false, OptionPicture::PushedUnchecked, OptionPicture::MouseoverUnchecked, OptionPicture::IdleUnchecked,
         OptionPicture::DisabledUnchecked},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(ui::OptionPictureFor(r.value, ToggleLook::Pressed), r.pressed);
        EXPECT_EQ(ui::OptionPictureFor(r.value, ToggleLook::Over), r.over);
        EXPECT_EQ(ui::OptionPictureFor(r.value, ToggleLook::Idle), r.idle);
        EXPECT_EQ(ui::OptionPictureFor(r.value, ToggleLook::Disabled), r.disabled);
    }
}

TEST(TogglePictures, EveryPictureIsItsOwnAndOfTheSize) {
    // Distinct pictures are what lets the control tests tell the states apart.
    std::vector<QImage> seen;
    // Compares each picture with all those added before it, so every pair is compared once. The
    // list is shared by both loops below, which means a check picture equal to an option picture
    // fails too.
    auto add = [&](const QImage& image) {
        EXPECT_EQ(image.size(), QSize(13, 13));
        for (const QImage& other : seen) EXPECT_NE(image, other);
        seen.push_back(image);
    };
    // The casts need both enumerations to run from 0 to their count minus one without gaps.
    for (int i = 0; i < ui::kCheckPictureCount; ++i) add(ui::PictureOf(static_cast<CheckPicture>(i)));
    for (int i = 0; i < ui::kOptionPictureCount; ++i) add(ui::PictureOf(static_cast<OptionPicture>(i)));
}

TEST_F(CheckTest, ANewCheckIsIdleUncheckedWithABlackCaption) {
    EXPECT_EQ(control->Value(), 0);
    EXPECT_TRUE(control->Enabled());
    EXPECT_EQ(control->Caption(), QStringLiteral("Control1"));
    EXPECT_EQ(control->Font(), host.font());
    EXPECT_TRUE(Shows(*control, CheckPicture::IdleNoValue));
    EXPECT_EQ(CaptionColor(*control), QColor(0, 0, 0));
    // The timer must already run on a shown, enabled control, since hovering is noticed only by
    // its ticks.
    EXPECT_TRUE(control->Timer1->isActive());
}

TEST_F(CheckTest, ReleaseTogglesFirstThenRaisesClickAndMouseUp) {
    // Unchecked becomes checked, while checked and greyed both become unchecked. Values outside
    // the table, such as 5 and -1, stay as they are, yet the click is still raised.
    const struct { int before, after; } toggles[] = {{0, 1}, {1, 0}, {2, 0}, {5, 5}, {-1, -1}};
    for (const auto& t : toggles) {
        control->SetValue(t.before);
        // Holds the value each Click handler sees. Comparing it with a one-element vector shows
        // both that Click came once and that the value had already changed by then.
        std::vector<int> seenByClick;
        auto c =
            QObject::connect(control, &ImageToggle::Click, control, [&] { seenByClick.push_back(control->Value()); });
        QTest::mouseClick(control->Image1, Qt::LeftButton, Qt::NoModifier, QPoint(3, 4));
        // The handler refers to this round's vector, which dies at the end of the round. Left
        // connected, it would write to a dead object on the next click.
        QObject::disconnect(c);
        EXPECT_EQ(control->Value(), t.after) << t.before;
        EXPECT_EQ(seenByClick, std::vector<int>{t.after}) << t.before;
    }
}

TEST_F(CheckTest, EventsComeInOrderWithButtonShiftAndTwips) {
    EventLog log(control);
    // The right button is 2, Shift is 1, and the position is given in twips at 15 to the pixel:
    // (3, 4) becomes 45 and 60. The right button raises Click as well.
    QTest::mouseClick(control->Image1, Qt::RightButton, Qt::ShiftModifier, QPoint(3, 4));
    EXPECT_EQ(log.entries, (std::vector<std::string>{"MouseDown 2 1 45 60", "Click", "MouseUp 2 1 45 60"}));
}

// The second click starts from what the first one left: 2 goes to 0, then 0 to 1. Clicking alone
// does not lead back to greyed.
TEST_F(CheckTest, TwoClicksFromGreyedGiveZeroThenOne) {
    control->SetValue(2);
    QTest::mouseClick(control->Image1, Qt::LeftButton);
    EXPECT_EQ(control->Value(), 0);
    QTest::mouseClick(control->Image1, Qt::LeftButton);
    EXPECT_EQ(control->Value(), 1);
}

TEST_F(CheckTest, TheCaptionActsLikeThePicture) {
    EventLog log(control);
    // The position is relative to the caption, not to the control: (2, 1) gives 30 and 15. Counted
    // from the control's edge, x would be 16 pixels more, or 270 twips.
    QTest::mouseClick(control->BesideButton, Qt::LeftButton, Qt::NoModifier, QPoint(2, 1));
    EXPECT_EQ(control->Value(), 1);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"MouseDown 1 0 30 15", "Click", "MouseUp 1 0 30 15"}));
}

TEST_F(CheckTest, ThePressedPictureStaysWhileHeld) {
    QTest::mousePress(control->Image1, Qt::LeftButton);
    EXPECT_TRUE(Shows(*control, CheckPicture::PushedNoValue));
    // The timer stands still while the button is held; a tick would replace the pressed picture
    // with the idle or hover one.
    EXPECT_FALSE(control->Timer1->isActive());
    // Leaves time for a tick, so the next check fails if the timer does run on.
    QTest::qWait(20);
    EXPECT_TRUE(Shows(*control, CheckPicture::PushedNoValue));
    QTest::mouseRelease(control->Image1, Qt::LeftButton);
    EXPECT_EQ(control->Value(), 1);
    // The release shows no picture itself; the timer's next tick does.
    EXPECT_TRUE(Shows(*control, CheckPicture::PushedNoValue));
    EXPECT_TRUE(control->Timer1->isActive());
    // The simulated click does not move the real pointer, which is still parked, so the tick shows
    // the idle picture and not the hover one.
    EXPECT_TRUE(WaitUntil([&] { return Shows(*control, CheckPicture::IdleChecked); }));
}

TEST_F(CheckTest, ThePointerOverTheControlShowsTheHoverPicture) {
    PointAtControl();
    // Hovering is found by the timer looking at the pointer, not by an event, so the picture comes
    // only after a tick.
    EXPECT_TRUE(WaitUntil([&] { return Shows(*control, CheckPicture::MouseoverNoValue); }));
    // A value write shows the idle picture at once, the next tick the hover one.
    control->SetValue(1);
    EXPECT_TRUE(Shows(*control, CheckPicture::IdleChecked));
    EXPECT_TRUE(WaitUntil([&] { return Shows(*control, CheckPicture::MouseoverChecked); }));
    // The caption belongs to the control.
    QCursor::setPos(control->BesideButton->mapToGlobal(QPoint(20, 5)));
    // A fixed wait is needed here. The hover picture is already showing, so WaitUntil would return
    // at once without a tick having seen the new position.
    QTest::qWait(20);
    EXPECT_TRUE(Shows(*control, CheckPicture::MouseoverChecked));
    ParkPointer();
    EXPECT_TRUE(WaitUntil([&] { return Shows(*control, CheckPicture::IdleChecked); }));
}

// Being inside the control's rectangle is not enough for hovering: the widget found under the
// pointer has to belong to the control. The cover spans 200 x 40 pixels and so hides the control
// completely.
TEST_F(CheckTest, AWidgetLyingOverTheControlHidesIt) {
    // Destroyed at the end of the test, before the host. A Qt child leaves its parent when it is
    // destroyed, so the host does not delete it again.
    QLabel cover(&host);
    cover.setGeometry(0, 0, 200, 40);
    cover.show();
    cover.raise();
    PointAtControl();
    QTest::qWait(20);
    EXPECT_TRUE(Shows(*control, CheckPicture::IdleNoValue));
}

TEST_F(CheckTest, ADisabledCheckShowsItsValueGreyAndIgnoresTheMouse) {
    control->SetValue(1);
    control->SetEnabled(false);
    EXPECT_TRUE(Shows(*control, CheckPicture::CheckedDisabled));
    EXPECT_EQ(CaptionColor(*control), QColor(0xA1, 0xA1, 0x92));
    // With the timer stopped, no tick can replace the disabled picture when the pointer moves over
    // the control.
    EXPECT_FALSE(control->Timer1->isActive());
    // Connected only after the control is disabled, so the log must stay empty through all the
    // clicks that follow.
    EventLog log(control);
    PointAtControl();
    QTest::mouseClick(control->Image1, Qt::LeftButton);
    QTest::mouseClick(control->BesideButton, Qt::LeftButton);
    QTest::mouseDClick(control->Image1, Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(control->Value(), 1);
    EXPECT_TRUE(Shows(*control, CheckPicture::CheckedDisabled));
    // A value written while disabled still changes the picture, but within the disabled set.
    control->SetValue(2);
    EXPECT_TRUE(Shows(*control, CheckPicture::DisabledGrey));
    control->SetEnabled(true);
    // The pointer has been over the control since PointAtControl, yet enabling shows the idle
    // picture first; hovering waits for the next tick.
    EXPECT_TRUE(Shows(*control, CheckPicture::IdleGreyed));
    EXPECT_EQ(CaptionColor(*control), QColor(0, 0, 0));
    EXPECT_TRUE(control->Timer1->isActive());
}

TEST_F(CheckTest, AValueOutsideTheTableKeepsThePicture) {
    control->SetValue(1);
    // There is no picture for 7, so the one for 1 stays on display.
    control->SetValue(7);
    EXPECT_TRUE(Shows(*control, CheckPicture::IdleChecked));
}

TEST_F(CheckTest, ADoubleClickOnThePictureRaisesDblClickNotOnTheCaption) {
    // Counts across both double clicks: the caption adds nothing, the picture adds one.
    QSignalSpy dbl(control, &ImageToggle::DblClick);
    QTest::mouseDClick(control->BesideButton, Qt::LeftButton);
    EXPECT_EQ(dbl.count(), 0);
    QTest::mouseDClick(control->Image1, Qt::LeftButton);
    EXPECT_EQ(dbl.count(), 1);
}

TEST_F(CheckTest, TheCaptionFollowsTheWidthAndTheHeightStaysThePictures) {
    // The height asked for is not kept; it goes back to 13. The caption takes the full width of
    // 220 although it starts at 16, so its last 16 pixels lie beyond the control's right edge.
    control->resize(220, 40);
    EXPECT_EQ(control->height(), 13);
    EXPECT_EQ(control->BesideButton->width(), 220);
    EXPECT_EQ(control->BesideButton->x(), 16);
    EXPECT_EQ(control->Image1->geometry(), QRect(0, 0, 13, 13));
}

TEST(CheckDesigner, InADesignerThePointerIsNeverFollowed) {
    QWidget host;
    host.setGeometry(100, 100, 200, 50);
    Check check(&host, QStringLiteral("Check1"));
    // Set before the window is shown, because showing an enabled control starts its timer in user
    // mode. Enabling it afterwards must not start the timer either.
    check.SetAmbientUserMode(false);
    check.SetEnabled(true);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    EXPECT_FALSE(check.Timer1->isActive());
    QCursor::setPos(check.mapToGlobal(QPoint(5, 5)));
    QTest::mouseClick(check.Image1, Qt::LeftButton);
    // In user mode the release starts the timer again; in a designer it must stay stopped after a
    // click too.
    EXPECT_FALSE(check.Timer1->isActive());
    QTest::qWait(20);
    EXPECT_FALSE(Shows(check, CheckPicture::MouseoverChecked));
}

TEST(CheckLifecycle, ADisabledControlKeepsItsDisabledPictureWhenShown) {
    QWidget host;
    Check check(&host, QStringLiteral("Check1"));
    // Disabled before its first showing, so neither the show nor a later tick may bring in the
    // idle picture.
    check.SetEnabled(false);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    EXPECT_FALSE(check.Timer1->isActive());
    QTest::qWait(20);
    EXPECT_TRUE(Shows(check, CheckPicture::DisabledNoValue));
}

TEST(CheckPersistence, DefaultsAreNotStoredAndChangesRoundTrip) {
    QWidget host;
    host.setFont(QFont(QStringLiteral("Serif"), 9));
    Check fresh(&host, QStringLiteral("Check1"));
    ui::PropertyBag empty;
    // With every property at its default, nothing is written. The caption's default is the
    // control's name and the font's default is the host's font.
    fresh.UserControl_WriteProperties(empty);
    EXPECT_TRUE(empty.IsEmpty());

    Check saved(&host, QStringLiteral("Check1"));
    saved.SetValue(2);
    saved.SetCaption(QStringLiteral("Greyed"));
    saved.SetEnabled(false);
    // Starts from the host's font and differs from it only in weight, which is enough to have it
    // stored.
    QFont bold = host.font();
    bold.setBold(true);
    saved.SetFont(bold);
    ui::PropertyBag bag;
    saved.UserControl_WriteProperties(bag);
    // The bag keeps writing order, so this also fixes the order in which the control writes its
    // properties.
    EXPECT_EQ(bag.Keys(), (QStringList{"Value", "Caption", "Enabled", "Font"}));

    // Goes through the bytes instead of passing the bag on directly, so the restored control sees
    // what a container would have kept.
    const auto restored = ui::PropertyBag::FromContents(bag.Contents());
    ASSERT_TRUE(restored.has_value());
    Check loaded(&host, QStringLiteral("Check1"));
    loaded.UserControl_ReadProperties(*restored);
    EXPECT_EQ(loaded.Value(), 2);
    EXPECT_EQ(loaded.Caption(), QStringLiteral("Greyed"));
    EXPECT_FALSE(loaded.Enabled());
    EXPECT_TRUE(loaded.Font().bold());
    // This picture needs both Value 2 and Enabled false, so it shows that reading refreshes the
    // display as well as the properties.
    EXPECT_TRUE(Shows(loaded, CheckPicture::DisabledGrey));

    Check defaults(&host, QStringLiteral("Check2"));
    // Moves the value off its default first. Reading an empty bag must put it back to 0, not leave
    // absent properties alone.
    defaults.SetValue(1);
    defaults.UserControl_ReadProperties(ui::PropertyBag{});
    EXPECT_EQ(defaults.Value(), 0);
    EXPECT_EQ(defaults.Caption(), QStringLiteral("Check2"));
    EXPECT_TRUE(defaults.Enabled());
    EXPECT_EQ(defaults.Font(), host.font());
}

TEST_F(OptionTest, ANewOptionIsFalseAndAClickMakesItTrueForGood) {
    EXPECT_FALSE(control->Value());
    EXPECT_TRUE(Shows(*control, OptionPicture::IdleUnchecked));
    // Both clicks must raise Click with the value already true, even the second, which changes
    // nothing.
    std::vector<bool> seenByClick;
    QObject::connect(control, &ImageToggle::Click, control, [&] { seenByClick.push_back(control->Value()); });
    QTest::mouseClick(control->Image1, Qt::LeftButton);
    EXPECT_TRUE(control->Value());
    QTest::mouseClick(control->BesideButton, Qt::LeftButton);
    EXPECT_TRUE(control->Value());
    EXPECT_EQ(seenByClick, (std::vector<bool>{true, true}));
    EXPECT_TRUE(WaitUntil([&] { return Shows(*control, OptionPicture::IdleChecked); }));
}

TEST_F(OptionTest, PressedHoverAndDisabledPictures) {
    QTest::mousePress(control->Image1, Qt::LeftButton);
    EXPECT_TRUE(Shows(*control, OptionPicture::PushedUnchecked));
    QTest::mouseRelease(control->Image1, Qt::LeftButton);
    PointAtControl();
    // The release above made the value true, so the hover picture is the checked one.
    EXPECT_TRUE(WaitUntil([&] { return Shows(*control, OptionPicture::MouseoverChecked); }));
    control->SetEnabled(false);
    EXPECT_TRUE(Shows(*control, OptionPicture::DisabledChecked));
    // Only code can take an option back to false; a click never does. The picture follows at once,
    // within the disabled set.
    control->SetValue(false);
    EXPECT_TRUE(Shows(*control, OptionPicture::DisabledUnchecked));
    EXPECT_EQ(CaptionColor(*control), QColor(0xA1, 0xA1, 0x92));
}

// Options under the same parent do not exclude one another as usual radio buttons do: a click on
// one leaves the other true.
TEST_F(OptionTest, OptionsDoNotClearEachOther) {
    Option second(&host, QStringLiteral("Option2"));
    second.SetValue(true);
    QTest::mouseClick(control->Image1, Qt::LeftButton);
    EXPECT_TRUE(control->Value());
    EXPECT_TRUE(second.Value());
}

TEST(OptionPersistence, ValueDefaultsToFalse) {
    QWidget host;
    Option option(&host, QStringLiteral("Option1"));
    ui::PropertyBag bag;
    option.UserControl_WriteProperties(bag);
    EXPECT_TRUE(bag.IsEmpty());
    option.SetValue(true);
    // The same bag is used again. Still empty after the first write, it now receives Value alone,
    // because the other properties are at their defaults.
    option.UserControl_WriteProperties(bag);
    EXPECT_EQ(bag.Keys(), QStringList{"Value"});
    Option loaded(&host, QStringLiteral("Option1"));
    loaded.UserControl_ReadProperties(bag);
    EXPECT_TRUE(loaded.Value());
    EXPECT_TRUE(Shows(loaded, OptionPicture::IdleChecked));
}
