// The window's life: shown (loading it first), closed, unloaded.
#include <QCloseEvent>
#include <QEventLoop>
#include <QTimer>

#include "MainForm.h"
#include "runtime/Trap.h"

bool MainForm::IsFormLoaded() const { return state_ != FormState::Unloaded; }

bool MainForm::IsLoadStepRunning() const { return loadStepRunning_; }

QPoint MainForm::OuterTopLeft() const { return frameGeometry().topLeft(); }

void MainForm::ShowForm(bool modal) {
    if (state_ == FormState::Created) Form_Load();
    if (state_ != FormState::Loaded) return;

    if (!isVisible()) setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    show();
    activateWindow();
    if (tickDeferred_) {
        // The tick came while the load step showed a message: it runs now.
        tickDeferred_ = false;
        QTimer::singleShot(0, this, [this] {
            if (state_ == FormState::Loaded) TimerStartLoadTimer_Timer();
        });
    }
    if (!modal || modalLoop_) return;

    QEventLoop loop;
    modalLoop_ = &loop;
    loop.exec(QEventLoop::DialogExec);
    modalLoop_ = nullptr;
}

bool MainForm::RunUnloadStep() {
    std::int16_t Cancel = 0;
    // A failure inside the unload step is reported; the window closes all the same.
    rt::Trap(u"Form_Unload", [&] { Form_Unload(Cancel); });
    return Cancel == 0;
}

void MainForm::FinishUnload() {
    state_ = FormState::Unloaded;
    TimerStartLoadTimer->stop();
    hide();
    if (modalLoop_) modalLoop_->quit();
}

void MainForm::UnloadForm() {
    if (state_ == FormState::Created) {
        // Never loaded: nothing to write or erase.
        state_ = FormState::Unloaded;
        hide();
        return;
    }
    if (state_ != FormState::Loaded) return;
    if (RunUnloadStep()) FinishUnload();
}

void MainForm::closeEvent(QCloseEvent* event) {
    if (state_ == FormState::Loaded && !RunUnloadStep()) {
        event->ignore();
        return;
    }
    if (state_ != FormState::Unloaded) FinishUnload();
    event->accept();
}
