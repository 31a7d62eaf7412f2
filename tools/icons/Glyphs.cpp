/*
 * Draws small pictograms with QPainter from coordinates given as fractions of a target box.
 * DrawGlyph wraps the box in a Frame, saves the painter and runs one case of its switch; the
 * helpers before it turn fractions into painter coordinates and draw the shapes that several cases
 * share. Pen, brush, clip and transform are state of the painter, so a case sets what it needs
 * before each shape, and later shapes cover earlier ones. The closing restore gives the caller its
 * painter back as it was.
 */
#include "Glyphs.h"

#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <numbers>

namespace icongen {
namespace {

constexpr double kPi = std::numbers::pi;

// Normalised coordinates: (0, 0) is the box's top left, (1, 1) its bottom right.
class Frame {
public:
    // Keeps a copy of the box, so the rectangle passed in need not outlive the frame.
    Frame(const QRectF& box) : box_(box) {}
    QPointF P(double x, double y) const { return {box_.left() + x * box_.width(), box_.top() + y * box_.height()}; }
    // Lengths scale with the width alone, which keeps circles round, while P scales each axis by
    // itself. The two agree only in a square box: in one of 20 x 10, Circle(0.5, 0.5, 0.42) starts
    // at y 0.8 and is 16.8 high, so it runs out at the bottom.
    double L(double v) const { return v * box_.width(); }
    QRectF R(double x, double y, double w, double h) const { return {P(x, y), QSizeF(L(w), L(h))}; }
    QRectF Circle(double cx, double cy, double r) const { return R(cx - r, cy - r, 2 * r, 2 * r); }
    // The sine is subtracted because y grows downwards on the painter. Angles therefore run
    // counter-clockwise from the right, and Polar(0.5, 0.5, 0.3, kPi / 2) is the point (0.5, 0.2),
    // straight above the centre.
    QPointF Polar(double cx, double cy, double r, double angle) const {
        return P(cx + r * std::cos(angle), cy - r * std::sin(angle));
    }

private:
    QRectF box_;
};

// The factor thickens or thins the style's stroke for one shape. Round caps reach half the pen's
// width past the ends of a line, which matters where lines end close to the box edge.
QPen InkPen(const GlyphStyle& s, double factor = 1.0) {
    QPen pen(s.ink, s.stroke * factor);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// Draws a filled triangle whose two back corners lie at distance size from the tip, 49.5 degrees
// to either side of the reverse direction. It leaves the painter without a pen and with c as its
// brush, so a caller that draws on has to set its own pen again.
void ArrowHead(QPainter& p, const Frame& f, double tipX, double tipY, double angle, double size, const QColor& c) {
    // angle: direction the arrow points to, counter-clockwise from +x.
    const double spread = 0.55 * kPi;
    QPolygonF head;
    head << f.P(tipX, tipY) << f.Polar(tipX, tipY, size, angle + kPi - spread / 2)
         << f.Polar(tipX, tipY, size, angle + kPi + spread / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(head);
}

void DoubleArrow(QPainter& p, const Frame& f, const GlyphStyle& s, double x1, double y1, double x2, double y2) {
    // The y difference is negated to get an angle as Polar counts it, counter-clockwise with y
    // upwards.
    const double angle = std::atan2(-(y2 - y1), x2 - x1);
    const double head = 0.3;
    // The shaft stops short of both tips, or its thick round caps would stick out past the points.
    // With a head of 0.3 the inset is 0.18, just inside the head's back edge at about 0.195.
    const double inset = head * 0.6;
    const double dx = std::cos(angle) * inset, dy = -std::sin(angle) * inset;
    p.setPen(InkPen(s, s.stroke > 1 ? 2.0 : 1.6));
    // For the horizontal arrow from 0.04 to 0.96 the shaft runs from 0.22 to 0.78. It has to come
    // before the heads, since ArrowHead switches the pen off.
    p.drawLine(f.P(x1 + dx, y1 + dy), f.P(x2 - dx, y2 - dy));
    ArrowHead(p, f, x2, y2, angle, head, s.ink);
    ArrowHead(p, f, x1, y1, angle + kPi, head, s.ink);
}

// Goes round the centre in 2 * points equal steps, taking the outer radius on even steps and the
// inner one on odd steps. Five points give ten corners 36 degrees apart; a start of kPi / 2 sets
// the first tip straight up.
QPolygonF StarPolygon(const Frame& f, double cx, double cy, double outer, double inner, int points, double start) {
    QPolygonF star;
    for (int i = 0; i < 2 * points; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        star << f.Polar(cx, cy, r, start + i * kPi / points);
    }
    return star;
}

// A framing blade cuts into the round beam; side 0 top, 1 right, 2 bottom,
// 3 left; depth is how far its edge reaches in, tilt skews that edge.
void Blade(QPainter& p, const Frame& f, const GlyphStyle& s, int side, double depth, double tilt) {
    QPolygonF blade;
    // a and b keep the blade a little inside the box. The inner edge lies at d on average, and
    // tilt moves its two ends in opposite directions: side 0 with depth 0.3 and tilt 0.1 has d =
    // 0.38, and its edge runs from (0.98, 0.28) to (0.02, 0.48).
    const double a = 0.02, b = 0.98, d = 0.08 + depth;
    switch (side) {
        case 0:
            blade << f.P(a, a) << f.P(b, a) << f.P(b, d - tilt) << f.P(a, d + tilt);
            break;
        case 1:
            blade << f.P(b, a) << f.P(b, b) << f.P(1 - d - tilt, b) << f.P(1 - d + tilt, a);
            break;
        case 2:
            blade << f.P(a, b) << f.P(b, b) << f.P(b, 1 - d + tilt) << f.P(a, 1 - d - tilt);
            break;
        // Side 3, and any other number as well, is drawn as the left blade.
        default:
            blade << f.P(a, a) << f.P(a, b) << f.P(d + tilt, b) << f.P(d - tilt, a);
            break;
    }
    // The darker outline keeps neighbouring blades apart where they overlap, as their fill is the
    // same ink.
    p.setPen(QPen(Darker(s.ink, 130), s.stroke * 0.8));
    p.setBrush(s.ink);
    p.drawPolygon(blade);
}

// The lit disc behind the blades. It has to be drawn first so that they can cover part of it.
void BeamDisc(QPainter& p, const Frame& f, const GlyphStyle& s) {
    p.setPen(InkPen(s));
    p.setBrush(QColor(255, 246, 190));
    p.drawEllipse(f.Circle(0.5, 0.5, 0.42));
}

void DrawGear(QPainter& p, const Frame& f, const GlyphStyle& s, double cx, double cy, double r) {
    const int teeth = 8;
    QPainterPath gear;
    QPolygonF outline;
    // Each tooth adds four corners: root, tip, tip, root. The roots lie at 0.74 of the radius and
    // the tips at the full radius.
    for (int i = 0; i < teeth; ++i) {
        const double a = i * 2 * kPi / teeth;
        const double w = kPi / teeth * 0.55;
        outline << f.Polar(cx, cy, r * 0.74, a - 2 * w) << f.Polar(cx, cy, r, a - w) << f.Polar(cx, cy, r, a + w)
                << f.Polar(cx, cy, r * 0.74, a + 2 * w);
    }
    gear.addPolygon(outline);
    // addPolygon leaves its outline open; without closing it the pen would miss the stretch
    // between the last corner and the first.
    gear.closeSubpath();
    gear.addEllipse(f.Circle(cx, cy, r * 0.3));
    // The small circle lies inside the outline, so the odd-even rule leaves it unfilled and the
    // background shows through the hub.
    gear.setFillRule(Qt::OddEvenFill);
    p.setPen(QPen(Darker(s.ink, 130), s.stroke * 0.8));
    p.setBrush(s.ink);
    p.drawPath(gear);
}

} // namespace

// The percentage works as in QColor: 130 divides the brightness by 1.3, 100 changes nothing, and
// less than 100 would make the colour lighter.
QColor Darker(const QColor& c, int percent) { return c.darker(percent); }

// The switch has no default, so a value without a case draws nothing and leaves the painter
// unchanged.
void DrawGlyph(QPainter& p, Glyph glyph, const QRectF& box, const GlyphStyle& s) {
    const Frame f(box);
    // Has its counterpart after the switch. A case must end with break and not return, or the
    // painter would keep its pen, clip and rotation and an unmatched save.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    switch (glyph) {
        case Glyph::Bulb: {
            p.setPen(InkPen(s));
            // The bright centre sits left of and above the middle of the bulb. The colour reaches
            // the tint at 0.34 of the box width and stays there further out.
            QRadialGradient glow(f.P(0.45, 0.32), f.L(0.34));
            glow.setColorAt(0, QColor(255, 255, 220));
            glow.setColorAt(1, s.tint);
            p.setBrush(glow);
            QPainterPath bulb;
            bulb.moveTo(f.P(0.36, 0.66));
            bulb.cubicTo(f.P(0.34, 0.55), f.P(0.18, 0.5), f.P(0.18, 0.34));
            bulb.cubicTo(f.P(0.18, 0.16), f.P(0.33, 0.05), f.P(0.5, 0.05));
            bulb.cubicTo(f.P(0.67, 0.05), f.P(0.82, 0.16), f.P(0.82, 0.34));
            bulb.cubicTo(f.P(0.82, 0.5), f.P(0.66, 0.55), f.P(0.64, 0.66));
            // Closes the bulb with a straight line from (0.64, 0.66) back to (0.36, 0.66), above
            // the socket.
            bulb.closeSubpath();
            p.drawPath(bulb);
            p.setBrush(s.ink);
            p.drawRect(f.R(0.36, 0.72, 0.28, 0.1));
            p.drawRect(f.R(0.4, 0.86, 0.2, 0.06));
            break;
        }
        case Glyph::Shutter: {
            const QRectF lens = f.Circle(0.5, 0.5, 0.42);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 250, 210));
            p.drawEllipse(lens);
            QPainterPath clip;
            clip.addEllipse(lens);
            // The clip trims the two full-width bars to the round lens. In a square box they leave
            // a slit from 0.38 to 0.62.
            p.setClipPath(clip);
            p.setBrush(s.ink);
            p.drawRect(f.R(0, 0, 1, 0.38));
            p.drawRect(f.R(0, 0.62, 1, 0.38));
            // The clip has to go before the ring is drawn, or the outer half of its stroke would
            // be cut off. The ring comes last to cover the ends of the bars.
            p.setClipping(false);
            p.setPen(InkPen(s, 1.3));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(lens);
            break;
        }
        case Glyph::Flash: {
            QPolygonF bolt;
            bolt << f.P(0.6, 0.03) << f.P(0.2, 0.56) << f.P(0.46, 0.56) << f.P(0.36, 0.97) << f.P(0.8, 0.4)
                 << f.P(0.54, 0.4) << f.P(0.68, 0.03);
            p.setPen(InkPen(s));
            p.setBrush(s.tint);
            p.drawPolygon(bolt);
            break;
        }
        case Glyph::ArrowsH:
            DoubleArrow(p, f, s, 0.04, 0.5, 0.96, 0.5);
            break;
        case Glyph::ArrowsV:
            DoubleArrow(p, f, s, 0.5, 0.04, 0.5, 0.96);
            break;
        case Glyph::ArrowsCross:
            // Two double arrows that share the centre; the vertical one is drawn over the
            // horizontal one.
            DoubleArrow(p, f, s, 0.04, 0.5, 0.96, 0.5);
            DoubleArrow(p, f, s, 0.5, 0.04, 0.5, 0.96);
            break;
        case Glyph::Drop: {
            QPainterPath drop;
            drop.moveTo(f.P(0.5, 0.04));
            drop.cubicTo(f.P(0.62, 0.26), f.P(0.84, 0.42), f.P(0.84, 0.62));
            drop.cubicTo(f.P(0.84, 0.82), f.P(0.68, 0.96), f.P(0.5, 0.96));
            drop.cubicTo(f.P(0.32, 0.96), f.P(0.16, 0.82), f.P(0.16, 0.62));
            drop.cubicTo(f.P(0.16, 0.42), f.P(0.38, 0.26), f.P(0.5, 0.04));
            // The outline is a darker shade of the tint and not the ink, so it follows the colour
            // of the drop.
            p.setPen(QPen(Darker(s.tint, 190), s.stroke));
            p.setBrush(s.tint);
            p.drawPath(drop);
            p.setPen(Qt::NoPen);
            // An alpha of 170 out of 255 lets about a third of the tint show through the
            // highlight.
            p.setBrush(QColor(255, 255, 255, 170));
            p.drawEllipse(f.Circle(0.37, 0.62, 0.08));
            break;
        }
        case Glyph::Dot: {
            QRadialGradient light(f.P(0.38, 0.36), f.L(0.5));
            light.setColorAt(0, s.tint.lighter(150));
            // The full tint is reached at half the gradient's radius, 0.25 of the box width, and
            // the second stop keeps it flat from there to the rim.
            light.setColorAt(0.5, s.tint);
            light.setColorAt(1, s.tint);
            p.setPen(QPen(Darker(s.tint, 190), s.stroke));
            p.setBrush(light);
            p.drawEllipse(f.Circle(0.5, 0.5, 0.42));
            break;
        }
        case Glyph::Saturation: {
            // Runs from grey at the left to full red at the right, over nearly the whole disc,
            // which spans 0.08 to 0.92.
            QLinearGradient grad(f.P(0.1, 0.5), f.P(0.9, 0.5));
            grad.setColorAt(0, QColor(170, 170, 170));
            grad.setColorAt(1, QColor(235, 20, 60));
            p.setPen(InkPen(s));
            p.setBrush(grad);
            p.drawEllipse(f.Circle(0.5, 0.5, 0.42));
            break;
        }
        case Glyph::Thermometer: {
            QLinearGradient grad(f.P(0.5, 0.05), f.P(0.5, 0.9));
            grad.setColorAt(0, QColor(170, 205, 255));
            grad.setColorAt(1, QColor(255, 140, 30));
            QPainterPath tube;
            tube.addRoundedRect(f.R(0.38, 0.04, 0.24, 0.66), f.L(0.12), f.L(0.12));
            tube.addEllipse(f.Circle(0.5, 0.77, 0.19));
            // Merges tube and bulb into one outline. They overlap between 0.58 and 0.70; left as
            // two shapes, the path's odd-even fill would leave a gap there and the pen would draw
            // lines across it.
            tube = tube.simplified();
            p.setPen(InkPen(s));
            p.setBrush(grad);
            p.drawPath(tube);
            p.setPen(InkPen(s, 0.8));
            // The marks start at 0.7, clear of the tube, whose right side is at 0.62.
            for (double y : {0.2, 0.36, 0.52}) p.drawLine(f.P(0.7, y), f.P(0.86, y));
            break;
        }
        case Glyph::ColorWheel: {
            static const QColor segments[] = {QColor(230, 30, 40), QColor(255, 200, 0), QColor(40, 180, 60),
                                              QColor(0, 190, 220), QColor(30, 70, 220), QColor(200, 40, 200)};
            const QRectF disc = f.Circle(0.5, 0.5, 0.45);
            p.setPen(Qt::NoPen);
            for (int i = 0; i < 6; ++i) {
                p.setBrush(segments[i]);
                // drawPie counts in sixteenths of a degree, counter-clockwise from the right. The
                // first sector starts at 90 degrees, the top, and the second at 150 * 16 = 2400;
                // six sectors of 60 degrees fill the disc.
                p.drawPie(disc, (90 + i * 60) * 16, 60 * 16);
            }
            p.setPen(InkPen(s));
            // Without this the rim would be filled with the last sector's colour and hide the
            // wheel.
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(disc);
            p.setBrush(s.ink);
            p.drawEllipse(f.Circle(0.5, 0.5, 0.1));
            break;
        }
        case Glyph::ColorMix: {
            // An alpha of 200 lets the discs mix where they overlap. Centres 0.38 apart with a
            // radius of 0.28 do overlap, and the later disc dominates in the shared area.
            const QColor rgb[] = {QColor(255, 40, 40, 200), QColor(40, 200, 40, 200), QColor(50, 90, 255, 200)};
            const QPointF at[] = {{0.5, 0.31}, {0.31, 0.65}, {0.69, 0.65}};
            for (int i = 0; i < 3; ++i) {
                p.setPen(QPen(Darker(rgb[i], 170), s.stroke * 0.8));
                p.setBrush(rgb[i]);
                p.drawEllipse(f.Circle(at[i].x(), at[i].y(), 0.28));
            }
            break;
        }
        case Glyph::GoboWheel: {
            p.setPen(InkPen(s));
            p.setBrush(s.ink);
            p.drawEllipse(f.Circle(0.5, 0.5, 0.46));
            p.setPen(Qt::NoPen);
            // The holes are not cut out but painted in the paper colour, so they look open only on
            // a background of that colour.
            p.setBrush(s.paper);
            for (int i = 0; i < 6; ++i) {
                const QPointF c = f.Polar(0.5, 0.5, 0.3, kPi / 2 + i * kPi / 3);
                // The centre from Polar is already in painter coordinates, while Circle expects
                // fractions, hence the direct call with scaled radii.
                p.drawEllipse(c, f.L(0.1), f.L(0.1));
            }
            p.setBrush(s.paper);
            p.drawEllipse(f.Circle(0.5, 0.5, 0.06));
            break;
        }
        case Glyph::RotGobo: {
            p.setPen(InkPen(s));
            p.setBrush(s.ink);
            p.drawEllipse(f.Circle(0.5, 0.5, 0.46));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 250, 215));
            p.drawPolygon(StarPolygon(f, 0.5, 0.5, 0.36, 0.15, 5, kPi / 2));
            break;
        }
        case Glyph::EffectWheel: {
            const QRectF disc = f.Circle(0.5, 0.5, 0.46);
            p.setPen(Qt::NoPen);
            p.setBrush(s.ink);
            p.drawEllipse(disc);
            QPainterPath clip;
            clip.addEllipse(disc);
            // The waves run across the full width of the box, and the clip trims them to the disc.
            p.setClipPath(clip);
            QPen wave(s.paper, s.stroke * 1.3);
            wave.setCapStyle(Qt::FlatCap);
            p.setPen(wave);
            // drawPath also fills; with the ink brush still set, the area between each wave and
            // its chord would be filled. The rim below depends on the empty brush too.
            p.setBrush(Qt::NoBrush);
            for (double y0 : {0.3, 0.5, 0.7}) {
                QPainterPath line;
                line.moveTo(f.P(0.0, y0));
                // The control points lie 0.14 above and then below the line, which gives one full
                // wave per half of the box.
                line.cubicTo(f.P(0.25, y0 - 0.14), f.P(0.25, y0 + 0.14), f.P(0.5, y0));
                line.cubicTo(f.P(0.75, y0 - 0.14), f.P(0.75, y0 + 0.14), f.P(1.0, y0));
                p.drawPath(line);
            }
            p.setClipping(false);
            p.setPen(InkPen(s));
            p.drawEllipse(disc);
            break;
        }
        case Glyph::BladeTop:
        case Glyph::BladeRight:
        case Glyph::BladeBottom:
        case Glyph::BladeLeft:
            BeamDisc(p, f, s);
            // Turns the glyph into Blade's side number, so BladeTop, BladeRight, BladeBottom and
            // BladeLeft must stay consecutive and in this order in the enum: BladeLeft minus
            // BladeTop has to be 3.
            Blade(p, f, s, static_cast<int>(glyph) - static_cast<int>(Glyph::BladeTop), 0.3, 0.1);
            break;
        case Glyph::BladeAll:
            BeamDisc(p, f, s);
            // Four blades have to leave an opening, so they reach in less than a single one: d is
            // 0.22 here against 0.38.
            for (int side = 0; side < 4; ++side) Blade(p, f, s, side, 0.14, 0.06);
            break;
        case Glyph::BeamShape: {
            // Turns the drawing about the centre of the box: move the centre to the origin,
            // rotate, move back. Leaving out either move would swing the ellipse round the
            // painter's origin. The closing restore takes the rotation away again.
            p.translate(f.P(0.5, 0.5));
            p.rotate(-35);
            p.translate(-f.P(0.5, 0.5));
            p.setPen(InkPen(s, 1.2));
            p.setBrush(QColor(255, 246, 200));
            p.drawEllipse(f.R(0.04, 0.3, 0.92, 0.4));
            break;
        }
        case Glyph::Prism: {
            QPolygonF tri;
            tri << f.P(0.5, 0.06) << f.P(0.94, 0.86) << f.P(0.06, 0.86);
            p.setPen(InkPen(s, 1.2));
            p.setBrush(s.paper.lighter(105));
            p.drawPolygon(tri);
            p.setPen(InkPen(s, 0.8));
            p.drawLine(f.P(0.5, 0.06), f.P(0.5, 0.86));
            break;
        }
        case Glyph::Lens: {
            p.setPen(QPen(QColor(230, 170, 0), s.stroke));
            // The incoming rays end at 0.42 and the outgoing ones start at 0.58, both under the
            // lens, which spans 0.36 to 0.64 and is drawn later to hide those ends.
            for (double y : {0.24, 0.5, 0.76}) p.drawLine(f.P(0.02, y), f.P(0.42, y));
            // The outer rays bend towards (0.96, 0.5), where they meet the middle one.
            for (double y : {0.24, 0.76}) p.drawLine(f.P(0.58, y), f.P(0.96, 0.5));
            p.drawLine(f.P(0.58, 0.5), f.P(0.96, 0.5));
            p.setPen(InkPen(s));
            p.setBrush(QColor(190, 235, 250));
            p.drawEllipse(f.R(0.36, 0.04, 0.28, 0.92));
            break;
        }
        case Glyph::Iris: {
            const QRectF outer = f.Circle(0.5, 0.5, 0.46);
            p.setPen(Qt::NoPen);
            p.setBrush(s.ink);
            p.drawEllipse(outer);
            QPolygonF hole;
            // Six corners 60 degrees apart, beginning at 30 degrees. The loop below uses them
            // again by the same index, so both have to keep the same start and step.
            for (int i = 0; i < 6; ++i) hole << f.Polar(0.5, 0.5, 0.2, kPi / 6 + i * kPi / 3);
            p.setBrush(QColor(255, 250, 215));
            p.drawPolygon(hole);
            p.setPen(QPen(s.paper, s.stroke * 0.7));
            for (int i = 0; i < 6; ++i) {
                const QPointF a = hole[i];
                // Each line leaves its corner for a point 75 degrees further round at radius 0.44,
                // which gives the slanted leaf edges. That radius is inside the disc's 0.46, and
                // the rim is drawn afterwards.
                const QPointF b = f.Polar(0.5, 0.5, 0.44, kPi / 6 + i * kPi / 3 + kPi / 2.4);
                p.drawLine(a, b);
            }
            p.setPen(InkPen(s));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(outer);
            break;
        }
        case Glyph::Frost: {
            p.setPen(InkPen(s, 1.2));
            // Three full diameters 60 degrees apart make the six arms; the inner loop then visits
            // both halves of each.
            for (int i = 0; i < 3; ++i) {
                const double a = kPi / 2 + i * kPi / 3;
                p.drawLine(f.Polar(0.5, 0.5, 0.46, a), f.Polar(0.5, 0.5, 0.46, a + kPi));
                for (double dir : {0.0, kPi}) {
                    // A V of two twigs on each arm, opening outwards.
                    const QPointF mid = f.Polar(0.5, 0.5, 0.26, a + dir);
                    const QPointF offset = f.P(0, 0);
                    // Polar around (0, 0) includes the box's top left corner. Subtracting P(0, 0)
                    // leaves the bare offset, which can be added to mid without shifting the twig
                    // by the box position.
                    p.drawLine(mid, mid + (f.Polar(0, 0, 0.17, a + dir + 0.8) - offset));
                    p.drawLine(mid, mid + (f.Polar(0, 0, 0.17, a + dir - 0.8) - offset));
                }
            }
            break;
        }
        case Glyph::Zoom: {
            QPolygonF cone;
            cone << f.P(0.1, 0.5) << f.P(0.74, 0.12) << f.P(0.74, 0.88);
            p.setPen(InkPen(s));
            p.setBrush(QColor(255, 240, 170));
            p.drawPolygon(cone);
            p.setPen(InkPen(s, 1.3));
            p.drawLine(f.P(0.88, 0.24), f.P(0.88, 0.76));
            // Upward and downward heads with their tips at 0.04 and 0.96, beyond the ends of the
            // shaft, so its round caps stay behind the points.
            ArrowHead(p, f, 0.88, 0.04, kPi / 2, 0.24, s.ink);
            ArrowHead(p, f, 0.88, 0.96, -kPi / 2, 0.24, s.ink);
            p.setBrush(s.ink);
            p.setPen(Qt::NoPen);
            p.drawEllipse(f.Circle(0.12, 0.5, 0.09));
            break;
        }
        case Glyph::Contrast: {
            const QRectF disc = f.Circle(0.5, 0.5, 0.42);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawEllipse(disc);
            p.setBrush(s.ink);
            // Starts at the top and turns 180 degrees counter-clockwise, which fills the left
            // half.
            p.drawPie(disc, 90 * 16, 180 * 16);
            p.setPen(InkPen(s));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(disc);
            break;
        }
        case Glyph::Sun: {
            p.setPen(InkPen(s, 1.2));
            for (int i = 0; i < 8; ++i) {
                const double a = i * kPi / 4;
                // The rays begin at 0.33 while the disc ends at 0.23, so a gap stays between them.
                p.drawLine(f.Polar(0.5, 0.5, 0.33, a), f.Polar(0.5, 0.5, 0.47, a));
            }
            p.setPen(InkPen(s));
            p.setBrush(QColor(255, 205, 40));
            p.drawEllipse(f.Circle(0.5, 0.5, 0.23));
            break;
        }
        case Glyph::Star:
            p.setPen(InkPen(s));
            p.setBrush(QColor(255, 205, 40));
            // The centre is lower than the middle because a five-pointed star reaches less far
            // down than up: its top tip is at 0.54 - 0.48 = 0.06 and its lower tips at about 0.93,
            // which evens out the margins.
            p.drawPolygon(StarPolygon(f, 0.5, 0.54, 0.48, 0.2, 5, kPi / 2));
            break;
        case Glyph::Folder: {
            QPolygonF folder;
            folder << f.P(0.06, 0.2) << f.P(0.38, 0.2) << f.P(0.46, 0.3) << f.P(0.94, 0.3) << f.P(0.94, 0.84)
                   << f.P(0.06, 0.84);
            p.setPen(InkPen(s));
            p.setBrush(QColor(245, 200, 90));
            p.drawPolygon(folder);
            p.drawLine(f.P(0.06, 0.4), f.P(0.94, 0.4));
            break;
        }
        case Glyph::File: {
            QPolygonF page;
            page << f.P(0.18, 0.04) << f.P(0.6, 0.04) << f.P(0.82, 0.26) << f.P(0.82, 0.96) << f.P(0.18, 0.96);
            p.setPen(InkPen(s));
            p.setBrush(Qt::white);
            p.drawPolygon(page);
            QPolygonF corner;
            // The page outline cuts this corner off along the line from (0.6, 0.04) to (0.82,
            // 0.26); the triangle on its inner side looks like the folded flap.
            corner << f.P(0.6, 0.04) << f.P(0.6, 0.26) << f.P(0.82, 0.26);
            p.setBrush(s.paper);
            p.drawPolygon(corner);
            p.setPen(InkPen(s, 0.8));
            for (double y : {0.46, 0.62, 0.78}) p.drawLine(f.P(0.3, y), f.P(0.7, y));
            break;
        }
        case Glyph::Play: {
            QPolygonF tri;
            tri << f.P(0.22, 0.08) << f.P(0.9, 0.5) << f.P(0.22, 0.92);
            p.setPen(InkPen(s));
            p.setBrush(QColor(60, 190, 80));
            p.drawPolygon(tri);
            break;
        }
        case Glyph::Mixer: {
            const double xs[] = {0.2, 0.5, 0.8};
            // The heights of the knob centres on their rails. A knob is drawn after its rail, so
            // its white fill covers the line behind it.
            const double knobs[] = {0.65, 0.3, 0.5};
            for (int i = 0; i < 3; ++i) {
                p.setPen(InkPen(s, 1.2));
                p.drawLine(f.P(xs[i], 0.06), f.P(xs[i], 0.94));
                p.setPen(QPen(s.ink, s.stroke * 0.8));
                p.setBrush(Qt::white);
                p.drawRect(f.R(xs[i] - 0.13, knobs[i] - 0.08, 0.26, 0.16));
            }
            break;
        }
        case Glyph::Gauge: {
            const QRectF dial = f.Circle(0.5, 0.62, 0.44);
            p.setPen(InkPen(s, 1.3));
            p.setBrush(Qt::white);
            QPainterPath arc;
            // This is the point where the arc begins, 0.5 - 0.44 = 0.06; from another point arcTo
            // would first add a connecting line.
            arc.moveTo(f.P(0.06, 0.62));
            // The negative sweep runs clockwise from the left over the top to the right, and
            // closing the path then draws the flat base.
            arc.arcTo(dial, 180, -180);
            arc.closeSubpath();
            p.drawPath(arc);
            p.setPen(InkPen(s, 0.8));
            // Five marks at 150, 120, 90, 60 and 30 degrees; the two ends of the scale, where the
            // base meets the arc, get none.
            for (int i = 1; i < 6; ++i) {
                const double a = kPi - i * kPi / 6;
                p.drawLine(f.Polar(0.5, 0.62, 0.32, a), f.Polar(0.5, 0.62, 0.42, a));
            }
            p.setPen(QPen(QColor(220, 40, 30), s.stroke * 1.3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(f.P(0.5, 0.62), f.Polar(0.5, 0.62, 0.34, kPi / 4));
            p.setPen(Qt::NoPen);
            p.setBrush(s.ink);
            p.drawEllipse(f.Circle(0.5, 0.62, 0.07));
            break;
        }
        case Glyph::User: {
            p.setPen(InkPen(s));
            p.setBrush(s.ink);
            p.drawEllipse(f.Circle(0.5, 0.28, 0.2));
            QPainterPath body;
            body.moveTo(f.P(0.1, 0.96));
            body.cubicTo(f.P(0.1, 0.62), f.P(0.3, 0.54), f.P(0.5, 0.54));
            body.cubicTo(f.P(0.7, 0.54), f.P(0.9, 0.62), f.P(0.9, 0.96));
            body.closeSubpath();
            p.drawPath(body);
            break;
        }
        case Glyph::Macro: {
            p.setPen(InkPen(s));
            p.setBrush(Qt::white);
            p.drawRect(f.R(0.08, 0.06, 0.64, 0.84));
            p.setPen(InkPen(s, 0.9));
            for (double y : {0.24, 0.4, 0.56, 0.72}) p.drawLine(f.P(0.2, y), f.P(0.58, y));
            QPolygonF tri;
            tri << f.P(0.56, 0.5) << f.P(0.98, 0.74) << f.P(0.56, 0.98);
            p.setPen(InkPen(s, 0.9));
            // The triangle starts at 0.56 while the sheet reaches to 0.72, so it has to be drawn
            // last to lie on top.
            p.setBrush(QColor(220, 50, 40));
            p.drawPolygon(tri);
            break;
        }
        case Glyph::Fan: {
            p.setPen(InkPen(s, 0.8));
            p.setBrush(s.paper.darker(115));
            for (int i = 0; i < 3; ++i) {
                // Three blades 120 degrees apart, the first pointing up.
                const double a = kPi / 2 + i * 2 * kPi / 3;
                QPainterPath blade;
                blade.moveTo(f.P(0.5, 0.5));
                // Both curves begin or end at the centre, and their control points lie at unequal
                // angles on the two sides, which gives the blade its lean.
                blade.cubicTo(f.Polar(0.5, 0.5, 0.36, a + 0.55), f.Polar(0.5, 0.5, 0.5, a + 0.2),
                              f.Polar(0.5, 0.5, 0.46, a - 0.25));
                blade.cubicTo(f.Polar(0.5, 0.5, 0.36, a - 0.45), f.Polar(0.5, 0.5, 0.2, a - 0.3), f.P(0.5, 0.5));
                p.drawPath(blade);
            }
            p.setBrush(s.ink);
            // Drawn last to cover the point where the three blades meet.
            p.drawEllipse(f.Circle(0.5, 0.5, 0.1));
            break;
        }
        case Glyph::Gear:
            DrawGear(p, f, s, 0.5, 0.5, 0.47);
            break;
    }
    p.restore();
}

} // namespace icongen
