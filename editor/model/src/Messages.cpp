/*
 * Shows a null-terminated UTF-16 text in an OK-only box titled Error.
 */
#include "model/Messages.h"

#include <QString>

#include "qtkit/Prompt.h"

namespace model {

void ShowError(const char16_t* text) {
    qtkit::MsgBox(QString::fromUtf16(text), qtkit::vbOKOnly, QStringLiteral("Error"));
}

} // namespace model
