#pragma once
// The template of the rounded message, input and balloon windows: a window
// without a frame whose outline is cut to a rounded rectangle, a bold title,
// an icon spot at the top left and a border that follows the window's size.
// A click on the background, the icon or the title closes the window; closing
// unloads it (the object is deleted).
#include <QDialog>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "qtkit/FormBuilder.h"

class QLabel;

namespace ui {

class RoundedWindow : public QDialog {
    Q_OBJECT

public:
    static constexpr const char* kCloseTip = "Close";
    // The close cross's letter in the symbol font that draws it; where that
    // font is missing, a cross character stands in.
    static constexpr const char* kCloseCrossFont = "Marlett";

    // Cuts the outline to the rounded rectangle of the current client size
    // and stores that size in BalloonPixelWidth and BalloonPixelHeight.
    void RoundCorners();
    // Left, top, width and height are in twips, the auto-close time in
    // milliseconds; the icon code is lower-cased in place. Height comes before width.
    virtual void SetBalloon(const QString& title, const QString& text, std::int32_t left, std::int32_t top,
                            QString& iconCode, bool closeBox, std::int32_t autoCloseTime, std::int32_t height,
                            std::int32_t width, const QString& fontName) = 0;
    // Closes and unloads the window.
    void HideBalloon();

    QLabel* lblTitle = nullptr;
    QLabel* imgDisplayIcon = nullptr;
    QWidget* shpBorder = nullptr;

protected:
    RoundedWindow(QWidget* parent, const char* name, QSize designClientSize);

    // Steps of SetBalloon that every window takes.
    void MoveTo(std::int32_t left, std::int32_t top);
    static void LowerIconCode(QString& iconCode);
    void SizeTo(std::int32_t width, std::int32_t height);
    void ApplyFontName(const QString& fontName, std::initializer_list<QLabel*> labels);
    // The whole of SetBalloon for a window that asks: title, question text, place, icon, size, outline, font.
    void SetQuestionBalloon(QLabel* question, const QString& title, const QString& text, std::int32_t left,
                            std::int32_t top, QString& iconCode, std::int32_t height, std::int32_t width,
                            const QString& fontName);

    // The close cross (lblX): white, with its tooltip.
    QLabel* MakeCloseCross(const qtkit::TwipsRect& r);

    struct MouseWatch {
        std::function<void()> click;                   // left button pressed and released on it
        std::function<void(Qt::MouseButton)> down, up; // any button
    };
    void Watch(QWidget* w, MouseWatch watch);

    // Re-lays the labels and the border for the client size (the window's own
    // part after the common one).
    virtual void Form_Resize();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<std::pair<QWidget*, MouseWatch>> watches_;
    QObject* pressed_ = nullptr;
};

} // namespace ui
