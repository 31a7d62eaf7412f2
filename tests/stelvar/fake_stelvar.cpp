// A stand-in for Stelvar with only some of its entry points, for the
// binding's tests: it records what arrives and changes one text in place.
#include <cstdint>
#include <cstring>
#include <string>

#include "stelvar/Stelvar.h"

namespace {
int gCalls = 0;
std::string gLastFolder;
std::int32_t gLastIndex = 0;
std::int32_t gLastFamily = -1;
SAFEARRAY gLastArray = 0;
} // namespace

extern "C" {

STELVAR_API int32_t CheckNameExist(char* folder, char* name) {
    ++gCalls;
    gLastFolder = folder;
    for (char* p = name; *p; ++p) {
        if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 32);
    }
    return 7;
}

STELVAR_API int32_t LoadSingleDevice(char*, char*, char*, int32_t family, SAFEARRAY* devices, int32_t index) {
    ++gCalls;
    gLastFamily = family & 0xFF;
    gLastIndex = index;
    gLastArray = devices ? *devices : 0;
    return 0;
}

// What the tests read back.
__attribute__((visibility("default"))) int FakeStelvarCalls() { return gCalls; }
__attribute__((visibility("default"))) const char* FakeStelvarLastFolder() { return gLastFolder.c_str(); }
__attribute__((visibility("default"))) int32_t FakeStelvarLastIndex() { return gLastIndex; }
__attribute__((visibility("default"))) int32_t FakeStelvarLastFamily() { return gLastFamily; }
__attribute__((visibility("default"))) SAFEARRAY FakeStelvarLastArray() { return gLastArray; }

} // extern "C"
