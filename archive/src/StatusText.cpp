/*
 * Reads status texts with a pointer that each step moves forward. The terminating NUL is neither
 * blank, sign nor digit, so the scans stop there without knowing the length.
 */
#include "StatusText.h"

#include <cstring>
#include <limits>

namespace pakrune {

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

void SkipSpace(const char*& p) {
    while (IsSpace(*p)) ++p;
}

bool ReadNumber(const char*& p, std::int32_t& out) {
    SkipSpace(p);
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    if (*p < '0' || *p > '9') return false;
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    std::int64_t v = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        // Once v passes the 32-bit maximum it stops growing, so 64 bits cannot overflow, while the
        // remaining digits are still consumed: "99999999999" stops at 9999999999 and gives
        // 2147483647.
        if (v <= kMax) v = v * 10 + (*p - '0');
    }
    if (negative) v = -v;
    out = v > kMax        ? std::numeric_limits<std::int32_t>::max()
          : v < -kMax - 1 ? std::numeric_limits<std::int32_t>::min()
                          : static_cast<std::int32_t>(v);
    return true;
}

bool ReadWord(const char*& p, const char* word) {
    const std::size_t n = std::strlen(word);
    if (std::strncmp(p, word, n) != 0) return false;
    p += n;
    return true;
}

} // namespace

bool ReadItemProgress(const char* text, std::int32_t& number, std::int32_t& count) {
    const char* p = text;
    // Read into locals first, so a text that fails halfway, such as "Item 3", leaves the caller's
    // numbers untouched.
    std::int32_t n = 0, m = 0;
    if (!ReadWord(p, "Item") || !ReadNumber(p, n)) return false;
    SkipSpace(p);
    if (!ReadWord(p, "of") || !ReadNumber(p, m)) return false;
    number = n;
    count = m;
    return true;
}

const char* NameAfterColon(const char* text) {
    const char* colon = std::strchr(text, ':');
    if (!colon) return nullptr;
    const char* name = colon + 1;
    // A text ending in its colon gives an empty name, not a pointer past the NUL.
    if (*name) ++name;
    return name;
}

} // namespace pakrune
