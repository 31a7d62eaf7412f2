#pragma once
// InputBoxForm: the rounded window that asks for one line of text and leaves
// it in InputBoxAnswer. The answer is emptied when the window opens, so a
// window closed without O.K. never hands back an earlier answer.
#include <array>

#include "RoundedWindow.h"

class QLineEdit;
class QPushButton;

namespace ui {

class InputBoxForm : public RoundedWindow {
    Q_OBJECT

public:
    explicit InputBoxForm(QWidget* parent = nullptr);

    // The text is the question, shown in INputLabel; the icon code, close box
    // and auto-close time are not used.
    void SetBalloon(const QString& title, const QString& text, std::int32_t left, std::int32_t top, QString& iconCode,
                    bool closeBox, std::int32_t autoCloseTime, std::int32_t height, std::int32_t width,
                    const QString& fontName) override;

    QLabel* INputLabel = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* OKButton = nullptr;
    // Element 1 only: the cancel button at the top right.
    std::array<QLabel*, 2> imgIconXP{};
    QLabel* lblX = nullptr;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void OKButton_Click();
    void imgIconXP_Click();
};

} // namespace ui
