/*
 * Converts between Qt colours and packed integers with red in the lowest byte, and answers system
 * colour requests by mapping each index to a palette role.
 */
#include "SystemColors.h"

namespace ui {

// Masking after each shift drops the top byte, even of a negative value: 0x00CC8844 gives red
// 0x44, green 0x88, blue 0xCC.
QColor ToQColor(ColorValue c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

ColorValue FromQColor(const QColor& c) { return MakeColorValue(c.red(), c.green(), c.blue()); }

ColorValue SysColor(SystemColor which, const QPalette& palette) {
    // The 3-D roles of a palette stand for the window system's button colours.
    QPalette::ColorRole role = QPalette::Button;
    switch (which) {
        case SystemColor::ButtonFace:
            role = QPalette::Button;
            break;
        case SystemColor::ButtonShadow:
            role = QPalette::Dark;
            break;
        case SystemColor::ButtonText:
            role = QPalette::ButtonText;
            break;
        case SystemColor::ButtonHighlight:
            role = QPalette::Light;
            break;
        case SystemColor::DarkShadow3D:
            role = QPalette::Shadow;
            break;
        case SystemColor::Light3D:
            role = QPalette::Midlight;
            break;
    }
    // The active group is always read, so the result does not change when the window loses focus.
    return FromQColor(palette.color(QPalette::Active, role));
}

} // namespace ui
