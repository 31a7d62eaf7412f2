#include "EditorFolder.h"

#include <QFileInfo>
#include <dlfcn.h>

namespace {
// Any object of this library: dladdr names the file that holds it.
const char kAnchor = 0;
} // namespace

QString EditorLibraryFolder() {
    Dl_info info{};
    if (dladdr(&kAnchor, &info) == 0 || !info.dli_fname || !*info.dli_fname) return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}
