/*
 * Hands the code page and Unicode conversions to the runtime, and adds the cutting of text at its
 * NUL and the comparison of names without regard to case. The comparison works on decoded
 * characters, the extension test on plain bytes.
 */
#include "Text.h"

#include "runtime/Text.h"

namespace stelvar {

namespace {

char32_t FoldCase(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    // 0xD7 is the multiplication sign, which has no lower case. The others lie 32 apart: 0xC0
    // becomes 0xE0.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    switch (c) {
        case 0x0160:
            return 0x0161;
        case 0x0152:
            return 0x0153;
        case 0x017D:
            return 0x017E;
        case 0x0178:
            return 0x00FF;
        default:
            return c;
    }
}

} // namespace

std::u16string Cp1252ToUtf16(std::string_view s) { return rt::FromCodePage(s); }

std::string Utf16ToCp1252(std::u16string_view s) { return rt::ToCodePage(s); }

std::string Utf16ToUtf8(std::u16string_view s) { return rt::ToUtf8(s); }

bool Utf8ToUtf16(std::string_view s, std::u16string& out) { return rt::TryFromUtf8(s, out); }

// The result points into the caller's buffer and must not outlive it. Null gives an empty view,
// and no byte past maxLen is read.
std::string_view ArgText(const char* s, std::size_t maxLen) {
    if (!s) return {};
    std::size_t n = 0;
    while (n < maxLen && s[n] != '\0') ++n;
    return {s, n};
}

std::u16string_view CutAtNul(std::u16string_view s) {
    auto p = s.find(u'\0');
    return p == std::u16string_view::npos ? s : s.substr(0, p);
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        char32_t ca, cb;
        std::size_t i0 = i, j0 = j;
        bool okA = rt::DecodeUtf8(a, i, ca);
        bool okB = rt::DecodeUtf8(b, j, cb);
        if (!okA || !okB) {
            // Ill-formed bytes compare as themselves.
            if (!okA) {
                // Values from 0x110000 lie above the last code point, so a bad byte 0xFF becomes
                // 0x1100FF and equals only the same bad byte.
                ca = 0x110000 + static_cast<unsigned char>(a[i0]);
                // Steps one byte past the start, so the loop advances even on bad input.
                i = i0 + 1;
            }
            if (!okB) {
                cb = 0x110000 + static_cast<unsigned char>(b[j0]);
                j = j0 + 1;
            }
        }
        if (FoldCase(ca) != FoldCase(cb)) return false;
    }
    // Both must be used up, or a name would equal its own prefix.
    return i == a.size() && j == b.size();
}

bool EndsWithIgnoringCase(std::string_view name, std::string_view ext) {
    if (name.size() < ext.size()) return false;
    auto tail = name.substr(name.size() - ext.size());
    for (std::size_t i = 0; i < ext.size(); ++i) {
        char x = tail[i], y = ext[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

} // namespace stelvar
