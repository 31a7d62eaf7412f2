/*
 * Paints the icon pictures in memory with QPainter and returns each as a square,
 * transparent-backed QImage. Parameter icons and bank pictures share one tile routine, which lays
 * out fixed pixel positions for a 16 or 32 pixel tile and adds a pictogram and text. Most other
 * pictures are described in fractions of the side and scaled through Unit, so one description
 * serves several sizes. Shapes are painted back to front, and pen and brush carry over from one
 * call to the next, so the order of statements decides the result. Unknown names, bank numbers and
 * tree indexes throw std::invalid_argument.
 */
#include "Pictures.h"

#include "PixelFont.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace icongen {
namespace {

constexpr double kPi = std::numbers::pi;

// A new QImage of a given size has uninitialised pixels, so the fill is needed before painting;
// whatever the shapes leave uncovered stays transparent.
QImage Blank(int px) {
    QImage img(px, px, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// The one switch between the two designs: 32 and above takes the large layout and heavier lines,
// anything below takes the small one.
bool Large(int px) { return px >= 32; }

// Maps normalised coordinates onto a square picture.
struct Unit {
    // All results are in pixels. With px = 32, P(0.5, 0.25) is (16, 8) and L(0.1) is 3.2. R takes
    // a width and height, not a second corner. Values are not rounded, so edges may fall between
    // pixels and rely on antialiasing.
    double px;
    QPointF P(double x, double y) const { return {x * px, y * px}; }
    QRectF R(double x, double y, double w, double h) const { return {x * px, y * px, w * px, h * px}; }
    double L(double v) const { return v * px; }
};

// The half-pixel inset puts the middle of the 1 pixel outline at 0.5 and 15.5, so the line fills
// whole outer pixels instead of blurring over two.
void SmallTile(QPainter& p, const FamilyColours& c) {
    p.setPen(QPen(c.ink, 1));
    p.setBrush(c.paper);
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2.5, 2.5);
}

// The ink tile is painted in full and the paper laid over its upper part. Paper covers y 1 to 22,
// which leaves a 1 pixel frame and an ink band below for the label.
void LargeTile(QPainter& p, const FamilyColours& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c.ink);
    p.drawRoundedRect(QRectF(0, 0, 32, 32), 4, 4);
    p.setBrush(c.paper);
    p.drawRoundedRect(QRectF(1, 1, 30, 21), 3, 3);
}

// Fits an ink strip to the text with 1 pixel of margin on each side and pins it to the bottom
// right corner. For a text 7 wide and 5 high the strip is 9 by 7 and starts at (7, 9), with the
// text at (8, 10). It must come after the pictogram, which it partly covers.
void SmallBadge(QPainter& p, const QString& badge, const QColor& ink) {
    if (badge.isEmpty()) return;
    const int w = TextWidth(PixelFont::Tiny3x5, badge) + 2;
    const int h = GlyphHeight(PixelFont::Tiny3x5) + 2;
    p.fillRect(QRect(16 - w, 16 - h, w, h), ink);
    DrawPixelText(p, PixelFont::Tiny3x5, 16 - w + 1, 16 - h + 1, badge, Qt::white);
}

// Uses the label at large sizes and the badge at small ones; the other text is ignored. The
// coordinates are fixed for 16 and 32 pixel images and do not scale with px.
QImage FamilyTile(Family family, Glyph glyph, const QColor& tint, const QString& badge, const QString& label, int px) {
    const FamilyColours colours = ColoursOf(family);
    QImage img = Blank(px);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    const GlyphStyle style{colours.ink, colours.paper, tint, Large(px) ? 1.5 : 1.0};
    if (Large(px)) {
        LargeTile(p, colours);
        DrawGlyph(p, glyph, QRectF(6.5, 2, 19, 19), style);
        const int w = TextWidth(PixelFont::Small5x7, label);
        // The limit keeps at least 1 pixel free on both sides of the 32 pixel tile. A label of
        // width 29 starts at x = 1, since the halved remainder is rounded down. The check runs in
        // the large layout, so a small icon does not reveal a label that is too wide.
        if (w > 30) throw std::invalid_argument("label too wide: " + label.toStdString());
        DrawPixelText(p, PixelFont::Small5x7, (32 - w) / 2, 23, label, Qt::white);
    } else {
        SmallTile(p, colours);
        DrawGlyph(p, glyph, QRectF(1.5, 1.5, 13, 13), style);
        SmallBadge(p, badge, colours.ink);
    }
    return img;
}

// ---- the tree ----

void Cabinet(QPainter& p, const Unit& u, double stroke) {
    const QColor body(84, 104, 134), drawer(186, 202, 224);
    p.setPen(QPen(body.darker(150), stroke));
    p.setBrush(body);
    p.drawRoundedRect(u.R(0.1, 0.06, 0.8, 0.88), u.L(0.06), u.L(0.06));
    for (int i = 0; i < 3; ++i) {
        // Drawers start at 0.14, 0.40 and 0.66. Each is 0.2 high, leaving gaps of 0.06, and the
        // last ends at 0.86, inside the body's lower edge at 0.94.
        const double y = 0.14 + i * 0.26;
        p.setPen(QPen(body.darker(150), stroke * 0.8));
        p.setBrush(drawer);
        p.drawRect(u.R(0.2, y, 0.6, 0.2));
        p.setPen(Qt::NoPen);
        p.setBrush(body.darker(160));
        p.drawRect(u.R(0.4, y + 0.07, 0.2, 0.06));
    }
}

// Draws the same fixture with or without its beam; lit also selects a bright or dark lens. The
// beam goes first so that the head painted later hides its tip.
void MovingHead(QPainter& p, const Unit& u, double stroke, bool lit) {
    const QColor metal(60, 68, 80), face(150, 160, 172);
    if (lit) {
        // The beam, thrown up and out of the lens.
        QPolygonF beam;
        beam << u.P(0.5, 0.42) << u.P(0.02, 0.0) << u.P(0.98, 0.0);
        QLinearGradient g(u.P(0.5, 0.42), u.P(0.5, 0.0));
        g.setColorAt(0, QColor(255, 220, 40, 240));
        g.setColorAt(1, QColor(255, 220, 40, 90));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPolygon(beam);
    }
    p.setPen(QPen(metal.darker(140), stroke));
    p.setBrush(metal);
    p.drawRoundedRect(u.R(0.16, 0.82, 0.68, 0.14), u.L(0.04), u.L(0.04));
    QPainterPath yoke;
    yoke.moveTo(u.P(0.14, 0.3));
    yoke.lineTo(u.P(0.14, 0.76));
    yoke.lineTo(u.P(0.86, 0.76));
    yoke.lineTo(u.P(0.86, 0.3));
    QPen yokePen(metal, u.L(0.1));
    yokePen.setCapStyle(Qt::RoundCap);
    p.setPen(yokePen);
    // drawPath would fill the open U as if it were closed, so the brush left over from the base
    // has to be switched off.
    p.setBrush(Qt::NoBrush);
    p.drawPath(yoke);
    // Still uses the thick yoke pen. The line joins the yoke at 0.76 to the base, running just
    // past the base's top edge at 0.82.
    p.drawLine(u.P(0.5, 0.76), u.P(0.5, 0.84));
    p.setPen(QPen(metal.darker(140), stroke));
    p.setBrush(face);
    p.drawEllipse(u.R(0.26, 0.2, 0.48, 0.48));
    p.setBrush(lit ? QColor(255, 236, 120) : QColor(70, 78, 92));
    p.drawEllipse(u.R(0.36, 0.3, 0.28, 0.28));
}

void Folder(QPainter& p, const Unit& u, double stroke, bool open) {
    const QColor manila(236, 184, 74), edge(160, 110, 20);
    p.setPen(QPen(edge, stroke));
    p.setBrush(manila.darker(112));
    QPolygonF back;
    back << u.P(0.04, 0.18) << u.P(0.38, 0.18) << u.P(0.46, 0.28) << u.P(0.96, 0.28) << u.P(0.96, 0.86)
         << u.P(0.04, 0.86);
    p.drawPolygon(back);
    QPolygonF front;
    if (open)
        front << u.P(0.2, 0.44) << u.P(1.0, 0.44) << u.P(0.84, 0.86) << u.P(0.04, 0.86);
    else
        front << u.P(0.04, 0.36) << u.P(0.96, 0.36) << u.P(0.96, 0.86) << u.P(0.04, 0.86);
    // The white sheet goes between back and front. It spans y 0.3 to 0.6, and the front, starting
    // at 0.44, hides the lower part so the sheet seems to stick out.
    if (open) {
        p.setBrush(Qt::white);
        p.drawRect(u.R(0.16, 0.3, 0.68, 0.3));
    }
    p.setBrush(manila);
    p.drawPolygon(front);
}

// ---- the wheel page ----

void KnurledWheel(QPainter& p, const Unit& u) {
    const QColor dark(58, 62, 70), face(178, 184, 194);
    QPolygonF rim;
    const int ridges = 24;
    // Walks once round the circle in 48 steps of 7.5 degrees, switching between radius 0.47 and
    // 0.42 to form 24 teeth. Point 0 is (0.97, 0.5). The sine is subtracted because y grows
    // downwards, and drawPolygon joins the last point to the first.
    for (int i = 0; i < 2 * ridges; ++i) {
        const double r = (i % 2 == 0) ? 0.47 : 0.42;
        const double a = i * kPi / ridges;
        rim << u.P(0.5 + r * std::cos(a), 0.5 - r * std::sin(a));
    }
    p.setPen(QPen(dark.darker(130), 1));
    p.setBrush(dark);
    p.drawPolygon(rim);
    QRadialGradient g(u.P(0.42, 0.4), u.L(0.4));
    g.setColorAt(0, face.lighter(125));
    g.setColorAt(1, face);
    p.setBrush(g);
    p.drawEllipse(u.R(0.16, 0.16, 0.68, 0.68));
    p.setBrush(dark);
    p.drawEllipse(u.R(0.58, 0.26, 0.14, 0.14)); // the finger dimple
}

void Trash(QPainter& p, const Unit& u) {
    const QColor ink(70, 76, 86), body(196, 202, 210);
    QPen pen(ink, 1.5);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(body);
    QPolygonF can;
    can << u.P(0.2, 0.28) << u.P(0.8, 0.28) << u.P(0.74, 0.95) << u.P(0.26, 0.95);
    p.drawPolygon(can);
    for (double x : {0.38, 0.5, 0.62}) p.drawLine(u.P(x, 0.38), u.P(x, 0.86));
    p.drawRoundedRect(u.R(0.12, 0.17, 0.76, 0.1), 1.5, 1.5);
    // Without this the handle would be filled with the body colour instead of showing as an open
    // loop on the lid.
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(u.R(0.38, 0.06, 0.24, 0.11), 1.5, 1.5);
}

void VerticalWheel(QPainter& p, const Unit& u) {
    const QColor dark(58, 62, 70), ridge(150, 156, 166);
    p.setPen(QPen(dark.darker(130), 1));
    QLinearGradient g(u.P(0.3, 0), u.P(0.7, 0));
    g.setColorAt(0, dark);
    g.setColorAt(0.5, dark.lighter(170));
    g.setColorAt(1, dark);
    p.setBrush(g);
    p.drawRoundedRect(u.R(0.3, 0.04, 0.4, 0.92), u.L(0.16), u.L(0.16));
    p.setPen(QPen(ridge, 1));
    for (int i = 0; i < 9; ++i) {
        const double y = 0.14 + i * 0.09;
        // Shortens the ridges towards both ends to suggest a curved surface. The middle one (i =
        // 4) has inset 0.06 and runs from 0.36 to 0.64; the first and last have 0.11 and run from
        // 0.41 to 0.59.
        const double inset = 0.06 + 0.05 * std::abs(i - 4) / 4.0;
        p.drawLine(u.P(0.3 + inset, y), u.P(0.7 - inset, y));
    }
    // Up and down: the wheel rolls both ways.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 140, 0));
    QPolygonF up, down;
    up << u.P(0.14, 0.12) << u.P(0.24, 0.28) << u.P(0.04, 0.28);
    down << u.P(0.14, 0.88) << u.P(0.24, 0.72) << u.P(0.04, 0.72);
    p.drawPolygon(up);
    p.drawPolygon(down);
}

void TrackBall(QPainter& p, const Unit& u) {
    const QColor dark(58, 62, 70);
    p.setPen(QPen(dark.darker(130), 1));
    p.setBrush(dark);
    p.drawRoundedRect(u.R(0.03, 0.03, 0.94, 0.94), u.L(0.2), u.L(0.2));
    QRadialGradient g(u.P(0.4, 0.38), u.L(0.36));
    g.setColorAt(0, QColor(230, 240, 255));
    g.setColorAt(1, QColor(70, 120, 200));
    p.setBrush(g);
    p.drawEllipse(u.R(0.22, 0.22, 0.56, 0.56));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 200, 40));
    // t is the distance of each arrow tip from the edge, w both the depth and half the base width.
    // The top arrow has its tip at y 0.1 and base at 0.18, clear of the ball, which starts at
    // 0.22. The opposite arrows mirror this with 1 - t.
    const double t = 0.1, w = 0.08;
    for (int k = 0; k < 4; ++k) {
        QPolygonF a;
        switch (k) {
            case 0:
                a << u.P(0.5, t) << u.P(0.5 - w, t + w) << u.P(0.5 + w, t + w);
                break;
            case 1:
                a << u.P(0.5, 1 - t) << u.P(0.5 - w, 1 - t - w) << u.P(0.5 + w, 1 - t - w);
                break;
            case 2:
                a << u.P(t, 0.5) << u.P(t + w, 0.5 - w) << u.P(t + w, 0.5 + w);
                break;
            default:
                a << u.P(1 - t, 0.5) << u.P(1 - t - w, 0.5 - w) << u.P(1 - t - w, 0.5 + w);
                break;
        }
        p.drawPolygon(a);
    }
}

struct BankLook {
    Family family;
    Glyph glyph;
};

// Accepts 1 to 6. The caller's toInt yields 0 for missing or malformed digits, so such names end
// in the exception as well.
BankLook BankOf(int bank) {
    switch (bank) {
        case 1:
            return {Family::Intensity, Glyph::Bulb};
        case 2:
            return {Family::Position, Glyph::ArrowsCross};
        case 3:
            return {Family::Colour, Glyph::ColorWheel};
        case 4:
            return {Family::Optics, Glyph::Lens};
        case 5:
            return {Family::Gobo, Glyph::GoboWheel};
        case 6:
            return {Family::Shape, Glyph::BladeAll};
    }
    throw std::invalid_argument("no bank " + std::to_string(bank));
}

} // namespace

QImage ParamIcon(const ParamIconDesign& design, int px) {
    return FamilyTile(design.family, design.glyph, design.tint, design.badge, design.label, px);
}

// Valid indexes are 1 to 5: cabinet, lit head, unlit head, open folder, closed folder.
QImage TreeImage(int index, int px) {
    QImage img = Blank(px);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    const Unit u{static_cast<double>(px)};
    const double stroke = Large(px) ? 1.5 : 1.0;
    switch (index) {
        case 1:
            Cabinet(p, u, stroke);
            break;
        case 2:
            MovingHead(p, u, stroke, true);
            break;
        case 3:
            MovingHead(p, u, stroke, false);
            break;
        case 4:
            Folder(p, u, stroke, true);
            break;
        case 5:
            Folder(p, u, stroke, false);
            break;
        default:
            throw std::invalid_argument("no tree image " + std::to_string(index));
    }
    return img;
}

QImage MoreMark() {
    QImage img = Blank(16);
    QPainter p(&img);
    // Whole-pixel coordinates with antialiasing off keep this 16 pixel mark sharp. A 1 pixel
    // outline makes each drawRect of 9 cover 10 pixels, so the front square spans 1 to 10 across
    // and 5 to 14 down. The two white bars cross at pixel (5, 9).
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor edge(150, 70, 0);
    p.setPen(edge);
    p.setBrush(QColor(255, 214, 160));
    p.drawRect(5, 1, 9, 9);
    p.setBrush(QColor(232, 128, 12));
    p.drawRect(1, 5, 9, 9);
    p.fillRect(QRect(5, 7, 1, 5), Qt::white);
    p.fillRect(QRect(3, 9, 5, 1), Qt::white);
    return img;
}

QImage CloseButton(int px) {
    QImage img = Blank(px);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    const Unit u{static_cast<double>(px)};
    const QColor red(214, 52, 40);
    p.setPen(QPen(red.darker(150), Large(px) ? 1.5 : 1.0));
    QRadialGradient g(u.P(0.4, 0.35), u.L(0.55));
    g.setColorAt(0, red.lighter(135));
    g.setColorAt(1, red);
    p.setBrush(g);
    p.drawEllipse(u.R(0.05, 0.05, 0.9, 0.9));
    // The cross has its own pen widths because it must stay readable on the disc at both sizes; it
    // is drawn after the disc, which would otherwise cover it.
    QPen cross(Qt::white, Large(px) ? 3.2 : 1.8);
    cross.setCapStyle(Qt::RoundCap);
    p.setPen(cross);
    p.drawLine(u.P(0.33, 0.33), u.P(0.67, 0.67));
    p.drawLine(u.P(0.67, 0.33), u.P(0.33, 0.67));
    return img;
}

QImage ControlCommand(int px) {
    QImage img = Blank(px);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    const Unit u{static_cast<double>(px)};
    const FamilyColours c = ColoursOf(Family::Control);
    // The gear takes the upper left 86 percent of the picture, so the lamp at 0.58 to 0.98
    // overlaps its lower right part and has to be painted afterwards.
    DrawGlyph(p, Glyph::Gear, u.R(0, 0, 0.86, 0.86), GlyphStyle{c.ink, c.paper, c.ink, Large(px) ? 1.5 : 1.0});
    // The green lamp: the channel is in use.
    p.setPen(QPen(QColor(20, 110, 30), 1));
    p.setBrush(QColor(60, 200, 70));
    p.drawEllipse(u.R(0.58, 0.58, 0.4, 0.4));
    return img;
}

QImage WheelPagePicture(const QString& name, int px) {
    // "Bank" names are settled before an image is made, since FamilyTile creates its own. "Bank3"
    // gives the colour wheel tile. Both texts are empty, so no badge is drawn and the large tile's
    // band stays plain.
    if (name.startsWith(QStringLiteral("Bank"))) {
        const BankLook look = BankOf(name.mid(4).toInt());
        return FamilyTile(look.family, look.glyph, QColor(255, 214, 40), QString(), QString(), px);
    }
    QImage img = Blank(px);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    const Unit u{static_cast<double>(px)};
    if (name == QStringLiteral("Wheel"))
        KnurledWheel(p, u);
    else if (name == QStringLiteral("Trash"))
        Trash(p, u);
    else if (name == QStringLiteral("VerticalWheel"))
        VerticalWheel(p, u);
    else if (name == QStringLiteral("TrackBall"))
        TrackBall(p, u);
    else
        throw std::invalid_argument("no wheel page picture " + name.toStdString());
    return img;
}

QImage Logo(int px) {
    QImage img = Blank(px);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    const Unit u{static_cast<double>(px)};
    QLinearGradient sky(u.P(0, 0), u.P(0, 1));
    sky.setColorAt(0, QColor(36, 54, 96));
    sky.setColorAt(1, QColor(14, 22, 42));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(0, 0, px, px), px * 0.18, px * 0.18);
    // The beam and the pool of light it throws.
    QPolygonF beam;
    // The beam starts at 0.34, slightly above the head's lower edge at 0.36, so the head painted
    // later covers the join. The pool of light likewise hides the beam's straight lower edge at
    // 0.86.
    beam << u.P(0.44, 0.34) << u.P(0.56, 0.34) << u.P(0.86, 0.86) << u.P(0.14, 0.86);
    QLinearGradient light(u.P(0, 0.34), u.P(0, 0.9));
    light.setColorAt(0, QColor(255, 232, 120, 245));
    light.setColorAt(1, QColor(255, 200, 40, 110));
    p.setBrush(light);
    p.drawPolygon(beam);
    p.setBrush(QColor(255, 214, 60));
    p.drawEllipse(u.R(0.12, 0.8, 0.76, 0.12));
    // The fixture's head.
    const QColor metal(206, 212, 222);
    // The yoke is left out below 32 pixels, where its line would be under 2 pixels wide. It comes
    // before the head so the head sits in front.
    if (px >= 32) {
        QPen yoke(metal.darker(130), u.L(0.06));
        yoke.setCapStyle(Qt::RoundCap);
        p.setPen(yoke);
        p.setBrush(Qt::NoBrush);
        QPainterPath arm;
        arm.moveTo(u.P(0.26, 0.28));
        arm.lineTo(u.P(0.26, 0.1));
        arm.lineTo(u.P(0.74, 0.1));
        arm.lineTo(u.P(0.74, 0.28));
        p.drawPath(arm);
    }
    p.setPen(QPen(metal.darker(160), px >= 32 ? 1.0 : 0.8));
    p.setBrush(metal);
    p.drawRoundedRect(u.R(0.32, 0.14, 0.36, 0.22), u.L(0.06), u.L(0.06));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 246, 200));
    p.drawRect(u.R(0.42, 0.31, 0.16, 0.05));
    return img;
}

} // namespace icongen
