/*
 * Draws boxes, lines, dots, focus frames and text into an image that keeps its content between
 * paints. Shapes are worked out pixel by pixel, and each pixel is checked against the image bounds
 * before it is written; only text goes through QPainter. Resize must come first, since without an
 * image the drawing calls do nothing. The text colour is kept from call to call and used by Text
 * alone.
 */
#include "facetSurface.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "runtime/Text.h"

namespace ui {

namespace {

// Swaps reversed edges, so a box with a negative width covers the pixels to the left of x.
PixelRect Normalised(PixelRect r) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    return r;
}

constexpr double kMetersPerInch = 0.0254;

} // namespace

void FacetSurface::Resize(int w, int h, int dpi) {
    if (w <= 0 || h <= 0) {
        // A null image has width and height 0, so Inside is false everywhere and later drawing is
        // dropped.
        image_ = QImage();
        return;
    }
    // The old picture is not carried over; the face has to be painted again after a resize.
    image_ = QImage(w, h, QImage::Format_RGB32);
    image_.fill(Qt::black);
    // Rounds to the nearest whole number: 96 dpi gives 3779.5 and becomes 3780.
    const int dotsPerMeter = static_cast<int>(dpi / kMetersPerInch + 0.5);
    image_.setDotsPerMeterX(dotsPerMeter);
    image_.setDotsPerMeterY(dotsPerMeter);
}

void FacetSurface::Put(int x, int y, ColorValue color) {
    if (Inside(x, y)) image_.setPixel(x, y, ToQColor(color).rgb());
}

void FacetSurface::Box(int x, int y, int w, int h, ColorValue color, bool frameOnly) {
    const PixelRect r = Normalised({x, y, x + w, y + h});
    if (r.left == r.right || r.top == r.bottom) return;
    for (int py = r.top; py < r.bottom; ++py) {
        const bool edgeRow = py == r.top || py == r.bottom - 1;
        for (int px = r.left; px < r.right; ++px) {
            if (!frameOnly || edgeRow || px == r.left || px == r.right - 1) Put(px, py, color);
        }
    }
}

void FacetSurface::Segment(int x1, int y1, int x2, int y2, ColorValue color) {
    // Bresenham from the start towards the end, which is left out; a line of
    // no length draws nothing.
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int err = dx - dy;
    int x = x1;
    int y = y1;
    // From (0, 0) to (4, 2) this draws (0, 0), (1, 0), (2, 1) and (3, 1). Drawn the other way the
    // line leaves out the opposite end, so swapping the points changes the picture.
    while (x != x2 || y != y2) {
        Put(x, y, color);
        const int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
    }
}

void FacetSurface::Dot(int x, int y, ColorValue color) { Put(x, y, color); }

void FacetSurface::FocusFrame(const PixelRect& rect) {
    const PixelRect r = Normalised(rect);
    if (r.left == r.right || r.top == r.bottom) return;
    for (int py = r.top; py < r.bottom; ++py) {
        const bool edgeRow = py == r.top || py == r.bottom - 1;
        for (int px = r.left; px < r.right; ++px) {
            if (!edgeRow && px != r.left && px != r.right - 1) continue;
            if ((px + py) % 2 != 0 || !Inside(px, py)) continue;
            // Flips red, green and blue but not the top byte, which is why a second pass restores
            // the pixel.
            image_.setPixel(px, py, image_.pixel(px, py) ^ 0x00FFFFFFu);
        }
    }
}

void FacetSurface::Text(const QString& caption, const PixelRect& rect, const QFont& font) {
    if (image_.isNull() || caption.isEmpty()) return;
    // The caption goes through the system's single-byte code page first.
    const QString shown = QString::fromStdU16String(rt::FromCodePage(rt::ToCodePage(caption.toStdU16String())));
    const PixelRect r = Normalised(rect);
    QPainter painter(&image_);
    painter.setFont(font);
    painter.setPen(ToQColor(textColor_));
    painter.drawText(
        QRect(r.left, r.top, r.right - r.left, r.bottom - r.top),
        Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextExpandTabs | Qt::TextShowMnemonic, shown);
}

QFontMetrics FacetSurface::Metrics(const QFont& font) const {
    // Measuring against the image applies its resolution, so widths agree with what Text draws.
    return image_.isNull() ? QFontMetrics(font) : QFontMetrics(font, &image_);
}

int FacetSurface::TextWidth(const QString& text, const QFont& font) const {
    return Metrics(font).horizontalAdvance(text);
}

int FacetSurface::TextHeight(const QFont& font) const { return Metrics(font).height(); }

} // namespace ui
