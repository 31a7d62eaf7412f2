/*
 * Builds the editor's version text, such as "Version 1.2.3", from three numbers fixed at compile
 * time.
 */
#include "component/Version.h"

#ifndef QUORBEL_VERSION_MAJOR
#error "the build passes QUORBEL_VERSION_MAJOR, _MINOR and _PATCH"
#endif

QString EditorVersionText() {
    return QStringLiteral("Version %1.%2.%3")
        .arg(QUORBEL_VERSION_MAJOR)
        .arg(QUORBEL_VERSION_MINOR)
        .arg(QUORBEL_VERSION_PATCH);
}
