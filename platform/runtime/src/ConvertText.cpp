/*
 * Strict conversion of text to numbers: blanks around the text are dropped, and what remains must
 * be a truth word or one complete number. CDbl turns a failed parse into an error and the other
 * conversions build on it, while IsNumeric reads the same parse status and raises nothing.
 */
#include <optional>

#include "NumberScan.h"
#include "runtime/Convert.h"
#include "runtime/RuntimeError.h"

namespace rt {

namespace {

std::u16string_view TrimNumberSpace(std::u16string_view s) {
    while (!s.empty() && detail::IsNumberSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && detail::IsNumberSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Folds A-Z in s only, so lowerAscii must already be in lower case.
bool EqualsNoCase(std::u16string_view s, std::u16string_view lowerAscii) {
    if (s.size() != lowerAscii.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char16_t c = s[i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != lowerAscii[i]) return false;
    }
    return true;
}

std::optional<bool> TruthWord(std::u16string_view trimmed) {
    if (EqualsNoCase(trimmed, u"true")) return true;
    if (EqualsNoCase(trimmed, u"false")) return false;
    return std::nullopt;
}

// The whole text as a number; status NotNumber or Overflow on failure.
detail::ScanResult ParseWhole(std::u16string_view text) {
    const std::u16string_view t = TrimNumberSpace(text);
    // True counts as -1, so CInt gives -1 for it and CByte overflows.
    if (const auto word = TruthWord(t)) return {detail::ScanStatus::Ok, *word ? -1.0 : 0.0, t.size()};
    detail::ScanResult r = detail::ScanNumber(t, false);
    // "12abc" scans as 12 with length 2 of 5; the default result makes it NotNumber.
    if (r.status == detail::ScanStatus::Ok && r.length != t.size()) return detail::ScanResult{};
    // Likewise "1E999x" is a type mismatch, not an overflow.
    if (r.status == detail::ScanStatus::Overflow && r.length != t.size()) return detail::ScanResult{};
    return r;
}

} // namespace

double CDbl(std::u16string_view text) {
    const detail::ScanResult r = ParseWhole(text);
    if (r.status == detail::ScanStatus::NotNumber) Raise(ErrTypeMismatch);
    if (r.status == detail::ScanStatus::Overflow) Raise(ErrOverflow);
    return r.value;
}

std::uint8_t CByte(std::u16string_view text) { return CByte(CDbl(text)); }
std::int16_t CInt(std::u16string_view text) { return CInt(CDbl(text)); }
std::int32_t CLng(std::u16string_view text) { return CLng(CDbl(text)); }

bool CBool(std::u16string_view text) { return CDbl(text) != 0.0; }

bool IsNumeric(std::u16string_view text) { return ParseWhole(text).status == detail::ScanStatus::Ok; }

} // namespace rt
