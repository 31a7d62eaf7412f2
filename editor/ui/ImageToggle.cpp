/*
 * Shows the picture for the current value and look, and turns mouse input on the picture or the
 * caption into the control's signals. An event filter on both labels leads to shared handlers: a
 * press stops the timer and shows the pressed picture, a release changes the value, emits Click
 * and then MouseUp, and restarts the timer. Its ticks choose between the idle and the over
 * picture. A derived constructor must run UserControl_InitProperties, because the control ignores
 * the mouse until SetEnabled has made it active.
 */
#include "ImageToggle.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include "InputCodes.h"
#include "qtkit/FormBuilder.h"

namespace ui {

namespace {

// Event coordinates are in the control's scale: twips.
float Twips(qreal pixels) { return static_cast<float>(pixels * qtkit::kTwipsPerPixel); }

} // namespace

ImageToggle::ImageToggle(QWidget* parent, const QString& name) : QWidget(parent), name_(name) {
    setObjectName(name);
    Image1 = qtkit::MakeLabel(this, "Image1", QString(), {0, 0, 195, 195});
    // Starts with no width; UserControl_Resize gives it one.
    BesideButton = qtkit::MakeLabel(this, "BesideButton", QString(), {250, 0, 0, 225});
    Timer1 = qtkit::Named(new QTimer(this), "Timer1");
    Timer1->setInterval(kTrackingInterval);
    Image1->installEventFilter(this);
    BesideButton->installEventFilter(this);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    // Always as high as the picture.
    setFixedHeight(Image1->height());
}

QString ImageToggle::Caption() const { return BesideButton->text(); }
void ImageToggle::SetCaption(const QString& value) { BesideButton->setText(value); }
QFont ImageToggle::Font() const { return BesideButton->font(); }
void ImageToggle::SetFont(const QFont& value) { BesideButton->setFont(value); }

void ImageToggle::SetCaptionColor(ColorValue color) {
    QPalette palette = BesideButton->palette();
    palette.setColor(QPalette::WindowText, ToQColor(color));
    BesideButton->setPalette(palette);
}

// Keeps its own flag and does not call QWidget::setEnabled, so mouse events still arrive at a
// disabled control and the handlers have to test active_.
void ImageToggle::SetEnabled(bool value) {
    enabled_ = value;
    if (value) {
        ShowPicture(ToggleLook::Idle);
        active_ = true;
        SetCaptionColor(kCaptionColor);
        if (userMode_) Timer1->start();
    } else {
        ShowPicture(ToggleLook::Disabled);
        // A later tick would paint the idle or over picture over the disabled one.
        Timer1->stop();
        active_ = false;
        SetCaptionColor(kDisabledCaptionColor);
    }
}

// Turning it on does not start the timer; that waits for the next show, enabling or release.
void ImageToggle::SetAmbientUserMode(bool value) {
    userMode_ = value;
    if (!value) Timer1->stop();
}

void ImageToggle::ShowPicture(ToggleLook look) {
    const QImage picture = PictureFor(look);
    // With a null image the label keeps the picture it had.
    if (!picture.isNull()) Image1->setPixmap(QPixmap::fromImage(picture));
}

void ImageToggle::ShowRestingPicture() { ShowPicture(enabled_ ? ToggleLook::Idle : ToggleLook::Disabled); }

QFont ImageToggle::ContainerFont() const { return parentWidget() ? parentWidget()->font() : QApplication::font(); }

void ImageToggle::UserControl_InitProperties() {
    // For Check this first shows the disabled picture, since enabled_ is still false; SetEnabled
    // below replaces it with the idle one.
    SetValueProperty(DefaultValue());
    SetCaption(name_);
    SetEnabled(true);
    SetFont(ContainerFont());
}

void ImageToggle::UserControl_ReadProperties(const PropertyBag& bag) {
    SetValueProperty(bag.ReadProperty(QStringLiteral("Value"), DefaultValue()));
    SetCaption(bag.ReadProperty(QStringLiteral("Caption"), name_).toString());
    SetEnabled(bag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
    SetFont(bag.ReadProperty(QStringLiteral("Font"), ContainerFont()).value<QFont>());
}

// Names and defaults must stay the same as in UserControl_ReadProperties, or a property left at
// its default could come back different.
void ImageToggle::UserControl_WriteProperties(PropertyBag& bag) const {
    bag.WriteProperty(QStringLiteral("Value"), ValueProperty(), DefaultValue());
    bag.WriteProperty(QStringLiteral("Caption"), Caption(), name_);
    bag.WriteProperty(QStringLiteral("Enabled"), enabled_, true);
    bag.WriteProperty(QStringLiteral("Font"), Font(), ContainerFont());
}

bool ImageToggle::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Image1 && watched != BesideButton) return QWidget::eventFilter(watched, event);
    const bool onPicture = watched == Image1;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: {
            const auto* e = static_cast<QMouseEvent*>(event);
            const short button = MouseButtonCode(e->button());
            const short shift = ShiftCode(e->modifiers());
            const float x = Twips(e->position().x());
            const float y = Twips(e->position().y());
            if (event->type() == QEvent::MouseButtonPress) {
                onPicture ? Image1_MouseDown(button, shift, x, y) : BesideButton_MouseDown(button, shift, x, y);
            } else {
                onPicture ? Image1_MouseUp(button, shift, x, y) : BesideButton_MouseUp(button, shift, x, y);
            }
            // Both events end here, so neither the label nor the control behind it handles them
            // again.
            return true;
        }
        case QEvent::MouseButtonDblClick:
            // The second press of a double click is no press; only the picture has a double click.
            if (onPicture) Image1_DblClick();
            // The release that follows still arrives as a normal one, so a double click changes
            // the value twice: a Check at 0 goes to 1 and back to 0.
            return true;
        default:
            return QWidget::eventFilter(watched, event);
    }
}

void ImageToggle::Image1_MouseDown(short button, short shift, float x, float y) {
    if (!active_) return;
    // A handler of the signal may delete the control. The guarded pointer is then null, and no
    // member may be touched after that.
    QPointer<ImageToggle> self(this);
    emit MouseDown(button, shift, x, y);
    if (!self) return;
    // A running timer would replace the pressed picture at its next tick.
    Timer1->stop();
    ShowPicture(ToggleLook::Pressed);
}

void ImageToggle::Image1_MouseUp(short button, short shift, float x, float y) {
    if (!active_) return;
    // The value changes before Click, so a handler reads the new one.
    ToggleValue();
    QPointer<ImageToggle> self(this);
    emit Click();
    if (!self) return;
    emit MouseUp(button, shift, x, y);
    if (!self) return;
    // The release itself shows no picture; the new value's picture appears with the next tick.
    if (userMode_) Timer1->start();
}

void ImageToggle::Image1_DblClick() {
    if (active_) emit DblClick();
}

void ImageToggle::BesideButton_MouseDown(short button, short shift, float x, float y) {
    // Here x and y count from the caption's corner, not from the picture's.
    Image1_MouseDown(button, shift, x, y);
}

void ImageToggle::BesideButton_MouseUp(short button, short shift, float x, float y) {
    Image1_MouseUp(button, shift, x, y);
}

void ImageToggle::Timer1_Timer() {
    // The picture and the caption have no windows of their own: the whole
    // control counts, a window lying over it does not.
    QWidget* under = QApplication::widgetAt(QCursor::pos());
    // The widget found is usually one of the two labels, hence the ancestor test. It is null when
    // the pointer is over none of the application's windows.
    const bool over = under && (under == this || isAncestorOf(under));
    ShowPicture(over ? ToggleLook::Over : ToggleLook::Idle);
}

// Takes the full control width although the caption starts further right; what sticks out is
// clipped by the control.
void ImageToggle::UserControl_Resize() { BesideButton->resize(width(), BesideButton->height()); }

void ImageToggle::UserControl_Show() {
    // A disabled control keeps its disabled picture: the timer would replace it.
    if (userMode_ && enabled_) Timer1->start();
}

void ImageToggle::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UserControl_Resize();
}

void ImageToggle::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, such as restoring a minimised window, and
    // does not count as a new one.
    if (!event->spontaneous()) UserControl_Show();
}

} // namespace ui
