// Colour arithmetic of the facet button and its three schemes.
#include <gtest/gtest.h>

#include "facetColors.h"

namespace {

using ui::ColorValue;
using ui::OffsetColor;

struct OffsetCase {
    ColorValue color;
    int offset;
    bool proportional;
    ColorValue expected;
};

TEST(OffsetColor, Cases) {
    const OffsetCase cases[] = {
        {0x00FF8040, 31, false, 0x00FF9F5F},   // blue clamped to 0xFF
        {0x00FF8040, 47, false, 0x00FFAF6F},   // green 0x80 + 47, red 0x40 + 47
        {0x00FF8040, -64, false, 0x00BF4000},  // red clamped to 0
        {0x00FF8040, -192, false, 0x003F0000}, // red and green clamped, blue 0xFF - 192
        {0x00C81010, 48, true, 0x00FA4040},    // blue 200 grows by 200 * 48 / 192 = 50
        {0x00001010, 48, true, 0x00004040},    // blue 0 stays 0
        {0x00C0F0F0, -5, true, 0x00BBEBEB},    // 192 * -5 / 192 = -5
        {0x00F0F0F0, -5, true, 0x00EAEBEB},    // 240 * -5 / 192 = -6.25 truncates to -6
        {0x00F0F0F0, 10, true, 0x00FCFAFA},    // 12.5 truncates to 12
        {0x00123456, 0, false, 0x00123456},
        {0x7F123456, 0, false, 0x00123456}, // a top byte falls out through the modulo
        // A negative colour gives negative green and blue parts (truncating
        // division, the remainder keeps the sign): 0xFF000010 is red 16,
        // green -255, blue -255.
        {static_cast<ColorValue>(0xFF000010), 0, false, 0x00000010},
        {static_cast<ColorValue>(0xFF000010), 300, false, 0x002D2DFF},
        {static_cast<ColorValue>(0x80000000), 0, false, 0x00000000},
        {0x00FFFFFF, 2147483647, false, 0x00FFFFFF}, // no overflow on a huge offset
        {0x00FFFFFF, -2147483647 - 1, true, 0x00000000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OffsetColor(c.color, c.offset, c.proportional), c.expected)
            << std::hex << c.color << " " << std::dec << c.offset << " " << c.proportional;
    }
}

TEST(SchemeColors, BackShadesFollowBackAndForeColours) {
    const ui::SchemeColors k = ui::SchemeColorsFor(ui::kSchemeBackShades, 0x00FF8040, 0x00123456, QPalette());
    EXPECT_EQ(k.face, 0x00FF8040);
    EXPECT_EQ(k.light, 0x00FF9F5F);
    EXPECT_EQ(k.highlight, 0x00FFAF6F);
    EXPECT_EQ(k.shadow, 0x00BF4000);
    EXPECT_EQ(k.darkShadow, 0x003F0000);
    EXPECT_EQ(k.text, 0x00123456);
}

TEST(SchemeColors, FixedGreysIgnoreEverythingElse) {
    const ui::SchemeColors expected{0xC0C0C0, 0xDFDFDF, 0xFFFFFF, 0x808080, 0x000000, 0x000000};
    EXPECT_EQ(ui::SchemeColorsFor(ui::kSchemeFixedGreys, 0x123456, 0x654321, QPalette(Qt::red)), expected);
}

TEST(SchemeColors, SystemSchemeAndUnknownSchemesReadThePalette) {
    QPalette p;
    p.setColor(QPalette::Button, QColor(0x11, 0x12, 0x13));
    p.setColor(QPalette::Midlight, QColor(0x21, 0x22, 0x23));
    p.setColor(QPalette::Light, QColor(0x31, 0x32, 0x33));
    p.setColor(QPalette::Dark, QColor(0x41, 0x42, 0x43));
    p.setColor(QPalette::Shadow, QColor(0x51, 0x52, 0x53));
    p.setColor(QPalette::ButtonText, QColor(0x61, 0x62, 0x63));
    const ui::SchemeColors expected{0x131211, 0x232221, 0x333231, 0x434241, 0x535251, 0x636261};
    for (int scheme : {1, 0, 4, -1}) {
        EXPECT_EQ(ui::SchemeColorsFor(scheme, 0x00FF8040, 0x00123456, p), expected) << scheme;
    }
}

} // namespace
