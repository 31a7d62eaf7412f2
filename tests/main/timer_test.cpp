// The one-shot timer of deferred actions.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "MainFormFixture.h"

namespace {

using DeferredTimer = MainFormFixture;

TEST_F(DeferredTimer, EachEnablingGivesExactlyOneTick) {
    Install();
    MainForm& f = Load(SM_NORMAL);
    int ticks = 0;
    QObject::connect(f.TimerStartLoadTimer, &QTimer::timeout, [&] { ++ticks; });
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 2500) QEventLoop().processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(f.TimerStartLoadTimer->isActive());
    EXPECT_EQ(gStartLoadAction, 1);  // the value stays
}

TEST_F(DeferredTimer, UnknownActionOnlyStopsTheTimer) {
    Install();
    MainForm& f = Load(SM_NORMAL);
    for (const std::int32_t action : {0, 4, -1}) {
        gStartLoadAction = action;
        f.TimerStartLoadTimer->start();
        f.TimerStartLoadTimer_Timer();
        EXPECT_FALSE(f.TimerStartLoadTimer->isActive());
        EXPECT_EQ(gStartLoadAction, action);
    }
    EXPECT_TRUE(prompter_.Shown().empty());
}

} // namespace
