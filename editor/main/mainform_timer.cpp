// The one-shot timer of deferred actions: each enabling gives one tick.
#include <QTimer>

#include "MainForm.h"
#include "model/Globals.h"
#include "runtime/Trap.h"

using model::gStartLoadAction;

void MainForm::TimerStartLoadTimer_Timer() {
    if (loadStepRunning_) {
        // A tick never runs inside the load step; it follows it.
        tickDeferred_ = true;
        return;
    }
    const bool done = rt::Trap(u"TimerStartLoadTimer_Timer", [this] {
        TimerStartLoadTimer->stop();
        switch (gStartLoadAction) {
            case 1:
                Tree.StartLoadDevices();
                break;
            case 2:
                FinishSaveAs();
                break;
            default:
                // 3 (rebuild and reload) comes with the tree; any other value does nothing.
                break;
        }
    });
    if (done) TimerStartLoadTimer->stop();
}
