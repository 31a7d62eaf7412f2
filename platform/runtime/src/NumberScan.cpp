/*
 * Reads one number from the start of a text and reports its value, its status and how many
 * characters it took, leaving the caller to judge what follows. A leading "&" selects the
 * hexadecimal or octal scan, anything else the decimal one. The decimal scan copies the accepted
 * characters into an ASCII string for from_chars and keeps digit counts to tell overflow from
 * underflow.
 */
#include "NumberScan.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

namespace rt::detail {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Gives -1 for a character that is no digit in this radix, so "8" ends an octal number.
int DigitValue(char16_t c, int radix) {
    int d = -1;
    if (c >= u'0' && c <= u'9')
        d = c - u'0';
    else if (c >= u'a' && c <= u'f')
        d = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        d = c - u'A' + 10;
    return d < radix ? d : -1;
}

ScanResult ScanRadix(std::u16string_view s, bool allowLongSuffix) {
    ScanResult r;
    if (s.size() < 2 || s[0] != u'&') return r;
    int radix = 0;
    if (s[1] == u'H' || s[1] == u'h')
        radix = 16;
    else if (s[1] == u'O' || s[1] == u'o')
        radix = 8;
    else
        return r;

    std::size_t pos = 2;
    std::uint64_t value = 0;
    bool tooBig = false;
    for (; pos < s.size(); ++pos) {
        const int d = DigitValue(s[pos], radix);
        if (d < 0) break;
        // Past 32 bits the value is frozen, which keeps it from wrapping, but the digits are still
        // consumed so that length covers the whole number.
        if (!tooBig) {
            value = value * static_cast<unsigned>(radix) + static_cast<unsigned>(d);
            if (value > 0xFFFFFFFFull) tooBig = true;
        }
    }
    if (pos == 2) return r; // no digits
    bool longSuffix = false;
    if (allowLongSuffix && pos < s.size() && s[pos] == u'&') {
        longSuffix = true;
        ++pos;
    }
    r.length = pos;
    if (tooBig) {
        r.status = ScanStatus::Overflow;
        return r;
    }
    r.status = ScanStatus::Ok;
    // The pattern is reread as signed: &HFFFF gives -1 and &H10000 gives 65536. With the suffix
    // allowed, &HFFFF& gives 65535.
    if (!longSuffix && value <= 0xFFFFu)
        r.value = static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    else
        r.value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    return r;
}

ScanResult ScanDecimal(std::u16string_view s) {
    ScanResult r;
    std::size_t pos = 0;
    bool negative = false;
    if (pos < s.size() && (s[pos] == u'+' || s[pos] == u'-')) {
        negative = s[pos] == u'-';
        ++pos;
    }

    std::string digits; // ASCII copy for from_chars
    // These two counts place the first significant digit relative to the decimal point, for the
    // range decision after from_chars.
    int significantIntDigits = 0;
    int leadingFractionZeros = 0;
    bool seenNonZero = false;
    int mantissaDigits = 0;
    for (; pos < s.size() && IsDigit(s[pos]); ++pos, ++mantissaDigits) {
        digits += static_cast<char>(s[pos]);
        if (s[pos] != u'0') seenNonZero = true;
        if (seenNonZero) ++significantIntDigits;
    }
    if (pos < s.size() && s[pos] == u'.') {
        digits += '.';
        ++pos;
        for (; pos < s.size() && IsDigit(s[pos]); ++pos, ++mantissaDigits) {
            digits += static_cast<char>(s[pos]);
            if (s[pos] != u'0') seenNonZero = true;
            if (!seenNonZero) ++leadingFractionZeros;
        }
    }
    // A lone sign or point is no number, while "5." and ".5" both are.
    if (mantissaDigits == 0) return r;

    long long exponent = 0;
    if (pos < s.size() && (s[pos] == u'E' || s[pos] == u'e' || s[pos] == u'D' || s[pos] == u'd')) {
        std::size_t e = pos + 1;
        bool expNegative = false;
        if (e < s.size() && (s[e] == u'+' || s[e] == u'-')) {
            expNegative = s[e] == u'-';
            ++e;
        }
        // An exponent letter without digits is not taken: "1E" scans as 1 with length 1.
        if (e < s.size() && IsDigit(s[e])) {
            // A "D" exponent is copied as "e", the form from_chars understands.
            digits += expNegative ? "e-" : "e";
            for (; e < s.size() && IsDigit(s[e]); ++e) {
                digits += static_cast<char>(s[e]);
                // Stops growing at ten digits at most, so a very long exponent cannot overflow the
                // counter.
                if (exponent < 1000000000) exponent = exponent * 10 + (s[e] - u'0');
            }
            if (expNegative) exponent = -exponent;
            pos = e;
        }
    }

    r.length = pos;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    (void)end;
    // from_chars reports both extremes with this one code. 1E400 has magnitude 400 + 1 and
    // overflows; 0.001E-400 has -400 - 2 and becomes zero.
    if (ec == std::errc::result_out_of_range) {
        // Too large overflows; too small is zero.
        const long long magnitude =
            exponent + (significantIntDigits > 0 ? significantIntDigits : -leadingFractionZeros);
        if (magnitude > 0) {
            r.status = ScanStatus::Overflow;
            return r;
        }
        value = 0.0;
    } else if (ec != std::errc()) {
        return ScanResult{};
    }
    r.status = ScanStatus::Ok;
    r.value = negative ? -value : value;
    return r;
}

} // namespace

bool IsNumberSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

ScanResult ScanNumber(std::u16string_view s, bool allowLongSuffix) {
    // The "&" must come first, so a signed "-&H10" goes to the decimal scan and is NotNumber.
    if (!s.empty() && s[0] == u'&') return ScanRadix(s, allowLongSuffix);
    return ScanDecimal(s);
}

} // namespace rt::detail
