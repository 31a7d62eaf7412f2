#pragma once
// One picture held as a 24-bit top-down bitmap in a byte array: blue, green,
// red per pixel, each row padded with zero bytes to a multiple of four. Its
// operations (resize, crop, fit, rotate, mirror, invert), per-pixel access, a
// window-shaping region made from a mask colour, and a comparison.
//
// Pixel values are 0x00RRGGBB: the lowest byte is the first stored byte
// (blue). That is the reverse of the kit's colour values; nothing converts.
#include <QImage>
#include <QRegion>
#include <QVariant>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class QWidget;

namespace ui {

class cPicture24 {
public:
    // Empties the object, then loads the picture when it has a positive size
    // and at least 24 bits per pixel; otherwise the object stays empty.
    void SetPicture(const QImage& picture);
    // A null image when empty; else a new 24-bit image of the pixels.
    QImage Picture() const;

    // Stretch to the new size; false (nothing changed) when empty or when a
    // size is below 1. The region is dropped.
    bool Resize(std::int32_t newWidth, std::int32_t newHeight);
    // The block of the given size whose top-left corner is (left, top); the
    // part outside the picture comes out black. False (nothing changed) when
    // empty or when a size is below 1. The region is dropped.
    bool Crop(std::int32_t left, std::int32_t top, std::int32_t newWidth, std::int32_t newHeight);
    // The largest size of the same aspect ratio that fits the box (at least
    // one pixel each way); grows only when enlarge is set. A box below 1 pixel
    // raises error 5.
    void FitInto(std::int32_t boxWidth, std::int32_t boxHeight, bool enlarge);
    // 90 degrees clockwise: width and height swap.
    void Rotate();
    void FlipX();
    void FlipY();
    void Invert(bool red, bool green, bool blue);

    // The raw rows, Stride() bytes each, top row first. A write must hold
    // exactly Stride() x Height() bytes (error 5 otherwise); its padding
    // bytes are stored as zero.
    void SetBits(std::span<const std::uint8_t> bits);
    std::vector<std::uint8_t> Bits() const { return bits_; }
    std::int32_t Stride() const { return stride_; }

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }

    // Out-of-range coordinates raise error 9 and change nothing.
    void SetPixel(std::int32_t x, std::int32_t y, std::int32_t value);
    std::int32_t Pixel(std::int32_t x, std::int32_t y) const;
    // Elements 0, 1, 2 are blue, green, red; fewer than three raise error 9.
    void SetPixelB(std::int32_t x, std::int32_t y, std::span<const std::uint8_t> bytes);
    std::array<std::uint8_t, 3> PixelB(std::int32_t x, std::int32_t y) const;

    // The region of every pixel whose value differs from the mask colour.
    void CreateRegion(std::int32_t maskColor);
    // A black picture of that size, or filled with the colour; nothing happens
    // when a size is below 1. A fill array of fewer than three bytes raises 9.
    void CreateBlank(std::int32_t newWidth, std::int32_t newHeight);
    void CreateBlank(std::int32_t newWidth, std::int32_t newHeight, std::int32_t fill);
    void CreateBlank(std::int32_t newWidth, std::int32_t newHeight, std::span<const std::uint8_t> fill);

    bool HasRegion() const { return region_.has_value(); }
    // Gives the window a copy of the region as its outline; nothing without one.
    void ApplyRegion(QWidget* window) const;
    // Takes the window's outline away; the object's region stays.
    void ClearRegion(QWidget* window) const;
    void DeleteRegion() { region_.reset(); }

    // Same size and byte for byte the same rows, padding included.
    bool ComparePicture(const cPicture24& other) const;
    bool ComparePicture(const QImage& other) const;
    // An image, a pixmap or a cPicture24 (by value or pointer); anything else is false.
    bool ComparePicture(const QVariant& other) const;

    std::int16_t Padding() const { return RowPadding(width_); }
    void Reset();

private:
    static std::int16_t RowPadding(std::int32_t width);
    // Bytes per row of a width; error 6 when it needs more than 32 bits.
    static std::int32_t RowBytes(std::int32_t width);
    // A zeroed array for the size; error 6 when it needs more than 32 bits.
    static std::vector<std::uint8_t> Allocate(std::int32_t width, std::int32_t height);
    void Adopt(std::vector<std::uint8_t> bits, std::int32_t width, std::int32_t height);
    void LoadImage(const QImage& image);
    std::size_t Offset(std::int32_t x, std::int32_t y) const;

    std::vector<std::uint8_t> bits_;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t stride_ = 0;
    std::optional<QRegion> region_;
};

} // namespace ui
