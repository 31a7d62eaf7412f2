#pragma once
// The colour arithmetic of the facet button and its three colour schemes.
#include <QPalette>

#include "SystemColors.h"

namespace ui {

// Adds offset to red, green and blue (to blue in proportion to blue itself
// when proportionalBlue is set) and clamps each to 0..255. The parts are
// taken by truncating division, so a negative colour gives negative parts.
ColorValue OffsetColor(ColorValue color, int offset, bool proportionalBlue);

enum FacetScheme : int { kSchemeSystem = 1, kSchemeBackShades = 2, kSchemeFixedGreys = 3 };

struct SchemeColors {
    ColorValue face = 0;
    ColorValue light = 0;
    ColorValue highlight = 0;
    ColorValue shadow = 0;
    ColorValue darkShadow = 0;
    ColorValue text = 0;
    friend bool operator==(const SchemeColors&, const SchemeColors&) = default;
};

// The six colours of a scheme; any scheme other than 2 and 3 takes the system
// colours from the palette.
SchemeColors SchemeColorsFor(int scheme, ColorValue back, ColorValue fore, const QPalette& palette);

} // namespace ui
