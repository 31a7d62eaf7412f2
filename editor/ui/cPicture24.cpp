/*
 * Turns images, crops, rotations and blank pictures into rows in a fresh zeroed array from
 * Allocate, then hands them to Adopt, which replaces the rows, size and stride together. Per-pixel
 * work goes through Offset, which checks the coordinates and gives the byte position. Mirroring,
 * inverting and pixel writes change the existing rows in place. Padding bytes stay zero
 * throughout, because comparison covers whole rows. A width of zero marks the empty object, and
 * the optional region is kept apart from the rows.
 */
#include "cPicture24.h"

#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "runtime/RuntimeError.h"

namespace ui {

namespace {

constexpr std::int64_t kMax32 = std::numeric_limits<std::int32_t>::max();

// Rounds half to even, as the platform's conversion to a whole number does.
std::int32_t RoundToInt32(double v) {
    // With the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    const double r = std::nearbyint(v);
    // The test is written as a negated "in range" so that NaN, which fails both comparisons,
    // raises as well. It must come before the cast, which is undefined for a value outside 32
    // bits.
    if (!(r >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) && r <= static_cast<double>(kMax32)))
        rt::Raise(rt::ErrOverflow);
    return static_cast<std::int32_t>(r);
}

} // namespace

// Rounds the pixel bytes up to a multiple of four and returns the difference, 0 to 3. For width 5
// that is 15 bytes, rounded to 16, so 1; for width 4 it is 12 bytes and no padding.
std::int16_t cPicture24::RowPadding(std::int32_t width) {
    const std::int64_t rowBytes = static_cast<std::int64_t>(width) * 3;
    return static_cast<std::int16_t>((rowBytes + 3) / 4 * 4 - rowBytes);
}

std::int32_t cPicture24::RowBytes(std::int32_t width) {
    // Summed in 64 bits so that a width whose row passes the 32-bit limit is seen here instead of
    // wrapping.
    const std::int64_t bytes = static_cast<std::int64_t>(width) * 3 + RowPadding(width);
    if (bytes > kMax32) rt::Raise(rt::ErrOverflow);
    return static_cast<std::int32_t>(bytes);
}

std::vector<std::uint8_t> cPicture24::Allocate(std::int32_t width, std::int32_t height) {
    // Both factors fit 32 bits, so the 64-bit product cannot overflow before it is tested. Callers
    // pass sizes of at least 1.
    const std::int64_t total = static_cast<std::int64_t>(RowBytes(width)) * height;
    if (total > kMax32) rt::Raise(rt::ErrOverflow);
    return std::vector<std::uint8_t>(static_cast<std::size_t>(total), 0);
}

// Takes over finished rows, which must have been laid out with RowBytes(width) bytes each. It
// leaves the region alone, so a caller whose new picture makes the region stale drops it itself.
void cPicture24::Adopt(std::vector<std::uint8_t> bits, std::int32_t width, std::int32_t height) {
    bits_ = std::move(bits);
    width_ = width;
    height_ = height;
    stride_ = RowBytes(width);
}

std::size_t cPicture24::Offset(std::int32_t x, std::int32_t y) const {
    // Without this check an x past the row end would land in the padding or in the next row, still
    // inside the array and so unnoticed.
    if (x < 0 || x >= width_ || y < 0 || y >= height_) rt::Raise(rt::ErrSubscript);
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(stride_) + static_cast<std::size_t>(x) * 3;
}

void cPicture24::Reset() {
    bits_.clear();
    width_ = 0;
    height_ = 0;
    stride_ = 0;
    region_.reset();
}

// Reads a picture that has already passed the size and depth checks; the
// object changes only once the new rows are complete.
void cPicture24::LoadImage(const QImage& image) {
    // BGR888 stores blue, green, red in that byte order, which is the order kept here, so whole
    // rows can be copied without swapping channels.
    const QImage bgr = image.convertToFormat(QImage::Format_BGR888);
    if (bgr.isNull()) rt::Raise(rt::ErrOutOfMemory);
    const std::int32_t w = bgr.width();
    const std::int32_t h = bgr.height();
    std::vector<std::uint8_t> bits = Allocate(w, h);
    const std::size_t stride = static_cast<std::size_t>(RowBytes(w));
    // Only the pixel bytes are copied, not the source's padding, whose content is not defined. The
    // zeros from Allocate stay in place, and ComparePicture relies on them.
    for (std::int32_t y = 0; y < h; ++y)
        std::memcpy(bits.data() + static_cast<std::size_t>(y) * stride, bgr.constScanLine(y),
                    static_cast<std::size_t>(w) * 3);
    Adopt(std::move(bits), w, h);
}

void cPicture24::SetPicture(const QImage& picture) {
    // Emptying comes first, so a refused picture leaves an empty object and not the previous one.
    Reset();
    if (picture.isNull() || picture.width() < 1 || picture.height() < 1 || picture.depth() < 24) return;
    LoadImage(picture);
}

QImage cPicture24::Picture() const {
    if (width_ == 0) return {};
    // The rows already have the image's own layout; copy() makes the image own them.
    return QImage(bits_.data(), width_, height_, stride_, QImage::Format_BGR888).copy();
}

bool cPicture24::Resize(std::int32_t newWidth, std::int32_t newHeight) {
    if (width_ == 0 || newWidth < 1 || newHeight < 1) return false;
    Allocate(newWidth, newHeight); // refuses an overflowing size before any work
    // FastTransformation picks existing pixels without blending, so stretching brings in no new
    // colours, and a mask colour still matches exactly afterwards.
    const QImage stretched = Picture().scaled(newWidth, newHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (stretched.isNull()) rt::Raise(rt::ErrOutOfMemory);
    // Until this call the old rows are untouched, so a failure while scaling leaves the picture
    // and its region as they were.
    LoadImage(stretched);
    region_.reset();
    return true;
}

bool cPicture24::Crop(std::int32_t left, std::int32_t top, std::int32_t newWidth, std::int32_t newHeight) {
    if (width_ == 0 || newWidth < 1 || newHeight < 1) return false;
    std::vector<std::uint8_t> cropped = Allocate(newWidth, newHeight);
    const std::size_t newStride = static_cast<std::size_t>(RowBytes(newWidth));
    // The source columns and rows that the block covers; 64-bit, so a corner
    // far outside the picture cannot overflow.
    const std::int64_t x0 = std::max<std::int64_t>(left, 0);
    // With a picture 10 wide, left -2 and newWidth 5, x0 is 0 and x1 is 3: three source pixels are
    // copied, and they start at target column 2, byte 6 of the row.
    const std::int64_t x1 = std::min<std::int64_t>(static_cast<std::int64_t>(left) + newWidth, width_);
    const std::int64_t y0 = std::max<std::int64_t>(top, 0);
    const std::int64_t y1 = std::min<std::int64_t>(static_cast<std::int64_t>(top) + newHeight, height_);
    // The x0 < x1 test covers a block lying wholly beside the picture. Without it the negative
    // width would turn into a huge byte count for memcpy.
    for (std::int64_t y = y0; y < y1 && x0 < x1; ++y) {
        const std::size_t from = static_cast<std::size_t>(y * stride_ + x0 * 3);
        const std::size_t to =
            static_cast<std::size_t>((y - top) * static_cast<std::int64_t>(newStride) + (x0 - left) * 3);
        std::memcpy(cropped.data() + to, bits_.data() + from, static_cast<std::size_t>((x1 - x0) * 3));
    }
    Adopt(std::move(cropped), newWidth, newHeight);
    region_.reset();
    return true;
}

void cPicture24::FitInto(std::int32_t boxWidth, std::int32_t boxHeight, bool enlarge) {
    if (width_ == 0) return;
    // An exact match is left alone, which also keeps the region that Resize would drop.
    if (boxWidth == width_ && boxHeight == height_) return;
    // A box without area has no ratio to fit.
    if (boxWidth < 1 || boxHeight < 1) rt::Raise(rt::ErrInvalidCall);
    const float ratio = static_cast<float>(static_cast<double>(width_) / height_);
    const float boxRatio = static_cast<float>(static_cast<double>(boxWidth) / boxHeight);
    std::int32_t newWidth = 0;
    std::int32_t newHeight = 0;
    // A box relatively narrower than the picture is limited by its width, otherwise by its height.
    // A 200 x 100 picture in a 50 x 50 box has ratio 2 against 1, so the width becomes 50 and the
    // height 50 / 2 = 25.
    if (boxRatio <= ratio) {
        newWidth = boxWidth;
        newHeight = RoundToInt32(static_cast<double>(boxWidth) / static_cast<double>(ratio));
    } else {
        newHeight = boxHeight;
        newWidth = RoundToInt32(static_cast<double>(ratio) * static_cast<double>(boxHeight));
    }
    // A very thin picture still keeps a line of one pixel.
    newWidth = std::max(newWidth, 1);
    // A 1000 x 1 picture in a 100 x 100 box gives a height of 0.1, rounded to 0, which Resize
    // would refuse.
    newHeight = std::max(newHeight, 1);
    if ((newWidth <= width_ && newHeight <= height_) || enlarge) Resize(newWidth, newHeight);
}

void cPicture24::Rotate() {
    if (width_ == 0) return;
    const std::int32_t oldWidth = width_;
    const std::int32_t oldHeight = height_;
    std::vector<std::uint8_t> rotated = Allocate(oldHeight, oldWidth);
    const std::size_t newStride = static_cast<std::size_t>(RowBytes(oldHeight));
    for (std::int32_t j = 0; j < oldWidth; ++j) {
        for (std::int32_t i = 0; i < oldHeight; ++i) {
            // New row j is old column j read from the bottom up. In a 3 x 2 picture the new
            // top-left pixel comes from old (0, 1), the bottom-left one.
            const std::uint8_t* from = bits_.data() + Offset(j, oldHeight - 1 - i);
            std::memcpy(rotated.data() + static_cast<std::size_t>(j) * newStride + static_cast<std::size_t>(i) * 3,
                        from, 3);
        }
    }
    Adopt(std::move(rotated), oldHeight, oldWidth);
}

void cPicture24::FlipX() {
    if (width_ == 0) return;
    // The mirror reads from a copy, because by the second half of a row the source pixels have
    // already been overwritten.
    const std::vector<std::uint8_t> old = bits_;
    for (std::int32_t y = 0; y < height_; ++y)
        for (std::int32_t x = 0; x < width_; ++x)
            std::memcpy(bits_.data() + Offset(x, y), old.data() + Offset(width_ - 1 - x, y), 3);
}

void cPicture24::FlipY() {
    if (width_ == 0) return;
    const std::vector<std::uint8_t> old = bits_;
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 3;
    // Whole rows change places here, so one copy per row is enough and the zero padding needs no
    // attention.
    for (std::int32_t y = 0; y < height_; ++y)
        std::memcpy(bits_.data() + Offset(0, y), old.data() + Offset(0, height_ - 1 - y), rowBytes);
}

void cPicture24::Invert(bool red, bool green, bool blue) {
    if ((!red && !green && !blue) || width_ == 0) return;
    for (std::int32_t y = 0; y < height_; ++y) {
        for (std::int32_t x = 0; x < width_; ++x) {
            std::uint8_t* p = bits_.data() + Offset(x, y);
            // Red is the third stored byte and blue the first. Each chosen channel v becomes 255 -
            // v, so a second call with the same flags restores the picture.
            if (red) p[2] = static_cast<std::uint8_t>(255 - p[2]);
            if (green) p[1] = static_cast<std::uint8_t>(255 - p[1]);
            if (blue) p[0] = static_cast<std::uint8_t>(255 - p[0]);
        }
    }
}

void cPicture24::SetBits(std::span<const std::uint8_t> bits) {
    // An empty object has no bytes, so it accepts only an empty span.
    if (bits.size() != bits_.size()) rt::Raise(rt::ErrInvalidCall);
    std::vector<std::uint8_t> copy(bits.begin(), bits.end());
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 3;
    // Clearing the padding keeps two pictures with equal pixels equal in ComparePicture, whatever
    // the caller had in those bytes. At width 5 this clears byte 15 of each 16-byte row.
    for (std::int32_t y = 0; y < height_; ++y)
        std::fill_n(copy.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * stride_ + rowBytes),
                    stride_ - static_cast<std::int32_t>(rowBytes), std::uint8_t{0});
    bits_ = std::move(copy);
}

void cPicture24::SetPixel(std::int32_t x, std::int32_t y, std::int32_t value) {
    std::uint8_t* p = bits_.data() + Offset(x, y);
    // The unsigned copy makes the shifts plain bit moves; the top byte of the value is ignored.
    // 0x00102030 is stored as 0x30, 0x20, 0x10.
    const auto v = static_cast<std::uint32_t>(value);
    p[0] = static_cast<std::uint8_t>(v & 0xFF);
    p[1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
    p[2] = static_cast<std::uint8_t>((v >> 16) & 0xFF);
}

std::int32_t cPicture24::Pixel(std::int32_t x, std::int32_t y) const {
    const std::uint8_t* p = bits_.data() + Offset(x, y);
    // The top byte of the result is always zero, so a mask colour with any of those bits set
    // matches no pixel in CreateRegion.
    return p[0] | (p[1] << 8) | (p[2] << 16);
}

void cPicture24::SetPixelB(std::int32_t x, std::int32_t y, std::span<const std::uint8_t> bytes) {
    // Both checks come before the write, so a bad position or a short span leaves the pixel
    // unchanged.
    const std::size_t at = Offset(x, y);
    if (bytes.size() < 3) rt::Raise(rt::ErrSubscript);
    std::copy_n(bytes.begin(), 3, bits_.begin() + static_cast<std::ptrdiff_t>(at));
}

std::array<std::uint8_t, 3> cPicture24::PixelB(std::int32_t x, std::int32_t y) const {
    const std::uint8_t* p = bits_.data() + Offset(x, y);
    return {p[0], p[1], p[2]};
}

void cPicture24::CreateRegion(std::int32_t maskColor) {
    DeleteRegion();
    if (width_ == 0) return;
    // Starts from the full rectangle. Exclusive-or then works as subtraction, because the runs lie
    // inside it and never overlap.
    QRegion region(0, 0, width_, height_);
    // Each run of mask-coloured pixels in a row is taken out as one rectangle.
    for (std::int32_t y = 0; y < height_; ++y) {
        std::int32_t start = -1;
        for (std::int32_t x = 0; x < width_; ++x) {
            if (Pixel(x, y) == maskColor) {
                if (start == -1) start = x;
                // A run that reaches the right edge has no following pixel to close it, so it is
                // closed here. In a row 6 wide with mask pixels at 2, 3 and 5, the first run ends
                // at x = 4 as two pixels, the second here as one.
                if (x == width_ - 1) region ^= QRect(start, y, x + 1 - start, 1);
            } else if (start > -1) {
                region ^= QRect(start, y, x - start, 1);
                start = -1;
            }
        }
    }
    region_ = std::move(region);
}

void cPicture24::CreateBlank(std::int32_t newWidth, std::int32_t newHeight) {
    if (newWidth < 1 || newHeight < 1) return;
    // Allocated before anything is dropped, so an overflowing size leaves the old picture and
    // region intact.
    std::vector<std::uint8_t> bits = Allocate(newWidth, newHeight);
    region_.reset();
    Adopt(std::move(bits), newWidth, newHeight);
}

void cPicture24::CreateBlank(std::int32_t newWidth, std::int32_t newHeight, std::int32_t fill) {
    const auto v = static_cast<std::uint32_t>(fill);
    const std::array<std::uint8_t, 3> bytes{static_cast<std::uint8_t>(v & 0xFF),
                                            static_cast<std::uint8_t>((v >> 8) & 0xFF),
                                            static_cast<std::uint8_t>((v >> 16) & 0xFF)};
    CreateBlank(newWidth, newHeight, std::span<const std::uint8_t>(bytes));
}

void cPicture24::CreateBlank(std::int32_t newWidth, std::int32_t newHeight, std::span<const std::uint8_t> fill) {
    if (newWidth < 1 || newHeight < 1) return;
    // Checked before the blank picture is made, so a short fill keeps the old picture. A size
    // below 1 has already returned without looking at the fill.
    if (fill.size() < 3) rt::Raise(rt::ErrSubscript);
    const std::array<std::uint8_t, 3> pixel{fill[0], fill[1], fill[2]};
    CreateBlank(newWidth, newHeight);
    for (std::int32_t y = 0; y < height_; ++y)
        for (std::int32_t x = 0; x < width_; ++x) std::copy_n(pixel.begin(), 3, bits_.begin() + Offset(x, y));
}

void cPicture24::ApplyRegion(QWidget* window) const {
    // Without a region the window is not looked at, so a null window raises only when there is
    // something to apply.
    if (!region_) return;
    if (!window) rt::Raise(rt::ErrObjectNotSet);
    window->setMask(*region_);
}

void cPicture24::ClearRegion(QWidget* window) const {
    if (!window) rt::Raise(rt::ErrObjectNotSet);
    window->clearMask();
}

bool cPicture24::ComparePicture(const cPicture24& other) const {
    return width_ == other.width_ && height_ == other.height_ && bits_ == other.bits_;
}

bool cPicture24::ComparePicture(const QImage& other) const {
    cPicture24 loaded;
    // The image passes the same checks as any loaded one, so a null image or one below 24 bits
    // loads as empty and equals only an empty object.
    loaded.SetPicture(other);
    return ComparePicture(loaded);
}

bool cPicture24::ComparePicture(const QVariant& other) const {
    // The stored type must match one of these exactly; no conversion is tried. A null pointer
    // compares as false, even against an empty object.
    const QMetaType type = other.metaType();
    if (type == QMetaType::fromType<QImage>()) return ComparePicture(other.value<QImage>());
    if (type == QMetaType::fromType<QPixmap>()) return ComparePicture(other.value<QPixmap>().toImage());
    if (type == QMetaType::fromType<cPicture24>()) return ComparePicture(other.value<cPicture24>());
    if (type == QMetaType::fromType<const cPicture24*>()) {
        const auto* p = other.value<const cPicture24*>();
        return p && ComparePicture(*p);
    }
    if (type == QMetaType::fromType<cPicture24*>()) {
        const auto* p = other.value<cPicture24*>();
        return p && ComparePicture(*p);
    }
    return false;
}

} // namespace ui
