#include "runtime/RuntimeError.h"
#include "runtime/Text.h"

namespace rt {

namespace {

// Windows-1252 bytes 0x80-0x9F; the five codes the code page leaves undefined
// stand for the C1 control of the same number, so every byte round-trips.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t CharOfByte(unsigned char b) {
    return (b >= 0x80 && b <= 0x9F) ? kHighControls[b - 0x80] : static_cast<char16_t>(b);
}

// The byte of a character, or -1 when the code page has none.
int ByteOfChar(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == c) return 0x80 + i;
    return -1;
}

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

} // namespace

std::string ToCodePage(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const int b = ByteOfChar(s[i]);
        out += b < 0 ? '?' : static_cast<char>(b);
        // A surrogate pair is one character: one '?'.
        if (IsHighSurrogate(s[i]) && i + 1 < s.size() && IsLowSurrogate(s[i + 1])) ++i;
    }
    return out;
}

Text FromCodePage(std::string_view s) {
    Text out;
    out.reserve(s.size());
    for (const char c : s) out += CharOfByte(static_cast<unsigned char>(c));
    return out;
}

// 0..255 is a code page byte; 256..65535 is taken as a UTF-16 unit.
Text Chr(int code) {
    if (code < 0 || code > 0xFFFF) Raise(ErrInvalidCall);
    if (code <= 0xFF) return Text(1, CharOfByte(static_cast<unsigned char>(code)));
    return Text(1, static_cast<char16_t>(code));
}

// The code page byte of the first character; a character the code page lacks
// gives its UTF-16 unit above 255 and '?' below, so Chr(Asc(c)) keeps c
// wherever Chr can give c back.
int Asc(std::u16string_view s) {
    if (s.empty()) Raise(ErrInvalidCall);
    const int b = ByteOfChar(s[0]);
    if (b >= 0) return b;
    return s[0] > 0xFF ? s[0] : '?';
}

} // namespace rt
