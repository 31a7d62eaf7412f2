#pragma once
// The pictograms every picture is built from, drawn as vectors into a square
// box so one design serves the 16 and 32 pixel sizes.
#include <QColor>
#include <QPainter>
#include <QRectF>

namespace icongen {

enum class Glyph {
    Bulb,
    Shutter,
    Flash,
    ArrowsH,
    ArrowsV,
    ArrowsCross,
    Drop,
    Dot,
    Saturation,
    Thermometer,
    ColorWheel,
    ColorMix,
    GoboWheel,
    RotGobo,
    EffectWheel,
    BladeTop,
    BladeRight,
    BladeBottom,
    BladeLeft,
    BladeAll,
    BeamShape,
    Prism,
    Lens,
    Iris,
    Frost,
    Zoom,
    Contrast,
    Sun,
    Star,
    Folder,
    File,
    Play,
    Mixer,
    Gauge,
    User,
    Macro,
    Fan,
    Gear,
};

struct GlyphStyle {
    QColor ink;        // outlines and solid parts
    QColor paper;      // light fills
    QColor tint;       // the glyph's own colour (a swatch, a lamp)
    double stroke = 1; // line width in pixels
};

void DrawGlyph(QPainter& p, Glyph glyph, const QRectF& box, const GlyphStyle& style);

// Shared by the other pictures.
QColor Darker(const QColor& c, int percent = 160);

} // namespace icongen
