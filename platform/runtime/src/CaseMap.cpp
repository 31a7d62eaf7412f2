#include "runtime/Text.h"

namespace rt {

namespace {

// Upper-case letters [first, last] and the distance to their lower-case
// forms; step 2 means upper and lower alternate (upper at first, first+2 ...).
struct CaseRange {
    char16_t first;
    char16_t last;
    int toLower;
    int step;
};

constexpr CaseRange kRanges[] = {
    {0x0041, 0x005A, 0x20, 1},                          // Basic Latin
    {0x00C0, 0x00D6, 0x20, 1},                          // Latin-1 (the multiplication sign is no letter)
    {0x00D8, 0x00DE, 0x20, 1},  {0x0100, 0x012E, 1, 2}, // Latin Extended-A
    {0x0132, 0x0136, 1, 2},     {0x0139, 0x0147, 1, 2},    {0x014A, 0x0176, 1, 2},
    {0x0178, 0x0178, -0x79, 1},                            // Y with diaeresis pairs with U+00FF
    {0x0179, 0x017D, 1, 2},     {0x0386, 0x0386, 0x26, 1}, // Greek
    {0x0388, 0x038A, 0x25, 1},  {0x038C, 0x038C, 0x40, 1}, {0x038E, 0x038F, 0x3F, 1},
    {0x0391, 0x03A1, 0x20, 1},  {0x03A3, 0x03AB, 0x20, 1}, {0x0400, 0x040F, 0x50, 1}, // Cyrillic
    {0x0410, 0x042F, 0x20, 1},  {0x0460, 0x0480, 1, 2},    {0x048A, 0x04BE, 1, 2},
    {0x0531, 0x0556, 0x30, 1},                             // Armenian
    {0x1E00, 0x1E94, 1, 2},                                // Latin Extended Additional
    {0x1EA0, 0x1EFE, 1, 2},     {0xFF21, 0xFF3A, 0x20, 1}, // full-width Latin
};

char16_t LowerOf(char16_t c) {
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 0x20) : c;
    for (const CaseRange& r : kRanges)
        if (c >= r.first && c <= r.last && (c - r.first) % r.step == 0) return static_cast<char16_t>(c + r.toLower);
    return c;
}

char16_t UpperOf(char16_t c) {
    if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 0x20) : c;
    if (c == 0x03C2) return 0x03A3; // final sigma
    for (const CaseRange& r : kRanges) {
        const int lo = r.first + r.toLower;
        const int hi = r.last + r.toLower;
        if (c >= lo && c <= hi && (c - lo) % r.step == 0) return static_cast<char16_t>(c - r.toLower);
    }
    return c;
}

} // namespace

Text UCase(std::u16string_view s) {
    Text out(s);
    for (char16_t& c : out) c = UpperOf(c);
    return out;
}

Text LCase(std::u16string_view s) {
    Text out(s);
    for (char16_t& c : out) c = LowerOf(c);
    return out;
}

} // namespace rt
