#include <charconv>
#include <cmath>
#include <string>

#include "runtime/Convert.h"

namespace rt {

namespace {

std::u16string Widen(std::string_view s) { return std::u16string(s.begin(), s.end()); }

} // namespace

// Up to 15 significant digits, no trailing zeros, exponent form ("1E+20",
// "1E-05") beyond that precision; independent of the C locale.
std::u16string CStr(double v) {
    if (v == 0.0) return u"0"; // also for -0
    if (std::isnan(v)) return u"NaN";
    if (std::isinf(v)) return v > 0 ? u"Infinity" : u"-Infinity";
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    std::string s(buf, res.ptr);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return Widen(s);
}

std::u16string CStr(long long v) { return Widen(std::to_string(v)); }

std::u16string Str(double v) {
    std::u16string s = CStr(v);
    if (!(v < 0.0)) s.insert(s.begin(), u' ');
    return s;
}

std::u16string Str(long long v) {
    std::u16string s = CStr(v);
    if (v >= 0) s.insert(s.begin(), u' ');
    return s;
}

} // namespace rt
