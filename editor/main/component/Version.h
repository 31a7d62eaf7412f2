#pragma once
// The editor library's own version, from the build.
#include <QString>

// "Version " followed by major.minor.revision in decimal.
QString EditorVersionText();
