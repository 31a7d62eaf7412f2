/*
 * Checks a 24-bit picture kept as one byte buffer: rows of blue-first pixels, each row filled up
 * with zero bytes to a multiple of four. A picture comes from CreateBlank or a loaded QImage, goes
 * through a change such as Rotate, Crop or FitInto, and is read back by pixel, as raw bytes or
 * through ComparePicture. Where a call is refused, the tests look at the number ErrorOf returns or
 * at a false result, and often also at the picture, which must be unchanged. The last tests build
 * a region from a mask colour and put it on widgets; CreateRegion has to come before ApplyRegion
 * there.
 */
#include "cPicture24.h"

#include <gtest/gtest.h>
#include <QPixmap>
#include <QWidget>

#include <limits>
#include <vector>

#include "ErrorOf.h"

using ui::cPicture24;

namespace {

// A picture whose every pixel differs: value (x + 1) | (y + 1) << 8 | 0x40 << 16.
cPicture24 Numbered(int w, int h) {
    // CreateBlank has to come first, since SetPixel raises error 9 outside the current size. Pixel
    // (0, 0) becomes 0x400101 and (2, 1) becomes 0x400203. The values stay distinct while x + 1
    // fits in one byte; a larger x would spill into the bits that hold y.
    cPicture24 p;
    p.CreateBlank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.SetPixel(x, y, (x + 1) | ((y + 1) << 8) | (0x40 << 16));
    return p;
}

// Reads each row from the end of its pixels to the end of the stride. A 3 x 2 picture has 9 pixel
// bytes in a 12-byte row, so offsets 9 to 11 and 21 to 23 are taken, 6 bytes in all. A width that
// is a multiple of 4 gives an empty vector.
std::vector<std::uint8_t> PaddingBytes(const cPicture24& p) {
    std::vector<std::uint8_t> pad;
    const auto bits = p.Bits();
    for (int y = 0; y < p.Height(); ++y)
        for (int c = p.Width() * 3; c < p.Stride(); ++c) pad.push_back(bits[static_cast<size_t>(y * p.Stride() + c)]);
    return pad;
}

} // namespace

// An empty picture refuses in two ways: Resize and Crop return false even when the size asked for
// is valid, while reading a pixel raises error 9, because no coordinate lies inside 0 x 0.
TEST(cPicture24, NewObjectIsEmpty) {
    cPicture24 p;
    EXPECT_EQ(p.Width(), 0);
    EXPECT_EQ(p.Height(), 0);
    EXPECT_FALSE(p.HasRegion());
    EXPECT_TRUE(p.Picture().isNull());
    EXPECT_EQ(p.Padding(), 0);
    EXPECT_FALSE(p.Resize(10, 10));
    EXPECT_FALSE(p.Crop(0, 0, 1, 1));
    EXPECT_EQ(ErrorOf([&] { p.Pixel(0, 0); }), 9);
}

// The padding equals width % 4. Width 5 takes 15 bytes and 1 of padding, a stride of 16; width 2
// takes 6 and 2, a stride of 8.
TEST(cPicture24, PaddingAndStridePerWidth) {
    const struct {
        int width;
        int padding;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 0}, {5, 1}, {8, 0}};
    for (const auto& c : cases) {
        cPicture24 p;
        p.CreateBlank(c.width, 3);
        EXPECT_EQ(p.Padding(), c.padding) << c.width;
        EXPECT_EQ(p.Stride(), c.width * 3 + c.padding) << c.width;
        EXPECT_EQ(p.Stride() % 4, 0);
        // Bits returns the padding along with the pixels, so its size is the stride times the 3
        // rows.
        EXPECT_EQ(p.Bits().size(), static_cast<size_t>(p.Stride() * 3));
    }
}

// The lowest byte of the value is stored first: 0x00112233 lies in memory as 33 22 11. PixelB
// gives the bytes in that stored order, not in the order they are written in the number.
TEST(cPicture24, PixelValueIsBlueFirst) {
    cPicture24 p;
    p.CreateBlank(2, 2);
    p.SetPixel(0, 0, 0x00112233);
    const auto bits = p.Bits();
    EXPECT_EQ(bits[0], 0x33);
    EXPECT_EQ(bits[1], 0x22);
    EXPECT_EQ(bits[2], 0x11);
    EXPECT_EQ(p.Pixel(0, 0), 0x00112233);
    const auto b = p.PixelB(0, 0);
    EXPECT_EQ(b[0], 0x33);
    EXPECT_EQ(b[2], 0x11);
    // The top byte is not stored.
    p.SetPixel(1, 1, static_cast<std::int32_t>(0xFF445566u));
    EXPECT_EQ(p.Pixel(1, 1), 0x00445566);
}

TEST(cPicture24, PixelOutOfRangeRaisesAndChangesNothing) {
    cPicture24 p = Numbered(3, 2);
    const auto before = p.Bits();
    const std::uint8_t three[] = {1, 2, 3};
    const std::uint8_t two[] = {1, 2};
    // One point just past each edge of the 3 x 2 picture. (3, 0) would fall on offset 9, which is
    // a padding byte inside the buffer, so checking the offset against the buffer size is not
    // enough; x and y need their own checks.
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}}) {
        EXPECT_EQ(ErrorOf([&] { p.SetPixel(x, y, 0); }), 9);
        EXPECT_EQ(ErrorOf([&] { p.Pixel(x, y); }), 9);
        EXPECT_EQ(ErrorOf([&] { p.SetPixelB(x, y, three); }), 9);
        EXPECT_EQ(ErrorOf([&] { p.PixelB(x, y); }), 9);
    }
    // The coordinates are valid here; it is the span of two bytes that is refused, as a pixel
    // needs three.
    EXPECT_EQ(ErrorOf([&] { p.SetPixelB(0, 0, two); }), 9);
    EXPECT_EQ(p.Bits(), before);
}

// A quarter turn clockwise: the width and height swap, and the old bottom left pixel (0, 1) lands
// at (0, 0).
TEST(cPicture24, RotateMapsBottomLeftToTopLeftAndFourTimesIsIdentity) {
    cPicture24 p = Numbered(3, 2);
    const cPicture24 start = p;
    p.Rotate();
    ASSERT_EQ(p.Width(), 2);
    ASSERT_EQ(p.Height(), 3);
    // new (i, j) is old (j, oldHeight - 1 - i)
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 2; ++i) EXPECT_EQ(p.Pixel(i, j), start.Pixel(j, 1 - i)) << i << "," << j;
    EXPECT_EQ(p.Pixel(0, 0), start.Pixel(0, 1));
    // The turned rows are 2 pixels wide, 6 bytes and 2 of padding, where the old rows had 3. The
    // padding has to be laid out anew and not carried along with the pixels.
    EXPECT_EQ(PaddingBytes(p), std::vector<std::uint8_t>(3 * 2, 0));
    p.Rotate();
    p.Rotate();
    p.Rotate();
    EXPECT_TRUE(p.ComparePicture(start));
}

TEST(cPicture24, FlipsMirrorAndTwiceIsIdentity) {
    cPicture24 p = Numbered(3, 2);
    const cPicture24 start = p;
    p.FlipX();
    EXPECT_EQ(p.Pixel(0, 0), start.Pixel(2, 0));
    // With three columns the middle one is its own mirror image, so x = 1 keeps its value.
    EXPECT_EQ(p.Pixel(1, 1), start.Pixel(1, 1));
    p.FlipX();
    EXPECT_TRUE(p.ComparePicture(start));
    p.FlipY();
    EXPECT_EQ(p.Pixel(2, 0), start.Pixel(2, 1));
    EXPECT_FALSE(p.ComparePicture(start));
    p.FlipY();
    EXPECT_TRUE(p.ComparePicture(start));
}

// The first flag acts on byte 2 of a pixel, the last one in memory, so the flags do not follow the
// storage order.
TEST(cPicture24, InvertTouchesOnlyTheChosenChannels) {
    const cPicture24 start = Numbered(3, 2);
    cPicture24 p = start;
    p.Invert(false, false, false);
    EXPECT_TRUE(p.ComparePicture(start));
    p.Invert(true, false, false);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const auto was = start.PixelB(x, y);
            const auto now = p.PixelB(x, y);
            EXPECT_EQ(now[0], was[0]);
            EXPECT_EQ(now[1], was[1]);
            EXPECT_EQ(now[2], 255 - was[2]);
        }
    // Inverting the whole buffer would turn the zero padding into 0xFF, and pictures with equal
    // pixels would no longer have equal bytes.
    EXPECT_EQ(PaddingBytes(p), PaddingBytes(start));
    // The first channel is already inverted, so this call restores it and inverts the other two;
    // the next call restores those.
    p.Invert(true, true, true);
    p.Invert(false, true, true);
    EXPECT_TRUE(p.ComparePicture(start));
}

TEST(cPicture24, FitIntoKeepsTheAspectRatio) {
    const struct {
        int w, h, boxW, boxH;
        bool enlarge;
        int wantW, wantH;
    } cases[] = {
        {200, 100, 100, 100, false, 100, 50},
        {100, 200, 100, 100, false, 50, 100},
        {50, 50, 100, 100, false, 50, 50},
        {50, 50, 100, 100, true, 100, 100},
        {100, 100, 100, 100, true, 100, 100},
        {300, 100, 100, 100, false, 100, 33},
        {1000, 1, 10, 10, false, 10, 1},
        {30, 20, 20, 100, true, 20, 13},
        // halves go to the even neighbour: 10 / 4 = 2.5 gives 2, 14 / 4 = 3.5 gives 4
        {400, 100, 10, 10, false, 10, 2},
        {400, 100, 14, 14, false, 14, 4},
    };
    // The side that hits the box first sets the scale: 30 x 20 in a 20 x 100 box is bound by its
    // width, and 20 * 20 / 30 = 13.3 gives a height of 13. A side never falls to zero: 1000 x 1 in
    // 10 x 10 would be 0.01 high and becomes 1. Without the enlarge flag a picture that already
    // fits keeps its size.
    for (const auto& c : cases) {
        cPicture24 p;
        p.CreateBlank(c.w, c.h, 0x00102030);
        p.FitInto(c.boxW, c.boxH, c.enlarge);
        EXPECT_EQ(p.Width(), c.wantW) << c.w << "x" << c.h << " in " << c.boxW << "x" << c.boxH;
        EXPECT_EQ(p.Height(), c.wantH) << c.w << "x" << c.h << " in " << c.boxW << "x" << c.boxH;
        EXPECT_EQ(p.Pixel(0, 0), 0x00102030);
    }
}

TEST(cPicture24, FitIntoABoxWithoutAreaIsRefused) {
    cPicture24 p = Numbered(4, 2);
    const cPicture24 start = p;
    EXPECT_EQ(ErrorOf([&] { p.FitInto(0, 10, true); }), 5);
    EXPECT_EQ(ErrorOf([&] { p.FitInto(10, 0, true); }), 5);
    EXPECT_EQ(ErrorOf([&] { p.FitInto(-3, -3, false); }), 5);
    EXPECT_TRUE(p.ComparePicture(start));
    cPicture24 empty;
    // An empty picture is let through before the box is looked at, so the same kind of box that
    // raises 5 above gives 0 here.
    EXPECT_EQ(ErrorOf([&] { empty.FitInto(0, 0, true); }), 0);
}

TEST(cPicture24, ResizeStretchesAndDropsTheRegion) {
    cPicture24 p;
    p.CreateBlank(2, 2, 0x00ABCDEF);
    p.CreateRegion(0);
    ASSERT_TRUE(p.HasRegion());
    EXPECT_TRUE(p.Resize(5, 3));
    EXPECT_EQ(p.Width(), 5);
    EXPECT_EQ(p.Height(), 3);
    EXPECT_FALSE(p.HasRegion());
    // The picture has a single colour, so stretching cannot alter the value whichever source pixel
    // is picked.
    EXPECT_EQ(p.Pixel(4, 2), 0x00ABCDEF);
    EXPECT_EQ(PaddingBytes(p), std::vector<std::uint8_t>(3 * 1, 0));
}

// Sizes below one return false, while sizes whose buffer would not fit a 32-bit count raise error
// 6. Both must be decided before anything is changed, because a Resize that succeeds drops the
// region and a refused one has to keep it.
TEST(cPicture24, ResizeAndCropRefuseBadSizesAndKeepThePicture) {
    cPicture24 p = Numbered(3, 2);
    p.CreateRegion(0);
    const auto bits = p.Bits();
    EXPECT_FALSE(p.Resize(0, 5));
    EXPECT_FALSE(p.Crop(0, 0, 3, -1));
    constexpr int kHuge = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(ErrorOf([&] { p.Resize(kHuge, 1); }), 6);
    // Each side is harmless alone, but 100000 rows of 300000 bytes make 30000000000, far above
    // 2147483647.
    EXPECT_EQ(ErrorOf([&] { p.Resize(100000, 100000); }), 6);
    EXPECT_EQ(ErrorOf([&] { p.Crop(0, 0, kHuge / 2, 1); }), 6);
    EXPECT_EQ(p.Width(), 3);
    EXPECT_EQ(p.Height(), 2);
    EXPECT_EQ(p.Bits(), bits);
    EXPECT_TRUE(p.HasRegion());
}

TEST(cPicture24, CropCopiesTheBlockAndBlacksWhatLiesOutside) {
    const cPicture24 start = Numbered(4, 3);
    cPicture24 p = start;
    EXPECT_TRUE(p.Crop(1, 1, 2, 2));
    ASSERT_EQ(p.Width(), 2);
    ASSERT_EQ(p.Height(), 2);
    EXPECT_EQ(p.Pixel(0, 0), start.Pixel(1, 1));
    EXPECT_EQ(p.Pixel(1, 1), start.Pixel(2, 2));

    cPicture24 q = start;
    // The block starts one column left of the picture and on its last row. New (1, 0) is therefore
    // old (0, 2), while new (0, 0) and the whole second row lie outside and turn black.
    EXPECT_TRUE(q.Crop(-1, 2, 3, 2));
    EXPECT_EQ(q.Pixel(0, 0), 0);
    EXPECT_EQ(q.Pixel(1, 0), start.Pixel(0, 2));
    EXPECT_EQ(q.Pixel(2, 0), start.Pixel(1, 2));
    EXPECT_EQ(q.Pixel(1, 1), 0);
    EXPECT_EQ(PaddingBytes(q), std::vector<std::uint8_t>(3 * 2, 0));

    cPicture24 far = start;
    // Left plus width is 2147483646 + 2, one more than a 32-bit int holds. The overlap must be
    // found without that sum wrapping round to a negative number.
    EXPECT_TRUE(far.Crop(std::numeric_limits<std::int32_t>::max() - 1, 0, 2, 1));
    EXPECT_EQ(far.Pixel(1, 0), 0);
}

TEST(cPicture24, CreateBlankFillsAndIgnoresSizesBelowOne) {
    cPicture24 p;
    p.CreateBlank(2, 2);
    for (auto b : p.Bits()) EXPECT_EQ(b, 0);
    const std::uint8_t fill[] = {1, 2, 3};
    p.CreateBlank(2, 2, fill);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(p.PixelB(x, y), (std::array<std::uint8_t, 3>{1, 2, 3}));
    EXPECT_EQ(PaddingBytes(p), std::vector<std::uint8_t>(2 * 2, 0));
    p.CreateBlank(3, 1, 0x00010203);
    // A numeric fill is split lowest byte first, so 0x00010203 gives 3, 2, 1, the reverse of the
    // byte fill used above.
    EXPECT_EQ(p.PixelB(2, 0), (std::array<std::uint8_t, 3>{3, 2, 1}));

    p.CreateRegion(0);
    const auto bits = p.Bits();
    // Sizes below one are ignored without an error, and the old picture and its region stay.
    p.CreateBlank(0, 5);
    p.CreateBlank(5, -1, fill);
    EXPECT_EQ(p.Width(), 3);
    EXPECT_EQ(p.Bits(), bits);
    EXPECT_TRUE(p.HasRegion());
    const std::uint8_t shortFill[] = {1, 2};
    EXPECT_EQ(ErrorOf([&] { p.CreateBlank(2, 2, shortFill); }), 9);
    EXPECT_EQ(p.Width(), 3);
    // 2147483647 / 3 + 1 is 715827883 pixels, the smallest width whose 3 bytes per pixel exceed
    // the 32-bit limit.
    EXPECT_EQ(ErrorOf([&] { p.CreateBlank(std::numeric_limits<std::int32_t>::max() / 3 + 1, 1); }), 6);
    EXPECT_EQ(p.Width(), 3);
}

TEST(cPicture24, BitsRoundTripAndAWrongSizeIsRefused) {
    cPicture24 p = Numbered(3, 2);
    // The buffer is 24 bytes: two rows of 9 pixel bytes and 3 of padding. Index 9 is the first
    // padding byte of row 0.
    auto bits = p.Bits();
    bits[0] = 0x99;
    // Padding bytes given by the caller are stored as zero.
    bits[9] = 0x77;
    p.SetBits(bits);
    EXPECT_EQ(p.PixelB(0, 0)[0], 0x99);
    EXPECT_EQ(p.Bits()[9], 0);
    const auto kept = p.Bits();
    std::vector<std::uint8_t> shorter(kept.begin(), kept.end() - 1);
    std::vector<std::uint8_t> longer = kept;
    longer.push_back(0);
    EXPECT_EQ(ErrorOf([&] { p.SetBits(shorter); }), 5);
    EXPECT_EQ(ErrorOf([&] { p.SetBits(longer); }), 5);
    EXPECT_EQ(p.Bits(), kept);
}

TEST(cPicture24, PictureRoundTripsThroughImages) {
    const cPicture24 start = Numbered(5, 3);
    const QImage image = start.Picture();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(5, 3));
    EXPECT_EQ(image.depth(), 24);
    // QImage::pixel sets the alpha byte to 0xFF for a format without alpha, so the mask has to
    // remove it before the comparison.
    EXPECT_EQ(image.pixel(2, 1) & 0xFFFFFF, static_cast<QRgb>(start.Pixel(2, 1)));
    cPicture24 back;
    back.SetPicture(image);
    EXPECT_TRUE(back.ComparePicture(start));
}

TEST(cPicture24, LoadsOnlyPicturesOfAtLeast24Bits) {
    const struct {
        QImage::Format format;
        bool loads;
    } cases[] = {{QImage::Format_Indexed8, false}, {QImage::Format_RGB16, false}, {QImage::Format_Mono, false},
                 {QImage::Format_RGB888, true},    {QImage::Format_RGB32, true},  {QImage::Format_ARGB32, true}};
    for (const auto& c : cases) {
        QImage image(7, 4, c.format);
        if (c.format == QImage::Format_Indexed8 || c.format == QImage::Format_Mono) {
            // Indexed and mono images store indexes into a colour table, so the table needs an
            // entry 1 before the image is filled with 1.
            image.setColorCount(2);
            image.setColor(0, qRgb(0, 0, 0));
            image.setColor(1, qRgb(255, 0, 0));
        }
        image.fill(1);
        // The picture starts with pixels and a region. A format that is refused empties it and
        // does not leave the old content in place.
        cPicture24 p = Numbered(2, 2);
        p.CreateRegion(0);
        p.SetPicture(image);
        EXPECT_EQ(p.Width(), c.loads ? 7 : 0) << c.format;
        EXPECT_EQ(p.Height(), c.loads ? 4 : 0) << c.format;
        EXPECT_FALSE(p.HasRegion());
    }
    QImage red(3, 1, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    cPicture24 p;
    p.SetPicture(red);
    EXPECT_EQ(p.Pixel(2, 0), 0x00FF0000);
    p.SetPicture(QImage());
    EXPECT_EQ(p.Width(), 0);
}

TEST(cPicture24, ComparePicture) {
    cPicture24 a;
    cPicture24 b;
    a.CreateBlank(3, 2, 0x00123456);
    b.CreateBlank(3, 2, 0x00123456);
    EXPECT_TRUE(a.ComparePicture(b));
    EXPECT_TRUE(a.ComparePicture(QVariant::fromValue(&b)));
    EXPECT_TRUE(a.ComparePicture(QVariant::fromValue(b)));
    EXPECT_TRUE(a.ComparePicture(QVariant(b.Picture())));
    EXPECT_TRUE(a.ComparePicture(b.Picture()));
    EXPECT_TRUE(a.ComparePicture(QVariant(QPixmap::fromImage(b.Picture()))));
    b.SetPixel(2, 1, 0);
    EXPECT_FALSE(a.ComparePicture(b));
    cPicture24 other;
    // 2 x 3 and 3 x 2 both need 24 bytes, so the buffer length cannot tell them apart; the sides
    // have to be compared too.
    other.CreateBlank(2, 3, 0x00123456);
    EXPECT_FALSE(a.ComparePicture(other));
    EXPECT_FALSE(a.ComparePicture(QVariant(QStringLiteral("picture"))));
    EXPECT_FALSE(a.ComparePicture(QVariant(42)));
    EXPECT_FALSE(a.ComparePicture(QVariant::fromValue<cPicture24*>(nullptr)));
    EXPECT_TRUE(cPicture24().ComparePicture(cPicture24()));
}

TEST(cPicture24, EqualPixelsCompareEqualWhateverWayTheyWereMade) {
    // Rows built by stretching, rotating and loading must carry the same zero padding.
    cPicture24 stretched;
    stretched.CreateBlank(1, 1, 0x00808080);
    stretched.Resize(3, 5);
    cPicture24 rotated;
    rotated.CreateBlank(5, 3, 0x00808080);
    rotated.Rotate();
    cPicture24 blank;
    blank.CreateBlank(3, 5, 0x00808080);
    EXPECT_TRUE(blank.ComparePicture(stretched));
    EXPECT_TRUE(blank.ComparePicture(rotated));
    QImage image(3, 5, QImage::Format_BGR888);
    image.fill(Qt::black);
    image.fill(qRgb(0x80, 0x80, 0x80));
    EXPECT_TRUE(blank.ComparePicture(image));
}

// Each test gets a new object from SetUp, with pixels but no region, and calls CreateRegion itself
// when it needs one.
class cPicture24Region : public ::testing::Test {
protected:
    // 4 x 2: row 0 ends in a run of two mask pixels, row 1 has one in the middle.
    void SetUp() override {
        p.CreateBlank(4, 2, 0x00FFFFFF);
        p.SetPixel(2, 0, kMask);
        p.SetPixel(3, 0, kMask);
        p.SetPixel(1, 1, kMask);
    }
    static constexpr std::int32_t kMask = 0x00FF00FF;
    cPicture24 p;
};

TEST_F(cPicture24Region, MaskRunsAreTakenOut) {
    p.CreateRegion(kMask);
    ASSERT_TRUE(p.HasRegion());
    QWidget window;
    window.resize(4, 2);
    p.ApplyRegion(&window);
    const QRegion mask = window.mask();
    EXPECT_TRUE(mask.contains(QPoint(0, 0)));
    EXPECT_TRUE(mask.contains(QPoint(1, 0)));
    EXPECT_FALSE(mask.contains(QPoint(2, 0)));
    EXPECT_FALSE(mask.contains(QPoint(3, 0)));
    EXPECT_TRUE(mask.contains(QPoint(0, 1)));
    EXPECT_FALSE(mask.contains(QPoint(1, 1)));
    EXPECT_TRUE(mask.contains(QPoint(3, 1)));
    EXPECT_FALSE(mask.contains(QPoint(4, 1)));
}

TEST_F(cPicture24Region, NoMaskGivesTheRectangleAndOnlyMaskGivesNothing) {
    p.CreateRegion(0x00123456);
    QWidget window;
    p.ApplyRegion(&window);
    EXPECT_EQ(window.mask(), QRegion(0, 0, 4, 2));

    cPicture24 all;
    all.CreateBlank(3, 3, kMask);
    all.CreateRegion(kMask);
    EXPECT_TRUE(all.HasRegion());
    QWidget other;
    // The widget starts with a mask, so the check below shows that applying an empty region
    // removes it. An empty region still counts as a region, which is why HasRegion is true here.
    other.setMask(QRegion(0, 0, 1, 1));
    all.ApplyRegion(&other);
    EXPECT_TRUE(other.mask().isEmpty());
}

TEST_F(cPicture24Region, ApplyKeepsTheObjectsRegionAndClearLeavesIt) {
    QWidget first;
    QWidget second;
    p.ApplyRegion(&first);
    EXPECT_TRUE(first.mask().isEmpty()); // no region yet: nothing happens
    p.CreateRegion(kMask);
    p.ApplyRegion(&first);
    EXPECT_TRUE(p.HasRegion());
    p.ApplyRegion(&second);
    EXPECT_EQ(first.mask(), second.mask());
    // ClearRegion acts on the widget; the object keeps its region and can apply it again.
    p.ClearRegion(&first);
    EXPECT_TRUE(first.mask().isEmpty());
    EXPECT_TRUE(p.HasRegion());
    // Pixel writes and rotations leave the region as it was.
    p.SetPixel(0, 0, kMask);
    p.Rotate();
    EXPECT_TRUE(p.HasRegion());
    p.DeleteRegion();
    EXPECT_FALSE(p.HasRegion());
    p.CreateRegion(kMask);
    p.Reset();
    EXPECT_FALSE(p.HasRegion());
    EXPECT_EQ(p.Width(), 0);
}
