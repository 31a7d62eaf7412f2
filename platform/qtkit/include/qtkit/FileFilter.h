#pragma once
// File dialog filters: the platform writes "Desc|*.a;*.b|All|*.*", Qt wants
// "Desc (*.a *.b);;All (*)".
#include <QString>

namespace qtkit {

// Converts the platform's form to Qt's; a filter without "|" is taken to be
// in Qt's form already and comes back trimmed.
QString ToQtFileFilter(const QString& filter);

} // namespace qtkit
