#pragma once
// frmTip: the rounded balloon tip, with a title, a text, an icon chosen by a
// short code, an optional close box and an optional automatic close.
#include <array>

#include "RoundedWindow.h"

class QPushButton;
class QTimer;

namespace ui {

class frmTip : public RoundedWindow {
    Q_OBJECT

public:
    explicit frmTip(QWidget* parent = nullptr);

    // Icon codes "i", "x" and "!" show the modern icons, "i9", "x9" and "!9"
    // the classic ones; any other code shows none and moves the title to the
    // icon's place. An auto-close time of 0 or below leaves the tip open.
    void SetBalloon(const QString& title, const QString& text, std::int32_t left, std::int32_t top, QString& iconCode,
                    bool closeBox, std::int32_t autoCloseTime, std::int32_t height, std::int32_t width,
                    const QString& fontName) override;

    QLabel* lblTip = nullptr;
    // The icon sources, never shown themselves.
    std::array<QLabel*, 3> imgIconXP{};
    std::array<QLabel*, 3> imgIcon{};
    QLabel* imgX = nullptr;
    QLabel* imgX_Up = nullptr;
    QLabel* imgX_Dn = nullptr;
    QLabel* lblX = nullptr;
    QTimer* timAutoClose = nullptr;
    // A push button without a handler.
    QPushButton* facetButton2 = nullptr;

protected:
    void Form_Resize() override;

private:
    void ShowIconFor(const QString& iconCode);
    void CloseBox_MouseDown(Qt::MouseButton button);
    void CloseBox_MouseUp(Qt::MouseButton button);
};

} // namespace ui
