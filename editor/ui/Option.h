#pragma once
// Option: an image option button. A click makes it true and never clears it;
// it does not touch other option buttons.
#include "ImageToggle.h"

namespace ui {

class Option : public ImageToggle {
    Q_OBJECT

public:
    // A new control, given the properties of a new control; a loaded one then
    // takes its saved ones by UserControl_ReadProperties.
    explicit Option(QWidget* parent = nullptr, const QString& name = QStringLiteral("Option"));

    bool Value() const { return value_; }
    // Shows the idle picture of the new value, or the disabled one.
    void SetValue(bool value);

protected:
    QImage PictureFor(ToggleLook look) const override { return PictureOf(OptionPictureFor(value_, look)); }
    void ToggleValue() override { value_ = true; }
    QVariant ValueProperty() const override { return value_; }
    QVariant DefaultValue() const override { return false; }
    void SetValueProperty(const QVariant& value) override { SetValue(value.toBool()); }

private:
    bool value_ = false;
};

} // namespace ui
