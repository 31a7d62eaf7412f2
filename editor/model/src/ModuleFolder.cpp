#include "model/ModuleFolder.h"

#include <dlfcn.h>

#include <cstdlib>

namespace model {

namespace {

// Any object of this code: dladdr names the file that holds it.
const char kAnchor = 0;

std::string Compute() {
    Dl_info info{};
    if (dladdr(&kAnchor, &info) == 0 || !info.dli_fname || !*info.dli_fname) return {};
    std::string path = info.dli_fname;
    if (char* resolved = realpath(path.c_str(), nullptr)) {
        path = resolved;
        std::free(resolved);
    }
    const auto slash = path.rfind('/');
    if (slash == std::string::npos || path.front() != '/') return {};
    return path.substr(0, slash == 0 ? 1 : slash);
}

} // namespace

const std::string& ModuleFolder() {
    static const std::string folder = Compute();
    return folder;
}

namespace {
// Taken while the code is loaded, before anything changes the current folder.
[[maybe_unused]] const std::string& gTakenAtLoad = ModuleFolder();
} // namespace

} // namespace model
