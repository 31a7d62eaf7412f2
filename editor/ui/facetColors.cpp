/*
 * Shifts packed colours, with red in the low byte, and builds the six-colour sets from the
 * palette, from a back colour or from fixed greys.
 */
#include "facetColors.h"

#include <algorithm>
#include <cstdint>

namespace ui {

ColorValue OffsetColor(ColorValue color, int offset, bool proportionalBlue) {
    // Wide arithmetic: any offset, any colour, no overflow.
    const std::int64_t c = color;
    std::int64_t red = c & 0xFF;
    std::int64_t green = (c / 256) % 256;
    std::int64_t blue = (c / 65536) % 256;
    red += offset;
    green += offset;
    // A blue of 100 with offset -32 changes by -16, the fraction being dropped, and ends at 84.
    blue += proportionalBlue ? (blue * offset) / 192 : offset;
    // Clamping must precede packing, or a red of 300 would spill into green.
    red = std::clamp<std::int64_t>(red, 0, 255);
    green = std::clamp<std::int64_t>(green, 0, 255);
    blue = std::clamp<std::int64_t>(blue, 0, 255);
    return static_cast<ColorValue>(red + 256 * green + 65536 * blue);
}

SchemeColors SchemeColorsFor(int scheme, ColorValue back, ColorValue fore, const QPalette& palette) {
    switch (scheme) {
        case kSchemeBackShades:
            // Only this scheme uses back and fore. A back of 0xC0C0C0 gives light 0xDFDFDF,
            // highlight 0xEFEFEF, shadow 0x808080 and darkShadow 0.
            return {back,
                    OffsetColor(back, 31, false),
                    OffsetColor(back, 47, false),
                    OffsetColor(back, -64, false),
                    OffsetColor(back, -192, false),
                    fore};
        case kSchemeFixedGreys:
            return {0xC0C0C0, 0xDFDFDF, 0xFFFFFF, 0x808080, 0x000000, 0x000000};
        default:
            return {SysColor(SystemColor::ButtonFace, palette),      SysColor(SystemColor::Light3D, palette),
                    SysColor(SystemColor::ButtonHighlight, palette), SysColor(SystemColor::ButtonShadow, palette),
                    SysColor(SystemColor::DarkShadow3D, palette),    SysColor(SystemColor::ButtonText, palette)};
    }
}

} // namespace ui
