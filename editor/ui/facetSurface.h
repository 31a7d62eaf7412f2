#pragma once
// The facet button's persistent drawing surface: a backing image that the
// window shows whenever it repaints, with the window system's drawing rules,
// pixel for pixel. Rectangles exclude their right and bottom edges and are
// normalised; lines leave out their end point and keep their direction;
// everything outside the image is clipped.
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QString>

#include "SystemColors.h"

namespace ui {

struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class FacetSurface {
public:
    // A new surface of w by h pixels whose text is laid out at dpi.
    void Resize(int w, int h, int dpi);
    const QImage& Image() const { return image_; }

    // Fills (frameOnly false) or outlines the rectangle (x, y, x + w, y + h).
    void Box(int x, int y, int w, int h, ColorValue color, bool frameOnly);
    // From (x1, y1) towards (x2, y2), the end point not drawn.
    void Segment(int x1, int y1, int x2, int y2, ColorValue color);
    void Dot(int x, int y, ColorValue color);
    // The dotted focus rectangle: every other pixel of the border, starting
    // where x + y is even, inverted; drawing it twice takes it away.
    void FocusFrame(const PixelRect& r);

    void SetTextColor(ColorValue color) { textColor_ = color; }
    ColorValue TextColor() const { return textColor_; }
    // The caption centred on one line in r, transparently, in the text colour;
    // "&" marks an access key, "&&" shows one "&".
    void Text(const QString& caption, const PixelRect& r, const QFont& font);
    // The width and height of a text in font as this surface lays it out.
    int TextWidth(const QString& text, const QFont& font) const;
    int TextHeight(const QFont& font) const;

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < image_.width() && y < image_.height(); }
    void Put(int x, int y, ColorValue color);
    QFontMetrics Metrics(const QFont& font) const;

    QImage image_;
    ColorValue textColor_ = 0;
};

} // namespace ui
