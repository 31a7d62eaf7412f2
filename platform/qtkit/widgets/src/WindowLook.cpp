/*
 * Gives a window a font sized in pixels, not points, and freezes a window at its size when called.
 */
#include "qtkit/WindowLook.h"

#include <QFont>
#include <QWidget>

namespace qtkit {

QFont WindowFont() {
    QFont font(QString::fromLatin1(kWindowFontFamily));
    font.setPixelSize(kWindowFontPixels);
    return font;
}

void UseWindowFont(QWidget* window) { window->setFont(WindowFont()); }

void HoldLayoutSize(QWidget* window) { window->setFixedSize(window->size()); }

} // namespace qtkit
