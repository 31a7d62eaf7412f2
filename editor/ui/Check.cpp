/*
 * Keeps the check box's value and picks its picture; ImageToggle does the mouse and timer work.
 */
#include "Check.h"

namespace ui {

// Called here because the base constructor cannot reach this class's overrides.
Check::Check(QWidget* parent, const QString& name) : ImageToggle(parent, name) { UserControl_InitProperties(); }

void Check::SetValue(std::int32_t value) {
    value_ = value;
    ShowRestingPicture();
}

QImage Check::PictureFor(ToggleLook look) const {
    const auto picture = CheckPictureFor(value_, look);
    return picture ? PictureOf(*picture) : QImage();
}

void Check::ToggleValue() {
    if (value_ == 1 || value_ == 2) {
        value_ = 0;
    } else if (value_ == 0) {
        value_ = 1;
    }
}

} // namespace ui
