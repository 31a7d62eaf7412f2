#pragma once
// The access key of a caption: the character after its first single "&",
// lower-cased, or none. A doubled "&&" shows a plain "&" and is passed over once.
#include <QString>

namespace ui {

// At most one character; empty when the caption names no access key.
QString AccessKeyOf(const QString& caption);

} // namespace ui
