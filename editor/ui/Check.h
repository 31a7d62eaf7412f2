#pragma once
// Check: an image check box of three values, 0 unchecked, 1 checked and
// 2 greyed. Other values are stored but show no picture and a click leaves
// them as they are.
#include <cstdint>

#include "ImageToggle.h"

namespace ui {

class Check : public ImageToggle {
    Q_OBJECT

public:
    // A new control, given the properties of a new control; a loaded one then
    // takes its saved ones by UserControl_ReadProperties.
    explicit Check(QWidget* parent = nullptr, const QString& name = QStringLiteral("Check"));

    std::int32_t Value() const { return value_; }
    // Shows the idle picture of the new value, or the disabled one.
    void SetValue(std::int32_t value);

protected:
    QImage PictureFor(ToggleLook look) const override;
    void ToggleValue() override;
    QVariant ValueProperty() const override { return value_; }
    QVariant DefaultValue() const override { return std::int32_t{0}; }
    void SetValueProperty(const QVariant& value) override { SetValue(value.toInt()); }

private:
    std::int32_t value_ = 0;
};

} // namespace ui
