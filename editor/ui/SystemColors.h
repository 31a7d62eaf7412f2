#pragma once
// Colour values as the kit's controls keep them (32-bit 0x00BBGGRR, red in the
// lowest byte) and the window system's colours by their classic index, taken
// from a palette: the widget's own, which follows the application's.
#include <QColor>
#include <QPalette>
#include <cstdint>

namespace ui {

using ColorValue = std::int32_t;

// The low three bytes as a colour; the top byte is ignored.
QColor ToQColor(ColorValue c);
ColorValue FromQColor(const QColor& c);
constexpr ColorValue MakeColorValue(int r, int g, int b) { return r | (g << 8) | (b << 16); }

enum class SystemColor : int {
    ButtonFace = 15,
    ButtonShadow = 16,
    ButtonText = 18,
    ButtonHighlight = 20,
    DarkShadow3D = 21,
    Light3D = 22,
};

ColorValue SysColor(SystemColor which, const QPalette& palette);

} // namespace ui
