/*
 * Basic string functions with one-based positions, where 0 means not found. Counts and positions
 * stay signed until they have been checked and clamped, and only then become sizes for the string
 * view. Lengths past the end are cut short, while negative counts and starts below 1 raise
 * ErrInvalidCall.
 */
#include <algorithm>

#include "runtime/RuntimeError.h"
#include "runtime/Text.h"

namespace rt {

namespace {

// Only the space character is trimmed; tabs and line breaks stay.
std::u16string_view TrimLeft(std::u16string_view s) {
    while (!s.empty() && s.front() == u' ') s.remove_prefix(1);
    return s;
}

std::u16string_view TrimRight(std::u16string_view s) {
    while (!s.empty() && s.back() == u' ') s.remove_suffix(1);
    return s;
}

long long Length(std::u16string_view s) { return static_cast<long long>(s.size()); }

} // namespace

Text Trim(std::u16string_view s) { return Text(TrimRight(TrimLeft(s))); }
Text LTrim(std::u16string_view s) { return Text(TrimLeft(s)); }
Text RTrim(std::u16string_view s) { return Text(TrimRight(s)); }

Text Left(std::u16string_view s, long long n) {
    if (n < 0) Raise(ErrInvalidCall);
    return Text(s.substr(0, static_cast<std::size_t>(std::min(n, Length(s)))));
}

Text Right(std::u16string_view s, long long n) {
    if (n < 0) Raise(ErrInvalidCall);
    const long long take = std::min(n, Length(s));
    return Text(s.substr(static_cast<std::size_t>(Length(s) - take)));
}

Text Mid(std::u16string_view s, long long start1) {
    if (start1 < 1) Raise(ErrInvalidCall);
    if (start1 > Length(s)) return Text();
    return Text(s.substr(static_cast<std::size_t>(start1 - 1)));
}

Text Mid(std::u16string_view s, long long start1, long long len) {
    if (start1 < 1 || len < 0) Raise(ErrInvalidCall);
    if (start1 > Length(s)) return Text();
    // Comparing len with what is left avoids adding it to start1, which could overflow. In
    // "hello", start 4 leaves 2, so a length of 10 gives "lo".
    const long long rest = Length(s) - (start1 - 1);
    return Text(s.substr(static_cast<std::size_t>(start1 - 1), static_cast<std::size_t>(std::min(len, rest))));
}

long long InStr(std::u16string_view s, std::u16string_view what, long long start1) {
    if (start1 < 1) Raise(ErrInvalidCall);
    // An empty search text is found at start1 itself, up to one past the end: in "abc" start 4
    // gives 4 and start 5 gives 0.
    if (what.empty()) return start1 <= Length(s) + 1 ? start1 : 0;
    if (start1 > Length(s)) return 0;
    const auto pos = s.find(what, static_cast<std::size_t>(start1 - 1));
    return pos == std::u16string_view::npos ? 0 : static_cast<long long>(pos) + 1;
}

long long InStrRev(std::u16string_view s, std::u16string_view what) {
    // Tested first, so an empty s gives 0 even for an empty search text.
    if (s.empty()) return 0;
    if (what.empty()) return Length(s);
    const auto pos = s.rfind(what);
    return pos == std::u16string_view::npos ? 0 : static_cast<long long>(pos) + 1;
}

Text Replace(std::u16string_view s, std::u16string_view find, std::u16string_view with) {
    // An empty find would match without moving forward and the loop would never end.
    if (find.empty()) return Text(s);
    Text out;
    out.reserve(s.size());
    std::size_t from = 0;
    for (;;) {
        const auto hit = s.find(find, from);
        if (hit == std::u16string_view::npos) break;
        out.append(s.substr(from, hit - from));
        out.append(with);
        // Continues behind the match, so inserted text is not searched again: "aaa" with "aa"
        // replaced by "b" gives "ba".
        from = hit + find.size();
    }
    out.append(s.substr(from));
    return out;
}

Text Space(long long n) { return String(n, u' '); }

Text String(long long n, char16_t c) {
    // A negative n would become a huge size in the cast below. Space relies on this check too.
    if (n < 0) Raise(ErrInvalidCall);
    return Text(static_cast<std::size_t>(n), c);
}

} // namespace rt
