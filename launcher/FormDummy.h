#pragma once
// The launcher's start-up window: a bare title bar that creates the editor
// on its first activation, starts it, follows the editor's main window every
// 500 ms while the editor runs, and ends the program when the editor returns.
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "component/Error.h"
#include "component/Object.h"

class FormDummy : public QWidget {
public:
    struct Options {
        QString progId = QStringLiteral("Quorbel.CAxQuorbel");
        int refreshIntervalMs = 500;
        // Ends the program with an exit code; by default the application's exit.
        std::function<void(int)> end;
    };

    FormDummy();
    explicit FormDummy(Options options);

    // The activation work: create the editor, enable the timer, call Start(1).
    void Form_Activate();
    // A tick: ask the editor for its main window's position and follow it.
    void TimerRefresh_Timer();

    const component::Object& Editor() const { return mEditor; }

    QTimer TimerRefresh;

protected:
    bool event(QEvent* e) override;

private:
    void Fail(const QString& what, const component::Error& error);
    void End(int exitCode);

    Options options_;
    component::Object mEditor;
    bool activated_ = false;
    bool ended_ = false;
};
