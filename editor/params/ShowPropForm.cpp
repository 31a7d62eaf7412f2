// Opens the parameter properties dialog.
#include "ParamsDialogs.h"

namespace params {

// The dialog arrives with its own change; until then nothing opens.
void ShowPropForm(QWidget*) {}

} // namespace params
