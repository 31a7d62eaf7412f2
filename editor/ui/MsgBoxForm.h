#pragma once
// MsgBoxForm: the rounded window that asks yes, no or cancel and leaves the
// answer code (6, 7, 2) in MsgBoxAnswer; Y and N answer from anywhere in the
// window. The answer is set to cancel when the window opens, so a window
// closed without an answer never hands back an earlier one.
#include "RoundedWindow.h"

class QPushButton;

namespace ui {

class MsgBoxForm : public RoundedWindow {
    Q_OBJECT

public:
    explicit MsgBoxForm(QWidget* parent = nullptr);

    // The text is the message, shown in INputLabel; the icon code, close box
    // and auto-close time are not used.
    void SetBalloon(const QString& title, const QString& text, std::int32_t left, std::int32_t top, QString& iconCode,
                    bool closeBox, std::int32_t autoCloseTime, std::int32_t height, std::int32_t width,
                    const QString& fontName) override;

    QLabel* INputLabel = nullptr;
    QPushButton* YesButton = nullptr;
    QPushButton* facetButton2 = nullptr; // No
    QPushButton* facetButton3 = nullptr; // Cancel
    QLabel* Image1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Answer(std::int32_t code);
};

} // namespace ui
