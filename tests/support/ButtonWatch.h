#pragma once
// Every push button of a window, watched for a press: what a key that should
// press nothing is checked against.
#include <QPushButton>
#include <QSignalSpy>
#include <QWidget>
#include <memory>
#include <vector>

class ButtonWatch {
public:
    explicit ButtonWatch(QWidget& window) {
        for (QPushButton* b : window.findChildren<QPushButton*>())
            spies_.push_back(std::make_unique<QSignalSpy>(b, &QPushButton::clicked));
    }
    bool AnyPressed() const {
        for (const auto& s : spies_)
            if (!s->isEmpty()) return true;
        return false;
    }

private:
    std::vector<std::unique_ptr<QSignalSpy>> spies_;
};
