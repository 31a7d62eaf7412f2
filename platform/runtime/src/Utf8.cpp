/*
 * Converts between UTF-16 and UTF-8. DecodeUtf8 is the single decoder: it reads one code point and
 * moves the index on, whether or not the bytes are valid. FromUtf8 puts U+FFFD in place of what it
 * rejects, while TryFromUtf8 gives up at the first bad sequence. In the other direction ToUtf8
 * joins surrogate pairs before encoding.
 */
#include "runtime/Text.h"

namespace rt {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Expects a code point up to U+10FFFF that is no surrogate, and does not check it. U+20AC takes
// the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void AppendUtf16(Text& out, char32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        // Leaves 20 bits, ten for each half: U+1F600 becomes 0xF600 and gives D83D DE00.
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}

} // namespace

std::string ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t u = s[i];
        if (IsHighSurrogate(u) && i + 1 < s.size() && IsLowSurrogate(s[i + 1])) {
            u = 0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
            u = kReplacement; // a lone half of a pair
        }
        AppendUtf8(out, u);
    }
    return out;
}

// Malformed input: stray continuation bytes, truncated or overlong
// sequences, encoded surrogates, values above U+10FFFF.
bool DecodeUtf8(std::string_view s, std::size_t& i, char32_t& cp) {
    // The caller must ensure i < s.size(). After a false return cp may hold a partial value.
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        ++i;
        return true;
    }
    int extra = 0;
    char32_t minimum = 0;
    // C0 and C1 are left out because they could only start overlong forms; bytes from F5 up would
    // exceed U+10FFFF.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        extra = 1;
        cp = b0 & 0x1F;
        minimum = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2;
        cp = b0 & 0x0F;
        minimum = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        extra = 3;
        cp = b0 & 0x07;
        minimum = 0x10000;
    } else {
        ++i;
        return false;
    }
    std::size_t j = i + 1;
    for (int k = 0; k < extra; ++k, ++j) {
        // A byte that cannot continue the sequence starts the next one.
        if (j >= s.size() || (static_cast<unsigned char>(s[j]) & 0xC0) != 0x80) {
            // E2 82 41 fails after two bytes, and the 41 is then read as "A".
            i = j;
            return false;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
    }
    i = j;
    // i is already past the whole sequence, so a rejected one such as E0 80 80 counts as a single
    // error.
    return cp >= minimum && cp <= 0x10FFFF && !IsHighSurrogate(cp) && !IsLowSurrogate(cp);
}

// U+FFFD per bad byte run.
Text FromUtf8(std::string_view s) {
    Text out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        char32_t cp = 0;
        AppendUtf16(out, DecodeUtf8(s, i, cp) ? cp : kReplacement);
    }
    return out;
}

bool TryFromUtf8(std::string_view s, Text& out) {
    out.clear();
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        char32_t cp = 0;
        // On failure out keeps the text decoded so far.
        if (!DecodeUtf8(s, i, cp)) return false;
        AppendUtf16(out, cp);
    }
    return true;
}

} // namespace rt
