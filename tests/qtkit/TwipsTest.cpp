/*
 * Checks both conversions at 15 twips to a pixel, with a part pixel dropped: 29 twips give 1
 * pixel, 30 give 2.
 */
#include <gtest/gtest.h>

#include "qtkit/Twips.h"

TEST(qtkitTwips, FifteenToAPixel) {
    static_assert(qtkit::TwipsToPixels(1500) == 100);
    const struct {
        long long twips;
        int pixels;
    } cases[] = {{0, 0}, {14, 0}, {15, 1}, {29, 1}, {30, 2}, {-15, -1}, {15LL * 100000, 100000}};
    for (const auto& c : cases) EXPECT_EQ(qtkit::TwipsToPixels(c.twips), c.pixels) << c.twips;
    EXPECT_EQ(qtkit::PixelsToTwips(640), 9600);
    EXPECT_EQ(qtkit::PixelsToTwips(-2), -30);
}
