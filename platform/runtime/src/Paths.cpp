/*
 * Accepts a name as a single path component if it is not empty, "." or ".." and holds no slash,
 * backslash or control character.
 */
#include "runtime/Paths.h"

#include "runtime/Text.h"

namespace rt {

namespace {

bool IsComponentChar(char32_t c) { return c >= 0x20 && !(c >= 0x7F && c <= 0x9F) && c != U'/' && c != U'\\'; }

} // namespace

bool IsPathComponent(std::u16string_view name) {
    if (name.empty() || name == u"." || name == u"..") return false;
    for (char16_t c : name) {
        if (!IsComponentChar(c)) return false;
    }
    return true;
}

bool IsPathComponent(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    std::size_t i = 0;
    while (i < name.size()) {
        char32_t c = 0;
        // DecodeUtf8 moves i on even when it fails, so the loop ends.
        if (DecodeUtf8(name, i, c) && !IsComponentChar(c)) return false;
    }
    return true;
}

} // namespace rt
