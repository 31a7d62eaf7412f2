// The one-shot timer of deferred actions.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "MainFormFixture.h"

namespace {

using DeferredTimer = MainFormFixture;

TEST_F(DeferredTimer, EachEnablingGivesExactlyOneTick) {
    Install();
    // Must come before Load, since the window takes its interval when it is created. The static
    // value goes back to 1000 right after, so later windows are not affected.
    MainForm::SetTimerIntervalMs(20);
    MainForm& f = Load(SM_NORMAL);
    MainForm::SetTimerIntervalMs(1000);
    EXPECT_EQ(f.TimerStartLoadTimer->interval(), 20);
    int ticks = 0;
    // Counts alongside the form's own handler, which has to stop the timer during the first tick.
    QObject::connect(f.TimerStartLoadTimer, &QTimer::timeout, [&] { ++ticks; });
    QElapsedTimer clock;
    clock.start();
    // Many intervals long: a second tick would have come.
    while (clock.elapsed() < 300) QEventLoop().processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(f.TimerStartLoadTimer->isActive());
    EXPECT_EQ(gStartLoadAction, 1); // the value stays
}

TEST_F(DeferredTimer, UnknownActionOnlyStopsTheTimer) {
    Install();
    MainForm& f = Load(SM_NORMAL);
    // None of these values names an action: the handler stops the timer, leaves the value as it is
    // and shows no message.
    for (const std::int32_t action : {0, 4, -1}) {
        gStartLoadAction = action;
        f.TimerStartLoadTimer->start();
        // Called directly, so no event loop is needed; the timer is started first to make the stop
        // visible.
        f.TimerStartLoadTimer_Timer();
        EXPECT_FALSE(f.TimerStartLoadTimer->isActive());
        EXPECT_EQ(gStartLoadAction, action);
    }
    EXPECT_TRUE(prompter_.Shown().empty());
}

} // namespace
