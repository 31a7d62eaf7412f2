/*
 * Paints small pictures with QPainter onto transparent square images. The two icon functions take
 * their colour from BaseColor, draw the background shape and then call DrawGlyph for the sign, in
 * that order, because the glyph lies on top. The close box and the message mark are drawn entirely
 * by their own functions.
 */
#include "BalloonIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace ui {

namespace {

constexpr int kIconSize = 16;

// A new QImage has undefined pixels, so the fill is needed for everything outside the drawn shape
// to be transparent.
QImage Blank(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The glyph inside an icon, drawn from bars so it needs no font.
void DrawGlyph(QPainter& p, BalloonIcon which, const QColor& color) {
    // Replaces the caller's pen and brush, so the background must be finished before. The
    // coordinates fit a 16 pixel icon only: the upright bars run from x = 7 to 9, centred on 8.
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    switch (which) {
        case BalloonIcon::Information:
            p.drawRect(QRectF(7, 3.5, 2, 2));
            p.drawRect(QRectF(7, 6.5, 2, 6));
            break;
        case BalloonIcon::Exclamation:
            p.drawRect(QRectF(7, 4.5, 2, 6));
            p.drawRect(QRectF(7, 11.5, 2, 2));
            break;
        case BalloonIcon::Error:
            // The cross is made of lines, which the brush does not paint, so it needs a pen again.
            p.setPen(QPen(color, 2, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(5, 5), QPointF(11, 11));
            p.drawLine(QPointF(11, 5), QPointF(5, 11));
            break;
    }
}

QColor BaseColor(BalloonIcon which) {
    switch (which) {
        case BalloonIcon::Information:
            return QColor(0x1F, 0x5F, 0xC8);
        case BalloonIcon::Error:
            return QColor(0xD2, 0x2B, 0x1E);
        case BalloonIcon::Exclamation:
            break;
    }
    // Exclamation breaks out of the switch to reach this yellow, which also serves as the result
    // for a value outside the enum.
    return QColor(0xF2, 0xC2, 0x1B);
}

} // namespace

QImage ModernBalloonIcon(BalloonIcon which) {
    QImage image = Blank(kIconSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor base = BaseColor(which);
    // Runs from top to bottom over the icon's height, light to dark.
    QLinearGradient shade(0, 0, 0, kIconSize);
    shade.setColorAt(0, base.lighter(150));
    shade.setColorAt(1, base.darker(120));
    p.setPen(QPen(base.darker(150), 1));
    p.setBrush(shade);
    if (which == BalloonIcon::Exclamation) {
        QPainterPath triangle;
        triangle.moveTo(8, 0.5);
        triangle.lineTo(15.5, 15);
        triangle.lineTo(0.5, 15);
        triangle.closeSubpath();
        p.drawPath(triangle);
        DrawGlyph(p, which, Qt::black);
    } else {
        // The half pixel inset keeps the 1 pixel outline inside the image: it is centred on 0.5
        // and 15.5 and so covers 0 to 16.
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        DrawGlyph(p, which, Qt::white);
    }
    return image;
}

QImage ClassicBalloonIcon(BalloonIcon which) {
    QImage image = Blank(kIconSize);
    QPainter p(&image);
    const QColor base = BaseColor(which);
    // Flat: a white square framed in the icon's colour, the glyph in that colour.
    p.setPen(base);
    p.setBrush(Qt::white);
    // A 1 pixel outline adds one to the rectangle's size, so 15 fills all 16 pixels.
    p.drawRect(0, 0, kIconSize - 1, kIconSize - 1);
    // The yellow is darkened here because it would hardly show on white.
    DrawGlyph(p, which, which == BalloonIcon::Exclamation ? base.darker(160) : base);
    return image;
}

QImage CloseBoxPicture(bool pressed) {
    QImage image = Blank(kIconSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor base = pressed ? QColor(0x90, 0x2A, 0x1A) : QColor(0xD0, 0x54, 0x3C);
    p.setPen(base.darker(140));
    p.setBrush(base);
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    return image;
}

QImage MessageMarkPicture() {
    QImage image = Blank(11);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1F, 0x5F, 0xC8));
    p.drawEllipse(QRectF(0.5, 0.5, 10, 10));
    p.setBrush(Qt::white);
    // The bars are centred on 5.5, the middle of 11 pixels, where DrawGlyph's coordinates would
    // not fit.
    p.drawRect(QRectF(4.5, 2.5, 2, 4));
    p.drawRect(QRectF(4.5, 7.5, 2, 1.5));
    return image;
}

} // namespace ui
