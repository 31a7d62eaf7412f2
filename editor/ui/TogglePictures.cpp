/*
 * Draws the check box and option button pictures once, on first use, and hands out references to
 * the stored images. A caller turns a value and a look into an enumerator with CheckPictureFor or
 * OptionPictureFor, then passes it to PictureOf. The same two functions place the images when the
 * tables are filled, so drawing and lookup agree as long as their arithmetic matches the order of
 * the enumerators in the header.
 */
#include "TogglePictures.h"

#include <QPainter>
#include <QPolygon>
#include <array>

namespace ui {

namespace {

struct LookColors {
    QColor frame;
    QColor fill;
    QColor mark;
};

LookColors ColorsOf(ToggleLook look) {
    switch (look) {
        case ToggleLook::Pressed:
            return {QColor(0x2C, 0x62, 0x8B), QColor(0xB6, 0xD3, 0xF1), QColor(0x10, 0x10, 0x10)};
        case ToggleLook::Over:
            return {QColor(0x3C, 0x7F, 0xB1), QColor(0xDE, 0xEC, 0xFA), QColor(0x20, 0x20, 0x20)};
        case ToggleLook::Idle:
            return {QColor(0x1C, 0x51, 0x80), QColor(0xFF, 0xFF, 0xFF), QColor(0x20, 0x20, 0x20)};
        case ToggleLook::Disabled:
            break;
    }
    // Disabled leaves the switch and ends here, as would a look without a case.
    return {QColor(0xAD, 0xB2, 0xB5), QColor(0xF4, 0xF4, 0xF4), QColor(0xA0, 0xA0, 0xA0)};
}

// The transparent ground lets the control's background show around the round button.
QImage BlankPicture() {
    QImage image(kTogglePictureSize, kTogglePictureSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A square box; value 1 adds a tick, value 2 a grey square.
QImage DrawCheck(int value, ToggleLook look) {
    const LookColors c = ColorsOf(look);
    QImage image = BlankPicture();
    QPainter p(&image);
    p.fillRect(1, 1, 11, 11, c.fill);
    p.setPen(c.frame);
    // With a one-pixel pen drawRect covers one pixel more than its size, so 12 reaches columns 0
    // to 12, the full 13. The fill before it covers 1 to 11, inside the frame.
    p.drawRect(0, 0, 12, 12);
    if (value == 1) {
        p.setPen(QPen(c.mark, 1));
        const QPolygon tick({QPoint(3, 6), QPoint(5, 8), QPoint(9, 4)});
        p.drawPolyline(tick);
        // A second stroke one pixel lower makes the tick two pixels thick.
        p.drawPolyline(tick.translated(0, 1));
    } else if (value == 2) {
        QColor grey = c.mark;
        // 0x90 is 144 of 255, so the fill shows through and the mark looks softer than a tick.
        grey.setAlpha(0x90);
        p.fillRect(3, 3, 7, 7, grey);
    }
    return image;
}

// A round button; the checked one has a dot.
QImage DrawOption(bool value, ToggleLook look) {
    const LookColors c = ColorsOf(look);
    QImage image = BlankPicture();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(c.frame);
    p.setBrush(c.fill);
    // The half-pixel offset centres the pen on the outermost pixels: the line runs from 0 to 1 on
    // the left and from 12 to 13 on the right. The dot below shares the centre, 6.5.
    p.drawEllipse(QRectF(0.5, 0.5, 12, 12));
    if (value) {
        p.setPen(Qt::NoPen);
        p.setBrush(c.mark);
        p.drawEllipse(QRectF(3.5, 3.5, 6, 6));
    }
    return image;
}

constexpr std::array<ToggleLook, 4> kLooks = {ToggleLook::Pressed, ToggleLook::Over, ToggleLook::Idle,
                                              ToggleLook::Disabled};

// Relies on the declared order Pressed 0, Over 1, Idle 2, Disabled 3; reordering ToggleLook would
// shift both picture mappings.
int LookIndex(ToggleLook look) { return static_cast<int>(look); }

} // namespace

std::optional<CheckPicture> CheckPictureFor(std::int32_t value, ToggleLook look) {
    // Checked before the arithmetic, since 3 would give an index from 12 up, beyond the last
    // picture.
    if (value < 0 || value > 2) return std::nullopt;
    // Rows by value, columns pressed, pointer over, idle, disabled.
    return static_cast<CheckPicture>(value * 4 + LookIndex(look));
}

OptionPicture OptionPictureFor(bool value, ToggleLook look) {
    // Here the look selects the pair and the value the member, the reverse of the check box: Idle
    // gives 2 * 2 = 4 when true and 5 when false. For a check box, value 1 and Disabled give 1 * 4
    // + 3 = 7.
    return static_cast<OptionPicture>(LookIndex(look) * 2 + (value ? 0 : 1));
}

const QImage& PictureOf(CheckPicture which) {
    // A local static is initialised once, even with several threads, and lives until the program
    // ends, so the returned reference stays valid.
    static const std::array<QImage, kCheckPictureCount> pictures = [] {
        std::array<QImage, kCheckPictureCount> all;
        // These values all lie in the accepted range, so the optional can be dereferenced without
        // a test. Three values in four looks fill all 12 places.
        for (int value = 0; value <= 2; ++value)
            for (ToggleLook look : kLooks)
                all[static_cast<size_t>(*CheckPictureFor(value, look))] = DrawCheck(value, look);
        return all;
    }();
    return pictures[static_cast<size_t>(which)];
}

const QImage& PictureOf(OptionPicture which) {
    static const std::array<QImage, kOptionPictureCount> pictures = [] {
        std::array<QImage, kOptionPictureCount> all;
        // Two values in four looks fill all 8 places.
        for (bool value : {true, false})
            for (ToggleLook look : kLooks)
                all[static_cast<size_t>(OptionPictureFor(value, look))] = DrawOption(value, look);
        return all;
    }();
    return pictures[static_cast<size_t>(which)];
}

} // namespace ui
