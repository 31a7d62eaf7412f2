/*
 * Shows a placeholder label and delays its own closing until it has shrunk. The first close is
 * refused and starts Timer1; each tick reduces shape_ and Apply copies it to the window and label.
 * The last tick clears keepOpen_ and calls close again, which is then accepted.
 */
#include "windows/HelpForm.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>

#include "qtkit/FormBuilder.h"

namespace {

constexpr long long kFormWidth = 4800;
constexpr long long kFormHeight = 3600;
constexpr long long kLabelLeft = 1200;
constexpr long long kLabelTop = 1500;

int timerIntervalMs = 10;

} // namespace

void HelpForm::SetTimerIntervalMs(int ms) { timerIntervalMs = ms; }

HelpForm::HelpForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(QStringLiteral("Quorbel Help"));
    shape_ = {kFormWidth, kFormHeight, kLabelLeft, kLabelTop};
    Label1 = qtkit::MakeLabel(this, "Label1", QStringLiteral("Nothing Here Yet"), {kLabelLeft, kLabelTop, 2400, 255});
    Timer1 = qtkit::Named(new QTimer(this), "Timer1");
    Timer1->setInterval(timerIntervalMs);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    Apply();
    Form_Load();
}

void HelpForm::Form_Load() { keepOpen_ = true; }

void HelpForm::closeEvent(QCloseEvent* event) {
    if (keepOpen_) {
        // Closing again during the shrink restarts only the current interval; shape_ keeps its
        // progress.
        Timer1->start();
        event->ignore();
        return;
    }
    Timer1->stop();
    event->accept();
}

void HelpForm::Apply() {
    resize(qtkit::TwipsToPixels(shape_.width), qtkit::TwipsToPixels(shape_.height));
    Label1->move(qtkit::TwipsToPixels(shape_.labelLeft), qtkit::TwipsToPixels(shape_.labelTop));
}

void HelpForm::Timer1_Timer() {
    // The height runs out first: from 3600 at 50 per tick it is exactly 600 after 60 ticks, which
    // is not yet below the minimum, so tick 61 closes.
    const bool done = shape_.Tick();
    Apply();
    if (!done) return;
    keepOpen_ = false;
    close();
}
