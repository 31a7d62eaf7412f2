// The access key of a caption and the window region of each button type.
#include <gtest/gtest.h>

#include <QRect>

#include "facetAccessKey.h"
#include "facetRegion.h"

namespace {

// The expected keys are in lower case, so "E&XIT" gives "x". A doubled mark counts as a literal
// and is passed over, which is why "&&&x" still finds "x". With two single marks the first wins,
// and a mark with nothing after it gives no key.
TEST(FacetAccessKey, Captions) {
    struct Case {
        const char* caption;
        const char* key;
    };
    const Case cases[] = {
        {"&Save", "s"}, {"Save && Exit", ""}, {"A&&B &Go", "g"}, {"Go&", ""},    {"&&&x", "x"}, {"&", ""},
        {"", ""},       {"Save", ""},         {"&&", ""},        {"&&&", ""},    {"&&&&x", ""}, {"x&&&", ""},
        {"E&XIT", "x"}, {"&1st", "1"},        {"a&b&c", "b"},    {"&&a&&b", ""}, // a second pair: no third "&" is
                                                                                 // looked at
    };
    for (const auto& c : cases) EXPECT_EQ(ui::AccessKeyOf(c.caption), QString(c.key)) << c.caption;
}

// Adds up the areas of the region's rectangles. No pixel counts twice, because the rectangles of a
// QRegion do not overlap.
int PixelCount(const QRegion& r) {
    int n = 0;
    for (const QRect& rect : r) n += rect.width() * rect.height();
    return n;
}

// Of 20 x 12 = 240 pixels, type 1 loses one at each corner (236), types 3 and 4 lose three at each
// (228), and type 5 loses one at two opposite corners (238). The points probe both sides of each
// cut.
TEST(FacetRegion, CornerPixelsRemovedByType) {
    const int W = 20, H = 12;
    struct Case {
        int type;
        int pixels;
        std::vector<QPoint> out;
        std::vector<QPoint> in;
    };
    const Case cases[] = {
        {1, 236, {{0, 0}, {0, 11}, {19, 0}, {19, 11}}, {{1, 0}, {0, 1}, {18, 11}, {19, 10}}},
        {3,
         228,
         {{0, 0}, {1, 0}, {0, 1}, {0, 11}, {1, 11}, {0, 10}, {19, 0}, {18, 0}, {19, 1}, {19, 11}, {18, 11}, {19, 10}},
         {{2, 0}, {0, 2}, {1, 1}, {18, 10}, {17, 11}, {19, 9}}},
        {4, 228, {{1, 0}, {18, 11}}, {{1, 1}}},
        {5, 238, {{0, 11}, {19, 0}}, {{0, 0}, {19, 11}}},
        {2, 240, {}, {{0, 0}, {19, 11}}},
        {6, 240, {}, {{0, 0}}},
        {7, 240, {}, {{19, 0}}},
        {0, 240, {}, {{0, 11}}},
        {99, 240, {}, {{19, 11}}},
    };
    for (const auto& c : cases) {
        const QRegion r = ui::FacetButtonRegion(c.type, W, H);
        EXPECT_EQ(PixelCount(r), c.pixels) << c.type;
        // Only corner pixels go, so each side keeps some of its pixels and the bounds stay the
        // full button.
        EXPECT_EQ(r.boundingRect(), QRect(0, 0, W, H)) << c.type;
        for (const QPoint& p : c.out) EXPECT_FALSE(r.contains(p)) << c.type << " " << p.x() << "," << p.y();
        for (const QPoint& p : c.in) EXPECT_TRUE(r.contains(p)) << c.type << " " << p.x() << "," << p.y();
    }
}

// On small buttons the corner cuts meet or overlap, and a shared pixel is taken away once. Type 3
// on 3 x 3 removes the eight border pixels and leaves the centre; on 4 x 4 the cuts just fit, 16 -
// 12 = 4. A width of 0 gives an empty region.
TEST(FacetRegion, TinySizes) {
    struct Case {
        int type, w, h, pixels;
    };
    const Case cases[] = {
        {1, 1, 1, 0}, {1, 2, 2, 0}, {1, 3, 3, 5}, {1, 3, 1, 1}, // (1, 0) of a 3 x 1 stays
        {3, 2, 2, 0}, {3, 3, 3, 1}, {4, 3, 2, 0}, {3, 4, 4, 4}, {5, 1, 1, 0},
        {5, 2, 1, 0}, {5, 3, 1, 1}, {5, 2, 2, 2}, {2, 1, 1, 1}, {7, 0, 5, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PixelCount(ui::FacetButtonRegion(c.type, c.w, c.h)), c.pixels) << c.type << " " << c.w << "x" << c.h;
    }
}

} // namespace
