/*
 * Translates Qt events into the UserControl_ handlers, which update the button's state, repaint
 * the face and emit the matching signals. The face is drawn into surface_, and paintEvent only
 * copies that image to the screen. Mouse, space bar and access key all end in UserControl_Click,
 * the one place that emits Click. Property writes store the value, refresh what is derived from it
 * (scheme colours, region or shortcut), repaint, and then report their key. A resize renews the
 * rectangles, surface and window mask together.
 */
#include "facetButton.h"

#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

#include "InputCodes.h"
#include "facetAccessKey.h"
#include "facetRegion.h"

namespace ui {

namespace {

const QString kKeyButtonType = QStringLiteral("BTYPE");
const QString kKeyCaption = QStringLiteral("TX");
const QString kKeyEnabled = QStringLiteral("ENAB");
const QString kKeyFont = QStringLiteral("FONT");
const QString kKeyColorScheme = QStringLiteral("COLTYPE");
const QString kKeyShowFocusRect = QStringLiteral("FOCUSR");
const QString kKeyBackColor = QStringLiteral("BCOL");
const QString kKeyForeColor = QStringLiteral("FCOL");

constexpr int kDefaultButtonType = 2;
constexpr short kLeftButton = 1;
constexpr short kRightButton = 2;

} // namespace

facetButton::facetButton(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Tracking delivers moves with no button held as well, so MouseMove is emitted while the
    // pointer merely passes over.
    setMouseTracking(true);
    UserControl_Initialize();
    UserControl_InitProperties();
}

facetButton::~facetButton() = default;

// ---- lifecycle ----

void facetButton::UserControl_Initialize() {
    // UserControl_Click only accepts the left button as the last one used. Starting with it lets
    // the access key work before any mouse press.
    lastMouseButton_ = kLeftButton;
    // Left and top of the pressed caption are set just once; UserControl_Resize later renews only
    // right and bottom.
    captionDown_.left = 2;
    captionDown_.top = 2;
    ComputeSchemeColors();
}

void facetButton::UserControl_InitProperties() {
    enabled_ = true;
    showFocusRect_ = true;
    font_ = QWidget::font();
    buttonType_ = kDefaultButtonType;
    colorScheme_ = kSchemeSystem;
    backColor_ = SysColor(SystemColor::ButtonFace, palette());
    foreColor_ = SysColor(SystemColor::ButtonText, palette());
}

// Loads straight into the fields instead of through the setters, so no PropertyChanged is emitted
// and loading does not mark the container as modified. A missing key falls back to the same value
// that UserControl_InitProperties gives a new control.
void facetButton::UserControl_ReadProperties(const PropertyBag& bag) {
    buttonType_ = bag.ReadProperty(kKeyButtonType, kDefaultButtonType).toInt();
    caption_ = bag.ReadProperty(kKeyCaption, QString()).toString();
    enabled_ = bag.ReadProperty(kKeyEnabled, true).toBool();
    font_ = bag.ReadProperty(kKeyFont, QWidget::font()).value<QFont>();
    colorScheme_ = bag.ReadProperty(kKeyColorScheme, static_cast<int>(kSchemeSystem)).toInt();
    showFocusRect_ = bag.ReadProperty(kKeyShowFocusRect, true).toBool();
    backColor_ = bag.ReadProperty(kKeyBackColor, SysColor(SystemColor::ButtonFace, palette())).toInt();
    foreColor_ = bag.ReadProperty(kKeyForeColor, SysColor(SystemColor::ButtonText, palette())).toInt();
    QWidget::setEnabled(enabled_);
    QWidget::setFont(font_);
    // The colours derive from the scheme and both colour properties, so they are worked out after
    // those are read and before the face is painted.
    ComputeSchemeColors();
    UpdateAccessKey();
    PaintButton(kStateUp, true);
}

void facetButton::UserControl_WriteProperties(PropertyBag& bag) const {
    bag.WriteProperty(kKeyButtonType, buttonType_);
    bag.WriteProperty(kKeyCaption, caption_);
    bag.WriteProperty(kKeyEnabled, enabled_);
    bag.WriteProperty(kKeyFont, font_);
    bag.WriteProperty(kKeyColorScheme, colorScheme_);
    bag.WriteProperty(kKeyShowFocusRect, showFocusRect_);
    bag.WriteProperty(kKeyBackColor, backColor_);
    bag.WriteProperty(kKeyForeColor, foreColor_);
}

// ---- properties ----

void facetButton::SetBackColor(ColorValue value) {
    backColor_ = value;
    ComputeSchemeColors();
    // Painting with lastState_ keeps a held button looking pressed while its colour changes;
    // setters that pass kStateUp release it.
    PaintButton(lastState_, true);
    emit PropertyChanged(kKeyBackColor);
}

void facetButton::SetForeColor(ColorValue value) {
    foreColor_ = value;
    ComputeSchemeColors();
    PaintButton(lastState_, true);
    emit PropertyChanged(kKeyForeColor);
}

void facetButton::SetButtonType(int value) {
    buttonType_ = value;
    // The window region depends on the button type, so the resize path runs to rebuild the region
    // and set the mask again.
    UserControl_Resize();
    PaintButton(kStateUp, true);
    emit PropertyChanged(kKeyButtonType);
}

void facetButton::SetCaption(const QString& value) {
    caption_ = value;
    UpdateAccessKey();
    PaintButton(kStateUp, true);
    emit PropertyChanged(kKeyCaption);
}

void facetButton::SetEnabled(bool value) {
    enabled_ = value;
    PaintButton(kStateUp, true);
    QWidget::setEnabled(value);
    emit PropertyChanged(kKeyEnabled);
}

void facetButton::SetFont(const QFont& value) {
    font_ = value;
    QWidget::setFont(value);
    PaintButton(kStateUp, true);
    emit PropertyChanged(kKeyFont);
}

void facetButton::SetColorScheme(int value) {
    colorScheme_ = value;
    ComputeSchemeColors();
    PaintButton(kStateUp, true);
    emit PropertyChanged(kKeyColorScheme);
}

void facetButton::SetShowFocusRect(bool value) {
    showFocusRect_ = value;
    PaintButton(lastState_, true);
    emit PropertyChanged(kKeyShowFocusRect);
}

// The flag belongs to the container and is not saved, so no PropertyChanged goes out.
void facetButton::SetDisplayAsDefault(bool value) {
    displayAsDefault_ = value;
    UserControl_AmbientChanged();
}

// ---- colours, region, access key ----

void facetButton::ComputeSchemeColors() { colors_ = SchemeColorsFor(colorScheme_, backColor_, foreColor_, palette()); }

void facetButton::BuildButtonRegion() { region_ = FacetButtonRegion(buttonType_, width_, height_); }

void facetButton::UpdateAccessKey() {
    accessKeys_ = AccessKeyOf(caption_);
    // Without an access key the shortcut has to go, or the old key would still press the button
    // after a caption change.
    if (accessKeys_.isEmpty()) {
        delete accessShortcut_;
        accessShortcut_ = nullptr;
        return;
    }
    // One shortcut is made and connected once, then only given new keys. Connecting again on each
    // caption would make a single key press click several times.
    if (!accessShortcut_) {
        accessShortcut_ = new QShortcut(this);
        connect(accessShortcut_, &QShortcut::activated, this, [this] { UserControl_AccessKeyPress(); });
    }
    // The caption "&Open" gives "o", and the rebuilt "&o" becomes Alt+O. AccessKeyOf never returns
    // "&" itself, so the added ampersand always marks a real key.
    accessShortcut_->setKey(QKeySequence::mnemonic(QStringLiteral("&") + accessKeys_));
}

// ---- notifications ----

void facetButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UserControl_Resize();
}

void facetButton::UserControl_Resize() {
    // The new size is stored first, because the region built below reads these fields. The surface
    // must also have its new size before the final paint.
    height_ = QWidget::height();
    width_ = QWidget::width();
    captionUp_ = {0, 0, width_, height_};
    captionDown_.right = width_;
    captionDown_.bottom = height_;
    // The focus rectangle sits 4 pixels inside each edge: a 100 x 30 button gets 4, 4, 96, 26.
    focusRect_ = {4, 4, width_ - 4, height_ - 4};
    surface_.Resize(width_, height_, logicalDpiY());
    BuildButtonRegion();
    // A region without pixels hides the whole window; an empty mask would show it all.
    setMask(region_.isEmpty() ? QRegion(-1, -1, 1, 1) : region_);
    PaintButton(kStateUp, true);
}

void facetButton::paintEvent(QPaintEvent*) {
    // Before the first resize there may be no image yet, and then nothing is drawn.
    if (surface_.Image().isNull()) return;
    QPainter painter(this);
    painter.drawImage(0, 0, surface_.Image());
}

void facetButton::UserControl_AmbientChanged() { PaintButton(lastState_, true); }

void facetButton::UserControl_AccessKeyPress() { UserControl_Click(); }

void facetButton::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    UserControl_GotFocus();
}

void facetButton::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    UserControl_LostFocus();
}

void facetButton::UserControl_GotFocus() {
    hasFocus_ = true;
    PaintButton(lastState_, true);
}

void facetButton::UserControl_LostFocus() {
    hasFocus_ = false;
    PaintButton(lastState_, true);
}

void facetButton::UserControl_Click() {
    // A release of any mouse button over the control arrives here, so the remembered button keeps
    // right and middle clicks from becoming Click.
    if (lastMouseButton_ != kLeftButton || !enabled_) return;
    PaintButton(kStateUp, true);
    // repaint() draws at once, unlike update(), so the raised face is on screen before the
    // handlers of Click run, however long they take.
    repaint();
    emit Click();
}

void facetButton::UserControl_DblClick() {
    // Handled as another left press, so quick clicking shows the pressed face each time. Listeners
    // get the fixed values 1, 1, 1, 1, not the real position or modifiers.
    if (lastMouseButton_ == kLeftButton) UserControl_MouseDown(1, 1, 1, 1);
}

void facetButton::UserControl_MouseDown(short button, short shift, float x, float y) {
    // Stored for the right button too, although it does not press the face; UserControl_Click
    // needs it to tell the two apart.
    lastMouseButton_ = static_cast<std::uint8_t>(button);
    if (button != kRightButton) PaintButton(kStateDown, false);
    emit MouseDown(button, shift, x, y);
}

void facetButton::UserControl_MouseMove(short button, short shift, float x, float y) {
    // Codes 0 and 1 are no button and the left one alone. With the left button held, leaving the
    // control raises the face and coming back presses it again; other buttons leave it as it is.
    if (button < 2) {
        const bool inside = x >= 0 && y >= 0 && x <= width_ && y <= height_;
        if (!inside) {
            PaintButton(kStateUp, false);
        } else if (button == kLeftButton) {
            PaintButton(kStateDown, false);
        }
    }
    emit MouseMove(button, shift, x, y);
}

void facetButton::UserControl_MouseUp(short button, short shift, float x, float y) {
    if (button != kRightButton) PaintButton(kStateUp, false);
    emit MouseUp(button, shift, x, y);
}

void facetButton::UserControl_KeyDown(short keyCode, short shift, bool autoRepeat) {
    // Emitted before the repeat check, so listeners hear every repeat of a held space bar while
    // MouseDown comes once.
    emit KeyDown(keyCode, shift);
    // A held space bar repeats its key-down; the press it stands for was made once.
    if (autoRepeat && keyCode == kKeySpace && lastKey_ == kKeySpace) return;
    lastKey_ = static_cast<std::uint8_t>(keyCode);
    switch (keyCode) {
        case kKeySpace:
            UserControl_MouseDown(1, 1, 1, 1);
            break;
        case kKeyRight:
        case kKeyDown:
            // Right and down go to the next control in the tab order, left and up to the previous
            // one.
            focusNextPrevChild(true);
            break;
        case kKeyLeft:
        case kKeyUp:
            focusNextPrevChild(false);
            break;
        default:
            break;
    }
}

void facetButton::UserControl_KeyPress(short keyAscii) { emit KeyPress(keyAscii); }

void facetButton::UserControl_KeyUp(short keyCode, short shift) {
    emit KeyUp(keyCode, shift);
    // The last key pressed must still be the space bar. Pressing another key in between replaces
    // lastKey_, and the release then makes no click.
    if (lastKey_ == kKeySpace && keyCode == kKeySpace) {
        UserControl_MouseUp(1, 1, 1, 1);
        // A right press while the space bar was held would have replaced the remembered button,
        // and UserControl_Click would then ignore the key.
        lastMouseButton_ = kLeftButton;
        UserControl_Click();
    }
}

// ---- platform input to notifications ----

void facetButton::mousePressEvent(QMouseEvent* event) {
    clickPending_ = true;
    const QPointF p = event->position();
    UserControl_MouseDown(MouseButtonCode(event->button()), ShiftCode(event->modifiers()), static_cast<float>(p.x()),
                          static_cast<float>(p.y()));
}

void facetButton::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    // MouseUp goes out before Click, the same order as on the space bar path, and also when the
    // pointer has left the control.
    UserControl_MouseUp(MouseButtonCode(event->button()), ShiftCode(event->modifiers()), static_cast<float>(p.x()),
                        static_cast<float>(p.y()));
    // A press and release over the control make the platform's click.
    const bool over = rect().contains(p.toPoint());
    if (clickPending_ && over) {
        clickPending_ = false;
        UserControl_Click();
    }
    clickPending_ = false;
}

void facetButton::mouseDoubleClickEvent(QMouseEvent*) {
    // The second press of a double click comes as the double click alone.
    clickPending_ = false;
    // With clickPending_ false, the release that follows a double click emits MouseUp but no
    // second Click.
    UserControl_DblClick();
}

void facetButton::mouseMoveEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    // A move event names no single button, so the set of held buttons is passed here, where press
    // and release pass the one that changed.
    UserControl_MouseMove(MouseButtonsCode(event->buttons()), ShiftCode(event->modifiers()), static_cast<float>(p.x()),
                          static_cast<float>(p.y()));
}

void facetButton::keyPressEvent(QKeyEvent* event) {
    UserControl_KeyDown(KeyCodeOf(*event), ShiftCode(event->modifiers()), event->isAutoRepeat());
    // Zero means the key has no character, so such keys give KeyDown without KeyPress. When both
    // are sent, KeyDown comes first.
    const short ascii = KeyAsciiOf(*event);
    if (ascii != 0) UserControl_KeyPress(ascii);
}

void facetButton::keyReleaseEvent(QKeyEvent* event) {
    // The window system sends no key-up between the repeats of a held key.
    if (event->isAutoRepeat()) return;
    UserControl_KeyUp(KeyCodeOf(*event), ShiftCode(event->modifiers()));
}

} // namespace ui
