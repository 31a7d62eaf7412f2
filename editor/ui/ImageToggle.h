#pragma once
// The one design behind Check and Option: a control that draws nothing
// itself but shows a small stored picture for its value and look, with a
// caption beside it. The pointer is followed by polling on a fast timer, so
// the picture changes as it enters or leaves the control. Properties persist
// through the container's property bag.
#include <QFont>
#include <QImage>
#include <QString>
#include <QVariant>
#include <QWidget>

#include "PropertyBag.h"
#include "SystemColors.h"
#include "TogglePictures.h"

class QLabel;
class QTimer;

namespace ui {

class ImageToggle : public QWidget {
    Q_OBJECT

public:
    // The caption's colours, enabled and disabled.
    static constexpr ColorValue kCaptionColor = 0x000000;
    static constexpr ColorValue kDisabledCaptionColor = 0x92A1A1;
    // How often the pointer is looked for, in milliseconds.
    static constexpr int kTrackingInterval = 1;

    QString Caption() const;
    void SetCaption(const QString& value);
    QFont Font() const;
    void SetFont(const QFont& value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    QWidget* hWnd() { return this; }

    // The container's ambient UserMode: false in a designer, where the
    // pointer is never followed. Read when the control is shown or enabled;
    // turning it off stops the following at once.
    bool AmbientUserMode() const { return userMode_; }
    void SetAmbientUserMode(bool value);

    void UserControl_ReadProperties(const PropertyBag& bag);
    void UserControl_WriteProperties(PropertyBag& bag) const;

    // The children, by their fixed names: the picture, the caption and the
    // timer that follows the pointer.
    QLabel* Image1 = nullptr;
    QLabel* BesideButton = nullptr;
    QTimer* Timer1 = nullptr;

signals:
    void Click();
    void DblClick();
    void MouseUp(short button, short shift, float x, float y);
    void MouseDown(short button, short shift, float x, float y);

protected:
    // name: the control's name, which a new control takes as its caption.
    ImageToggle(QWidget* parent, const QString& name);

    // The picture of the current value in a look; a null image for none.
    virtual QImage PictureFor(ToggleLook look) const = 0;
    // What a release does to the value, without showing a picture.
    virtual void ToggleValue() = 0;
    virtual QVariant ValueProperty() const = 0;
    virtual QVariant DefaultValue() const = 0;
    virtual void SetValueProperty(const QVariant& value) = 0;

    // The picture of the current value for the enabled flag (after a Value write).
    void ShowRestingPicture();
    // A new control's properties; run by the derived constructor.
    void UserControl_InitProperties();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ShowPicture(ToggleLook look);
    QFont ContainerFont() const;
    void SetCaptionColor(ColorValue color);

    void Image1_MouseDown(short button, short shift, float x, float y);
    void Image1_MouseUp(short button, short shift, float x, float y);
    void Image1_DblClick();
    void BesideButton_MouseDown(short button, short shift, float x, float y);
    void BesideButton_MouseUp(short button, short shift, float x, float y);
    void Timer1_Timer();
    void UserControl_Resize();
    void UserControl_Show();

    QString name_;
    bool active_ = false;
    bool enabled_ = false;
    bool userMode_ = true;
};

} // namespace ui
