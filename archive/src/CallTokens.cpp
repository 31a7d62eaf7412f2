/*
 * Turns pointers into the 32-bit tokens a command record holds. Non-zero tokens are remembered for
 * the destructor to free, and one zero from the table marks the set incomplete for good, so
 * callers fill a whole record and test once.
 */
#include "CallTokens.h"

#include <cstring>

namespace pakrune {

CallTokens::~CallTokens() {
    for (std::uint32_t token : tokens_) ZipTokenFree(token);
}

std::uint32_t CallTokens::Keep(std::uint32_t token) {
    if (token == 0) {
        complete_ = false;
        return 0;
    }
    tokens_.push_back(token);
    return token;
}

std::uint32_t CallTokens::Text(const std::string& text) {
    // The size counts the NUL: "a.zip" is registered with 6 bytes.
    return Keep(
        ZipTokenNew(ZIPTOKEN_TEXT, const_cast<char*>(text.c_str()), static_cast<std::uint32_t>(text.size() + 1)));
}

std::uint32_t CallTokens::Text(const char* text) {
    // Returns without Keep, so a left-out text is not taken for a failure.
    if (!text) return 0;
    return Keep(ZipTokenNew(ZIPTOKEN_TEXT, const_cast<char*>(text), static_cast<std::uint32_t>(std::strlen(text) + 1)));
}

std::uint32_t CallTokens::Object(void* object) { return object ? Keep(ZipTokenNew(ZIPTOKEN_OBJECT, object, 0)) : 0; }

std::uint32_t CallTokens::Buffer(void* data, std::uint32_t size) {
    return data ? Keep(ZipTokenNew(ZIPTOKEN_BUFFER, data, size)) : 0;
}

std::uint32_t CallTokens::Proc(ZipStatusProc proc) { return proc ? Keep(ZipTokenNewProc(proc)) : 0; }

} // namespace pakrune
