/*
 * Formats a double by a picture of digit places and literals. The pattern is split at its decimal
 * point, the value is rounded to a string of digits scaled by the number of decimal places, and
 * that string is cut into whole and fraction parts. Each part is then laid into its half of the
 * pattern, the whole part from the right and the fraction from the left.
 */
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "runtime/Convert.h"
#include "runtime/Text.h"

namespace rt {

namespace {

struct Token {
    bool placeholder; // '0' or '#'
    char16_t ch;      // the placeholder or the literal character
};

// decimals counts the placeholders in fraction, not its literals, and so equals the number of
// fraction digits Format supplies.
struct Pattern {
    std::vector<Token> whole;    // before the decimal point
    std::vector<Token> fraction; // after it
    bool hasPoint = false;
    int decimals = 0;
};

// "0" and "#" are digit placeholders, the first "." the decimal point; "\x"
// and "..." quote literals; anything else stands for itself.
Pattern ParsePattern(std::u16string_view p) {
    Pattern out;
    for (std::size_t i = 0; i < p.size(); ++i) {
        std::vector<Token>& into = out.hasPoint ? out.fraction : out.whole;
        const char16_t c = p[i];
        if (c == u'0' || c == u'#') {
            into.push_back({true, c});
            if (out.hasPoint) ++out.decimals;
        } else if (c == u'.' && !out.hasPoint) {
            out.hasPoint = true;
        } else if (c == u'\\' && i + 1 < p.size()) {
            // A backslash that ends the pattern has nothing to quote and is kept as a literal by
            // the last branch.
            into.push_back({false, p[++i]});
        } else if (c == u'"') {
            // A missing closing quote makes the rest of the pattern literal.
            for (++i; i < p.size() && p[i] != u'"'; ++i) into.push_back({false, p[i]});
        } else {
            into.push_back({false, c});
        }
    }
    return out;
}

// round(|v| * 10^decimals), half away from zero, as decimal digits. The value
// is first taken to 15 significant digits, so 1.005 counts as 1.005 and not
// as the binary fraction just below it.
std::string ScaledDigits(double v, int decimals) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
    const std::string text(buf, res.ptr); // d.ddddddddddddddde[+-]xx
    const auto ePos = text.find('e');
    std::string digits = text.substr(0, 1) + text.substr(2, ePos - 2);
    const int exponent = std::stoi(text.substr(ePos + 1));

    // The count of leading digits to keep. For 1.005 and 2 decimals it is 0 + 1 + 2 = 3: "100"
    // stays, the next digit is 5, and the result is "101".
    const long long keep = static_cast<long long>(exponent) + 1 + decimals;
    // At 0 the first digit only decides the rounding: 0.5 without decimals gives "1". Below 0 the
    // value is under a tenth of the last place and vanishes.
    if (keep <= 0) return (keep == 0 && digits[0] >= '5') ? "1" : "0";
    if (static_cast<long long>(digits.size()) <= keep) {
        digits.append(static_cast<std::size_t>(keep) - digits.size(), '0');
        return digits;
    }
    const bool roundUp = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (roundUp) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        // All nines carry into a new digit: 9.99 to one decimal goes from "99" to "100".
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    const auto first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

// Fills the places from right to left so that literals keep their position among the digits: 1234
// in "0-00" gives "12-34", the leftmost place taking both digits left over.
Text FormatWhole(const std::vector<Token>& tokens, const std::string& digits) {
    std::ptrdiff_t leftmost = -1;
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].placeholder) {
            leftmost = static_cast<std::ptrdiff_t>(i);
            break;
        }
    Text out;
    if (leftmost < 0) { // no placeholder: the digits stand before the point
        for (const Token& t : tokens) out += t.ch;
        out.append(digits.begin(), digits.end());
        return out;
    }
    std::size_t remaining = digits.size();
    for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(tokens.size()) - 1; i >= 0; --i) {
        const Token& t = tokens[static_cast<std::size_t>(i)];
        if (!t.placeholder) {
            out.insert(out.begin(), t.ch);
            continue;
        }
        if (i == leftmost) { // more digits than places: all of them go here
            if (remaining > 0)
                out.insert(out.begin(), digits.begin(), digits.begin() + remaining);
            else if (t.ch == u'0')
                out.insert(out.begin(), u'0');
            remaining = 0;
        } else if (remaining > 0) {
            out.insert(out.begin(), static_cast<char16_t>(digits[--remaining]));
        } else if (t.ch == u'0') {
            out.insert(out.begin(), u'0');
        }
    }
    return out;
}

// Expects exactly one digit per placeholder. For 1.5 in "0.0##" the digits are "500"; the backward
// pass lowers shown to 1 and stops at the "0" place, leaving "5". Literals are written even beside
// dropped digits.
Text FormatFraction(const std::vector<Token>& tokens, const std::string& digits) {
    // Trailing "#" places whose digit is 0 are left out.
    std::size_t shown = digits.size();
    {
        std::size_t d = digits.size();
        for (std::size_t i = tokens.size(); i > 0; --i) {
            const Token& t = tokens[i - 1];
            if (!t.placeholder) continue;
            --d;
            if (t.ch == u'#' && digits[d] == '0')
                shown = d;
            else
                break;
        }
    }
    Text out;
    std::size_t d = 0;
    for (const Token& t : tokens) {
        if (!t.placeholder)
            out += t.ch;
        else if (d < shown)
            out += static_cast<char16_t>(digits[d++]);
        else
            ++d;
    }
    return out;
}

} // namespace

Text Format(double v, std::u16string_view pattern) {
    if (pattern.empty() || !std::isfinite(v)) return CStr(v);
    const Pattern p = ParsePattern(pattern);

    std::string scaled = ScaledDigits(v, p.decimals);
    // Tested before the padding below, which would turn "0" into "000". It keeps the minus off
    // values that round to zero, such as -0.001 in "0.00".
    const bool zero = scaled == "0";
    // Guarantees at least one whole digit before the cut: 0.05 with 2 decimals is "5", padded to
    // "005", then split into "0" and "05".
    if (scaled.size() < static_cast<std::size_t>(p.decimals) + 1)
        scaled.insert(0, static_cast<std::size_t>(p.decimals) + 1 - scaled.size(), '0');
    std::string whole = scaled.substr(0, scaled.size() - static_cast<std::size_t>(p.decimals));
    const std::string fraction = scaled.substr(whole.size());
    if (whole == "0") whole.clear(); // "#" shows nothing for a zero whole part

    Text out;
    if (v < 0 && !zero) out += u'-';
    out += FormatWhole(p.whole, whole);
    // The point stays even if no fraction digit is shown: 5 in "0.#" gives "5.".
    if (p.hasPoint) out += u'.';
    out += FormatFraction(p.fraction, fraction);
    return out;
}

} // namespace rt
