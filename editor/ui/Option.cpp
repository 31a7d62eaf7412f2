/*
 * Gives a new option button its initial properties and refreshes its picture when the value is
 * set.
 */
#include "Option.h"

namespace ui {

Option::Option(QWidget* parent, const QString& name) : ImageToggle(parent, name) { UserControl_InitProperties(); }

void Option::SetValue(bool value) {
    // Stored first, because PictureFor reads value_.
    value_ = value;
    ShowRestingPicture();
}

} // namespace ui
