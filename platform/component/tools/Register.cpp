// quorbel-register [--unregister] LIBRARY
// Calls a class library's self-registration (or unregistration) entry point,
// which writes (or removes) its entry in the user's component registry.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "component/Abi.h"

// Exits with 0 on success, 2 for wrong usage, and 1 when loading, symbol lookup or the entry point
// itself fails.
int main(int argc, char** argv) {
    bool unregister = false;
    const char* library = nullptr;
    for (int i = 1; i < argc; ++i) {
        // A second library name clears library and sets argc to 0, which ends the loop and leads
        // to the usage message.
        if (std::strcmp(argv[i], "--unregister") == 0)
            unregister = true;
        else if (!library)
            library = argv[i];
        else
            library = nullptr, argc = 0;
    }
    if (!library) {
        std::fprintf(stderr, "usage: quorbel-register [--unregister] LIBRARY\n");
        return 2;
    }
    std::error_code ec;
    // dlopen searches the system's library folders for a name without a slash; an absolute path
    // makes "libx.so" mean the file in the current directory.
    const std::filesystem::path path = std::filesystem::absolute(library, ec);
    // RTLD_NOW resolves undefined functions at once, so a missing dependency is reported here and
    // not halfway through registration.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "quorbel-register: cannot load %s: %s\n", path.c_str(), dlerror());
        return 1;
    }
    const char* symbol = unregister ? QC_UNREGISTER_SERVER : QC_REGISTER_SERVER;
    auto entry = reinterpret_cast<QcRegisterFn>(dlsym(handle, symbol));
    if (!entry) {
        std::fprintf(stderr, "quorbel-register: %s has no entry point %s\n", path.c_str(), symbol);
        return 1;
    }
    const int32_t result = entry();
    if (result != 0) {
        std::fprintf(stderr, "quorbel-register: %s of %s failed with error %d\n", symbol, path.c_str(),
                     static_cast<int>(result));
        return 1;
    }
    return 0;
}
