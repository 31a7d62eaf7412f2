// Opens the control-channel dialog.
#include <QWidget>

#include "ParamsDialogs.h"

namespace params {

// The dialog arrives with its own change; until then the window is only enabled again.
void ShowControlForm(QWidget* owner) {
    if (owner && owner->window()) owner->window()->setEnabled(true);
}

} // namespace params
