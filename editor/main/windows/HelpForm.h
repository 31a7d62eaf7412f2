#pragma once
// The help window, which nothing opens yet: a label, and a close that
// shrinks the window away step by step before it goes.
#include <QWidget>

#include "windows/ShrinkRules.h"

class QCloseEvent;
class QLabel;
class QTimer;

class HelpForm : public QWidget {
public:
    explicit HelpForm(QWidget* parent = nullptr);

    // Interval of the shrink timer for windows created from now on (10 ms
    // unless a test asks for another).
    static void SetTimerIntervalMs(int ms);

    QLabel* Label1 = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Timer1_Timer();
    void Apply();

    // Set while the window must not go yet: the first close starts the shrink.
    bool keepOpen_ = false;
    shrink_rules::HelpShrink shape_;
};
