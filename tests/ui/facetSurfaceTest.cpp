// The drawing rules of the facet button's surface, pixel for pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "facetSurface.h"

namespace {

using ui::FacetSurface;

// A ColorValue keeps red in its lowest byte, a QRgb in its third. So this ink is pure red and
// reads back from the image as 0xFF0000.
constexpr ui::ColorValue kBack = 0x000000;
constexpr ui::ColorValue kInk = 0x0000FF;

// The surface as rows of '.' (background) and '#' (ink), for small pictures.
std::vector<std::string> Picture(const FacetSurface& s) {
    std::vector<std::string> rows;
    for (int y = 0; y < s.Image().height(); ++y) {
        std::string row;
        for (int x = 0; x < s.Image().width(); ++x) {
            // The mask drops the alpha byte, so the comparison looks at the colour alone.
            const QRgb p = s.Image().pixel(x, y) & 0xFFFFFF;
            // A colour that is neither background nor ink becomes '?', so a wrong shade fails the
            // comparison instead of passing for ink.
            row += p == 0 ? '.' : (p == 0xFF0000 ? '#' : '?');
        }
        rows.push_back(row);
    }
    return rows;
}

// Paints the whole surface after sizing it, so a test does not depend on what pixels Resize leaves
// behind. The tests that start here therefore rely on a plain Box fill working.
FacetSurface Blank(int w, int h) {
    FacetSurface s;
    s.Resize(w, h, 96);
    s.Box(0, 0, w, h, kBack, false);
    return s;
}

using Rows = std::vector<std::string>;

// The start pixel is drawn and the end pixel is not, so swapping the ends shifts the line by one:
// 1 to 4 covers 1, 2, 3, while 4 to 1 covers 4, 3, 2.
TEST(FacetSurface, SegmentLeavesOutItsEndAndKeepsItsDirection) {
    struct Case {
        int x1, y1, x2, y2;
        Rows expected;
    };
    const Case cases[] = {
        {1, 1, 4, 1, {".....", ".###.", ".....", "....."}},
        {4, 1, 1, 1, {".....", "..###", ".....", "....."}}, // right to left: 4, 3, 2
        {2, 0, 2, 3, {"..#..", "..#..", "..#..", "....."}},
        {2, 3, 2, 0, {".....", "..#..", "..#..", "..#.."}},  // upwards: 3, 2, 1
        {2, 2, 2, 2, {".....", ".....", ".....", "....."}},  // no length, no pixel
        {-3, 0, 2, 0, {"##...", ".....", ".....", "....."}}, // clipped at the left
        {4, 3, 9, 3, {".....", ".....", ".....", "....#"}},  // clipped at the right
    };
    for (const auto& c : cases) {
        FacetSurface s = Blank(5, 4);
        s.Segment(c.x1, c.y1, c.x2, c.y2, kInk);
        EXPECT_EQ(Picture(s), c.expected) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    }
}

// A negative size extends to the left or upwards from the start: x 4 with width -2 fills columns 2
// and 3. A frame is one pixel thick and leaves its inside untouched; when its border falls outside
// the surface, as at -1 and 5 here, nothing shows.
TEST(FacetSurface, BoxFillsAndFramesTheNormalisedRectangle) {
    struct Case {
        int x, y, w, h;
        bool frame;
        Rows expected;
    };
    const Case cases[] = {
        {1, 1, 3, 3, false, {".....", ".###.", ".###.", ".###.", "....."}},
        {0, 0, 5, 5, true, {"#####", "#...#", "#...#", "#...#", "#####"}},
        {1, 1, 1, 3, true, {".....", ".#...", ".#...", ".#...", "....."}},
        {4, 4, -2, -3, false, {".....", "..##.", "..##.", "..##.", "....."}}, // (2, 1)..(4, 4) reversed
        {4, 4, -3, -3, true, {".....", ".###.", ".#.#.", ".###.", "....."}},
        {2, 2, 0, 3, false, {".....", ".....", ".....", ".....", "....."}},  // no width
        {-1, -1, 7, 7, true, {".....", ".....", ".....", ".....", "....."}}, // border outside
    };
    for (const auto& c : cases) {
        FacetSurface s = Blank(5, 5);
        s.Box(c.x, c.y, c.w, c.h, kInk, c.frame);
        EXPECT_EQ(Picture(s), c.expected) << c.x << "," << c.y << " " << c.w << "x" << c.h << " " << c.frame;
    }
}

// The right and bottom of the rectangle are exclusive: {1, 1, 6, 4} has its border in columns 1
// and 5 and rows 1 and 3. Of those pixels the ones with an even x + y change, so (5, 3) does and
// (5, 2) does not.
TEST(FacetSurface, FocusFrameInvertsEveryOtherBorderPixelAndTwiceTakesItAway) {
    FacetSurface s = Blank(7, 5);
    // The text colour is set to show that it has no influence: the frame still comes out white,
    // the inverse of black.
    s.SetTextColor(kInk);
    s.FocusFrame({1, 1, 6, 4});
    const QImage& img = s.Image();
    auto at = [&](int x, int y) { return img.pixel(x, y) & 0xFFFFFF; };
    EXPECT_EQ(at(1, 1), 0xFFFFFFu); // x + y even: inverted
    EXPECT_EQ(at(2, 1), 0u);
    EXPECT_EQ(at(3, 1), 0xFFFFFFu);
    EXPECT_EQ(at(5, 1), 0xFFFFFFu);
    EXPECT_EQ(at(1, 3), 0xFFFFFFu);
    EXPECT_EQ(at(5, 3), 0xFFFFFFu);
    EXPECT_EQ(at(5, 2), 0u);
    EXPECT_EQ(at(3, 2), 0u); // inside the frame
    EXPECT_EQ(at(0, 0), 0u); // outside it
    // Inverting, not painting: a coloured pixel takes its complement.
    FacetSurface grey = Blank(7, 5);
    // On 0xC0 the complement is 0xFF - 0xC0 = 0x3F, which a frame painted in plain white or black
    // would not give.
    grey.Box(0, 0, 7, 5, 0xC0C0C0, false);
    grey.FocusFrame({1, 1, 6, 4});
    EXPECT_EQ(grey.Image().pixel(1, 1) & 0xFFFFFF, 0x3F3F3Fu);
    // Drawing and erasing are the same call, so the second one must get the same rectangle to
    // restore the pixels.
    grey.FocusFrame({1, 1, 6, 4});
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) EXPECT_EQ(grey.Image().pixel(x, y) & 0xFFFFFF, 0xC0C0C0u) << x << "," << y;
    }
}

// With one row the top and bottom borders are the same pixels. Inverting them once per border
// would cancel out and leave no frame. The inverted pixels are white, which Picture shows as '?'.
TEST(FacetSurface, FocusFrameOfOneRowInvertsEachPixelOnce) {
    FacetSurface s = Blank(5, 1);
    s.FocusFrame({0, 0, 5, 1});
    EXPECT_EQ(Picture(s), Rows{"?.?.?"});
    FacetSurface reversed = Blank(5, 1);
    // Corners given in reverse order mean the same rectangle.
    reversed.FocusFrame({5, 1, 0, 0});
    EXPECT_EQ(Picture(reversed), Rows{"?.?.?"});
}

TEST(FacetSurface, NothingIsDrawnOnASurfaceWithoutPixels) {
    FacetSurface s;
    // One zero dimension is enough to leave the image null; the drawing calls below must then
    // return without effect.
    s.Resize(0, 5, 96);
    EXPECT_TRUE(s.Image().isNull());
    s.Box(0, 0, 5, 5, kInk, false);
    s.Segment(0, 0, 5, 0, kInk);
    s.Dot(0, 0, kInk);
    s.FocusFrame({0, 0, 5, 5});
    s.Text("&Go", {0, 0, 5, 5}, QFont());
    EXPECT_TRUE(s.Image().isNull());
    // Measuring text needs no pixels and still has to give a usable height.
    EXPECT_GE(s.TextHeight(QFont()), 1);
}

TEST(FacetSurface, CaptionIsDrawnInTheTextColourWithinItsRectangle) {
    FacetSurface s = Blank(60, 30);
    // White on black makes a pixel that is not zero part of the caption, including the grey ones
    // of smoothed edges.
    s.SetTextColor(0xFFFFFF);
    QFont font;
    font.setPixelSize(14);
    s.Text("&H", {0, 0, 60, 30}, font);
    int inked = 0;
    // Both start beyond the opposite edge, so the first inked pixel sets them.
    int left = 60, right = -1;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 60; ++x) {
            if ((s.Image().pixel(x, y) & 0xFFFFFF) != 0) {
                ++inked;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    // Must stop the test when nothing was drawn: left 60 and right -1 would give a difference of
    // 60 - 60 = 0 and pass the centring check below.
    ASSERT_GT(inked, 0);
    // Centred: about as much room on either side.
    EXPECT_LE(std::abs(left - (59 - right)), 3);
}

} // namespace
