// The face of the facet button: PaintButton, its four drawing helpers and the
// up, down and disabled recipes of the seven button types.
#include <cmath>

#include "facetButton.h"

namespace ui {

namespace {

// Shifts all three parts by the same n, then clamps: a grey of 128 per part shifted by -26 becomes
// 102 per part.
ColorValue Off(ColorValue c, int n) { return OffsetColor(c, n, false); }
// Blue moves by blue * n / 192 here, so a blue of 192 follows n exactly, a weaker one moves less
// and a blue of 0 stays 0. The recipes of type 3 take their shades from this one.
ColorValue OffP(ColorValue c, int n) { return OffsetColor(c, n, true); }

// Nearest integer, halves to the even one.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Red sits in the low byte, so 0x733C00 is red 0, green 60, blue 115. Type 3 uses these fixed
// colours when enabled, whatever the scheme.
constexpr ColorValue kBlueOutline = 0x733C00;
constexpr ColorValue kBlueCorner = 0x7B4D10;
constexpr ColorValue kFocusBoxColor = 0xCC9999;

} // namespace

// ---- drawing helpers ----

void facetButton::PaintBox(int x, int y, int w, int h, ColorValue color, bool frameOnly) {
    surface_.Box(x, y, w, h, color, frameOnly);
}

void facetButton::PaintSegment(int x1, int y1, int x2, int y2, ColorValue color) {
    surface_.Segment(x1, y1, x2, y2, color);
}

void facetButton::PaintDot(int x, int y, ColorValue color) { surface_.Dot(x, y, color); }

// The frame inverts the pixels it finds, so it has to come after the fill, the caption and the
// edges. A second call on the same face would remove it again.
void facetButton::PaintFocusFrame() {
    surface_.SetTextColor(colors_.text);
    surface_.FocusFrame(focusRect_);
}

// ---- PaintButton ----

void facetButton::PaintButton(std::uint8_t state, bool force) {
    // Only caption and state are compared. A change of colours, size, type, focus or enabled state
    // alone does not get past this line, so it needs force.
    if (!force && caption_ == lastCaption_ && state == lastState_) return;
    // Leaves before the state and caption are recorded, so the first call with a real height still
    // paints. It also keeps Gradient from dividing by a zero height.
    if (height_ == 0) return;
    lastState_ = state;
    lastCaption_ = caption_;
    const bool hadFocus = hasFocus_;
    // For the length of the paint hasFocus_ means "show the focus": a focused button with
    // showFocusRect_ off is painted as unfocused. The true value is put back at the end, so a new
    // early return below must restore it as well.
    if (hasFocus_) hasFocus_ = showFocusRect_;
    // Taken afresh for each paint because type 5 sets this copy to bold, and the bold would
    // otherwise carry over to later paints.
    paintFont_ = QWidget::font();
    ++paintCount_;

    // The recipes rely on this fill to wipe the old face, since several of them draw only text and
    // edges. An enabled button whose state is neither up nor down shows nothing but this fill.
    PaintBox(0, 0, width_, height_, colors_.face, false);
    if (enabled_) {
        surface_.SetTextColor(colors_.text);
        if (state == kStateUp) {
            PaintUp();
        } else if (state == kStateDown) {
            PaintDown();
        }
    } else {
        PaintDisabled();
    }

    hasFocus_ = hadFocus;
    update();
}

// ---- shared sequences ----

void facetButton::TextUp() { surface_.Text(caption_, captionUp_, paintFont_); }

void facetButton::TextDown() { surface_.Text(caption_, captionDown_, paintFont_); }

// Draws the caption twice, highlight at the down position and shadow at the up position. The
// shadow copy comes second so that it lies on top where the two overlap. The text colour is left
// at shadow.
void facetButton::Emboss() {
    surface_.SetTextColor(colors_.highlight);
    TextDown();
    surface_.SetTextColor(colors_.shadow);
    TextUp();
}

void facetButton::Focus() {
    if (hasFocus_) PaintFocusFrame();
}

// Segments leave out their end point, so the top row covers x = 1 to W - 2 and the left column y =
// 1 to H - 2. The four corner pixels stay untouched, the same ones FacetButtonRegion cuts for type
// 1.
void facetButton::OutlineA(ColorValue c) {
    const int W = width_, H = height_;
    PaintSegment(1, 0, W - 1, 0, c);
    PaintSegment(1, H - 1, W - 1, H - 1, c);
    PaintSegment(0, 1, 0, H - 1, c);
    PaintSegment(W - 1, 1, W - 1, H - 1, c);
}

// One pixel shorter at each end than OutlineA: three pixels stay bare at each corner, matching the
// twelve that FacetButtonRegion cuts for types 3 and 4. CornerDots then closes the gap diagonally.
void facetButton::OutlineB(ColorValue c) {
    const int W = width_, H = height_;
    PaintSegment(2, 0, W - 2, 0, c);
    PaintSegment(2, H - 1, W - 2, H - 1, c);
    PaintSegment(0, 2, 0, H - 2, c);
    PaintSegment(W - 1, 2, W - 1, H - 2, c);
}

void facetButton::CornerDots(ColorValue c) {
    const int W = width_, H = height_;
    PaintDot(1, 1, c);
    PaintDot(1, H - 2, c);
    PaintDot(W - 2, 1, c);
    PaintDot(W - 2, H - 2, c);
}

// A two-pixel edge just inside the outline: both frames are drawn whole in c1, then their right
// and bottom sides are painted over in c2. Highlight before shadow looks raised, and swapping the
// two arguments looks pressed.
void facetButton::Bevel(ColorValue c1, ColorValue c2) {
    const int W = width_, H = height_;
    PaintBox(1, 1, W - 2, H - 2, c1, true);
    PaintBox(2, 2, W - 4, H - 4, c1, true);
    PaintSegment(W - 2, 1, W - 2, H - 1, c2);
    PaintSegment(W - 3, 2, W - 3, H - 1, c2);
    PaintSegment(1, H - 2, W - 1, H - 2, c2);
    PaintSegment(2, H - 3, W - 2, H - 3, c2);
}

// The light frames go first and the dark lines cover the right and bottom. The outer frame is W -
// 1 by H - 1, so the last column and row belong to darkShadow alone.
void facetButton::Raised() {
    const int W = width_, H = height_;
    const SchemeColors& k = colors_;
    PaintBox(0, 0, W - 1, H - 1, k.highlight, true);
    PaintBox(1, 1, W - 2, H - 2, k.light, true);
    PaintSegment(W - 1, 0, W - 1, H, k.darkShadow);
    PaintSegment(W - 2, 1, W - 2, H - 1, k.shadow);
    PaintSegment(0, H - 1, W - 1, H - 1, k.darkShadow);
    PaintSegment(1, H - 2, W - 2, H - 2, k.shadow);
}

// The order matters, because later strokes correct earlier ones. Pixel (W - 3, 2), for example,
// gets face from the column line and then light from the last dot. Moving the dots ahead of the
// lines would lose the rounding.
void facetButton::RoundedFace() {
    const int W = width_, H = height_;
    const SchemeColors& k = colors_;
    OutlineB(k.darkShadow);
    CornerDots(k.darkShadow);
    PaintDot(1, 2, k.face);
    PaintDot(2, 1, k.face);
    PaintSegment(3, 2, W - 3, 2, k.highlight);
    PaintSegment(2, 2, 2, H - 3, k.highlight);
    PaintDot(3, 3, k.highlight);
    PaintSegment(W - 3, 1, W - 3, H - 3, k.face);
    PaintSegment(1, H - 3, W - 3, H - 3, k.face);
    PaintDot(W - 4, H - 4, k.face);
    PaintSegment(W - 2, 3, W - 2, H - 2, k.shadow);
    PaintSegment(3, H - 2, W - 2, H - 2, k.shadow);
    PaintDot(W - 3, H - 3, k.shadow);
    PaintDot(2, H - 2, k.face);
    PaintDot(2, H - 3, k.light);
    PaintDot(W - 2, 2, k.face);
    PaintDot(W - 3, 2, k.light);
}

// Like Bevel but starting at the very edge of the button, with no outline around it. The bottom
// lines start at the left edge, so the lower left corner takes c2.
void facetButton::DoubleEdge(ColorValue c1, ColorValue c2) {
    const int W = width_, H = height_;
    PaintBox(0, 0, W, H, c1, true);
    PaintBox(1, 1, W - 2, H - 2, c1, true);
    PaintSegment(W - 1, 0, W - 1, H, c2);
    PaintSegment(W - 2, 1, W - 2, H - 1, c2);
    PaintSegment(0, H - 1, W, H - 1, c2);
    PaintSegment(1, H - 2, W - 1, H - 2, c2);
}

// Darkens base row by row, reaching -amount at i = H. With H = 50 and amount 25 the step is 0.5,
// so row 1 gets -0.5, rounded to 0, and row 3 gets -1.5, rounded to -2. Upwards (down false) i = H
// falls one row below the face and row 0 is left to the outline; with down set, the darkest row is
// row 0.
void facetButton::Gradient(ColorValue base, int amount, bool down) {
    const int W = width_, H = height_;
    const float step = static_cast<float>(amount) / static_cast<float>(H);
    for (int i = 1; i <= H; ++i) {
        const float offset = -step * static_cast<float>(i);
        const ColorValue c = OffP(base, RoundEven(offset));
        const int y = down ? H - i : i;
        PaintSegment(0, y, W, y, c);
    }
}

// Centres a frame on the caption with 3 pixels to spare at the sides and 1 above and below. For a
// width of 100 and a text of 40, x is 27 and the frame is 46 wide. The text is measured in
// paintFont_, so bold must be set before the call.
void facetButton::FocusBox() {
    if (!hasFocus_) return;
    const int tw = surface_.TextWidth(caption_, paintFont_);
    const int th = surface_.TextHeight(paintFont_);
    const int x = (width_ - tw) / 2 - 3;
    const int y = (height_ - th) / 2 - 1;
    PaintBox(x, y, tw + 6, th + 2, kFocusBoxColor, true);
}

// During a paint hasFocus_ has already been masked by showFocusRect_, so with that flag off this
// is false even for a focused button.
bool facetButton::HotLook() const { return (showFocusRect_ && displayAsDefault_) || hasFocus_; }

// ---- recipes ----

void facetButton::PaintUp() {
    const int W = width_, H = height_;
    const SchemeColors& k = colors_;
    switch (buttonType_) {
        case 1:
            TextUp();
            OutlineA(k.darkShadow);
            Bevel(k.highlight, k.shadow);
            Focus();
            break;
        case 2:
            TextUp();
            // The default look moves the raised edge one pixel inwards to make room for a
            // darkShadow frame around the whole button.
            if (showFocusRect_ && displayAsDefault_) {
                PaintBox(1, 1, W - 2, H - 2, k.highlight, true);
                PaintBox(2, 2, W - 4, H - 4, k.light, true);
                PaintSegment(W - 2, 1, W - 2, H - 1, k.darkShadow);
                PaintSegment(W - 3, 2, W - 3, H - 1, k.shadow);
                PaintSegment(1, H - 2, W - 1, H - 2, k.darkShadow);
                PaintSegment(2, H - 3, W - 2, H - 3, k.shadow);
                Focus();
                PaintBox(0, 0, W, H, k.darkShadow, true);
            } else {
                Raised();
            }
            break;
        case 3: {
            // For a face of 0xC0C0C0 the base is 0xF0F0F0: each part goes from 192 to 240. All the
            // shades in the plain branch below are offsets from this base.
            const ColorValue base = OffP(k.face, 48);
            Gradient(base, 25, false);
            surface_.SetTextColor(k.text);
            TextUp();
            OutlineB(kBlueOutline);
            CornerDots(kBlueCorner);
            if (HotLook()) {
                // The frame comes first because the line at y = 2 then repaints its whole top side
                // in a paler colour.
                PaintBox(1, 2, W - 2, H - 4, 0xE7AE8C, true);
                PaintSegment(2, H - 2, W - 2, H - 2, 0xEF826B);
                PaintSegment(2, 1, W - 2, 1, 0xFFE7CE);
                PaintSegment(1, 2, W - 1, 2, 0xF7D7BD);
                PaintSegment(2, 3, 2, H - 3, 0xF0D1B5);
                PaintSegment(W - 3, 3, W - 3, H - 3, 0xF0D1B5);
            } else {
                // Dark at the bottom and right, light at the top. With a base of 240 per part, the
                // +16 of the top line reaches the limit and gives 255.
                PaintSegment(2, H - 2, W - 2, H - 2, OffP(base, -48));
                PaintSegment(1, H - 3, W - 2, H - 3, OffP(base, -32));
                PaintSegment(W - 2, 2, W - 2, H - 2, OffP(base, -36));
                PaintSegment(W - 3, 3, W - 3, H - 3, OffP(base, -24));
                PaintSegment(2, 1, W - 2, 1, OffP(base, 16));
                PaintSegment(1, 2, W - 2, 2, OffP(base, 10));
                PaintSegment(1, 2, 1, H - 2, OffP(base, -5));
                PaintSegment(2, 3, 2, H - 3, OffP(base, -10));
            }
            break;
        }
        case 4:
            PaintBox(1, 1, W - 2, H - 2, k.light, false);
            TextUp();
            RoundedFace();
            break;
        case 5:
            paintFont_.setBold(true);
            PaintBox(1, 1, W - 1, H - 1, Off(k.face, 12), false);
            TextUp();
            // Two frames one pixel apart, light at (1, 1) and dark at (0, 0), make an etched
            // border. The dark one must be second to win where they cross, and the two dots then
            // soften the crossings at (1, H - 2) and (W - 2, 1).
            PaintBox(1, 1, W - 1, H - 1, k.highlight, true);
            PaintBox(0, 0, W - 1, H - 1, Off(k.shadow, -26), true);
            PaintDot(1, H - 2, Off(k.shadow, 26));
            PaintDot(W - 2, 1, Off(k.shadow, 26));
            FocusBox();
            break;
        case 6:
            TextUp();
            DoubleEdge(Off(k.light, 8), k.shadow);
            Focus();
            break;
        case 7:
            TextUp();
            PaintBox(0, 0, W, H, k.highlight, true);
            PaintSegment(W - 1, 0, W - 1, H, k.shadow);
            PaintSegment(0, H - 1, W, H - 1, k.shadow);
            Focus();
            break;
        default:
            break;
    }
}

// Mirrors PaintUp with light and dark sides exchanged and, except for type 5, the caption at its
// down position.
void facetButton::PaintDown() {
    const int W = width_, H = height_;
    const SchemeColors& k = colors_;
    switch (buttonType_) {
        case 1:
            TextDown();
            OutlineA(k.darkShadow);
            Bevel(k.shadow, k.highlight);
            Focus();
            break;
        case 2:
            TextDown();
            // With showFocusRect_ on, the pressed face is flat, two dark frames all round;
            // otherwise it is sunken, with light right and bottom sides.
            if (showFocusRect_) {
                PaintBox(0, 0, W, H, k.darkShadow, true);
                PaintBox(1, 1, W - 2, H - 2, k.shadow, true);
                Focus();
            } else {
                PaintBox(0, 0, W - 1, H - 1, k.darkShadow, true);
                PaintBox(1, 1, W - 2, H - 2, k.shadow, true);
                PaintSegment(W - 1, 0, W - 1, H, k.highlight);
                PaintSegment(W - 2, 1, W - 2, H - 1, k.light);
                PaintSegment(0, H - 1, W - 1, H - 1, k.highlight);
                PaintSegment(1, H - 2, W - 2, H - 2, k.light);
            }
            break;
        case 3: {
            // Two steps, not one offset of 16, because the first one clamps: a red of 240 goes to
            // 255 and then to 223, where a single step would give 255.
            const ColorValue base = OffP(OffP(k.face, 48), -32);
            Gradient(base, 15, true);
            surface_.SetTextColor(k.text);
            TextDown();
            OutlineB(kBlueOutline);
            CornerDots(kBlueCorner);
            PaintSegment(2, H - 2, W - 2, H - 2, OffP(base, 16));
            PaintSegment(1, H - 3, W - 2, H - 3, OffP(base, 10));
            PaintSegment(W - 2, 2, W - 2, H - 2, OffP(base, 5));
            PaintSegment(W - 3, 3, W - 3, H - 3, base);
            PaintSegment(2, 1, W - 2, 1, OffP(base, -32));
            PaintSegment(1, 2, W - 2, 2, OffP(base, -24));
            PaintSegment(1, 2, 1, H - 2, OffP(base, -32));
            PaintSegment(2, 2, 2, H - 2, OffP(base, -22));
            break;
        }
        case 4:
            // This face is darker than the shadow colour (128 becomes 112), so the caption
            // switches to light.
            PaintBox(1, 1, W - 2, H - 2, Off(k.shadow, -16), false);
            surface_.SetTextColor(k.light);
            TextDown();
            OutlineB(k.darkShadow);
            PaintBox(1, 1, W - 2, H - 2, Off(k.shadow, -64), true);
            PaintBox(2, 2, W - 4, H - 4, Off(k.shadow, -32), true);
            PaintDot(2, 2, Off(k.shadow, -64));
            PaintDot(3, 3, Off(k.shadow, -32));
            // Has to follow the -64 frame, which runs through the same four pixels.
            CornerDots(k.darkShadow);
            PaintSegment(W - 3, 1, W - 3, H - 3, k.shadow);
            PaintSegment(1, H - 3, W - 2, H - 3, k.shadow);
            PaintDot(W - 4, H - 4, k.shadow);
            PaintSegment(W - 2, 3, W - 2, H - 2, Off(k.shadow, -16));
            PaintSegment(3, H - 2, W - 2, H - 2, Off(k.shadow, -16));
            // From here on single dots retouch pixels the lines above have just painted, such as
            // (W - 2, H - 3), so they must stay last.
            PaintDot(W - 2, H - 3, Off(k.shadow, -32));
            PaintDot(W - 3, H - 2, Off(k.shadow, -32));
            PaintDot(2, H - 2, Off(k.shadow, -32));
            PaintDot(2, H - 3, Off(k.shadow, -16));
            PaintDot(1, H - 3, Off(k.shadow, -16));
            PaintDot(W - 2, 2, Off(k.shadow, -32));
            PaintDot(W - 3, 2, Off(k.shadow, -16));
            PaintDot(W - 3, 1, Off(k.shadow, -16));
            break;
        case 5:
            paintFont_.setBold(true);
            PaintBox(1, 1, W - 2, H - 2, Off(k.shadow, 16), false);
            PaintBox(0, 0, W - 1, H - 1, Off(k.shadow, -26), true);
            PaintSegment(W - 1, 1, W - 1, H, k.highlight);
            PaintSegment(1, H - 1, W - 1, H - 1, k.highlight);
            // The caption keeps its up position; only the fill and border show the press. It is
            // drawn after the fill, which would cover it.
            TextUp();
            FocusBox();
            break;
        case 6:
            TextDown();
            DoubleEdge(k.shadow, Off(k.light, 8));
            Focus();
            break;
        case 7:
            TextDown();
            PaintBox(0, 0, W, H, k.shadow, true);
            PaintSegment(W - 1, 0, W - 1, H, k.highlight);
            PaintSegment(0, H - 1, W - 1, H - 1, k.highlight);
            Focus();
            break;
        default:
            break;
    }
}

// No focus mark is drawn here. PaintButton sets no text colour for a disabled button, so each
// recipe must set its own before drawing the caption.
void facetButton::PaintDisabled() {
    const int W = width_, H = height_;
    const SchemeColors& k = colors_;
    switch (buttonType_) {
        case 1:
            Emboss();
            OutlineA(k.darkShadow);
            Bevel(k.highlight, k.shadow);
            break;
        case 2:
            Emboss();
            Raised();
            break;
        case 3: {
            const ColorValue base = OffP(k.face, 48);
            // A flat fill in place of the gradient. From a base of 240 the red and green parts are
            // 216 for the fill, 136 for the caption, 156 for the outline and 168 for the corner
            // dots.
            PaintBox(0, 0, W, H, OffP(base, -24), false);
            surface_.SetTextColor(OffP(base, -104));
            TextUp();
            OutlineB(OffP(base, -84));
            CornerDots(OffP(base, -72));
            break;
        }
        case 4:
            PaintBox(1, 1, W - 2, H - 2, k.light, false);
            Emboss();
            RoundedFace();
            break;
        case 5:
            paintFont_.setBold(true);
            surface_.SetTextColor(k.shadow);
            TextUp();
            PaintBox(0, 0, W, H, k.shadow, true);
            break;
        case 6:
            surface_.SetTextColor(k.shadow);
            TextUp();
            DoubleEdge(Off(k.light, 8), k.shadow);
            break;
        case 7:
            Emboss();
            PaintBox(0, 0, W, H, k.highlight, true);
            PaintSegment(W - 1, 0, W - 1, H, k.shadow);
            PaintSegment(0, H - 1, W - 1, H - 1, k.shadow);
            break;
        default:
            break;
    }
}

} // namespace ui
