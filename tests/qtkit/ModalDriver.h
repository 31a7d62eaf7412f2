#pragma once
// Acts on the next modal dialog of type Dialog once it is up: tests answer
// real message boxes and file dialogs with it, offscreen.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

template <class Dialog>
class OnModal {
public:
    explicit OnModal(std::function<void(Dialog*)> act) : act_(std::move(act)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
                timer_.stop();
                acted_ = true;
                act_(dialog);
            }
        });
        timer_.start();
    }
    bool Acted() const { return acted_; }

private:
    std::function<void(Dialog*)> act_;
    QTimer timer_;
    bool acted_ = false;
};

// Runs the event loop until done() holds or the time is up.
inline bool WaitUntil(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}
