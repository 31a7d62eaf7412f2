#pragma once
// Text helpers on UTF-16 strings, with the 1-based positions of the language,
// and the single-byte code page (Windows-1252) both ways.
#include <string>
#include <string_view>

namespace rt {

using Text = std::u16string;

Text Trim(std::u16string_view s); // blanks (32) only, both ends
Text LTrim(std::u16string_view s);
Text RTrim(std::u16string_view s);
Text UCase(std::u16string_view s);
Text LCase(std::u16string_view s);
Text Left(std::u16string_view s, long long n); // n < 0 raises 5
Text Right(std::u16string_view s, long long n);
Text Mid(std::u16string_view s, long long start1); // start1 < 1 raises 5
Text Mid(std::u16string_view s, long long start1, long long len);
// 1-based position of what in s from start1, 0 when absent.
long long InStr(std::u16string_view s, std::u16string_view what, long long start1 = 1);
long long InStrRev(std::u16string_view s, std::u16string_view what);
Text Replace(std::u16string_view s, std::u16string_view find, std::u16string_view with);
Text Space(long long n);
Text String(long long n, char16_t c);
// Format(number, "0000") and the like: digit placeholders "0" and "#", a "." for decimals.
Text Format(double v, std::u16string_view pattern);
Text Chr(int code);             // the code page character (0..255) or a UTF-16 unit
int Asc(std::u16string_view s); // first character's code; empty raises 5

// Conversions at the edges of the program.
std::string ToUtf8(std::u16string_view s);
Text FromUtf8(std::string_view s); // ill-formed bytes become U+FFFD
// The strict form: false on ill-formed input.
bool TryFromUtf8(std::string_view s, Text& out);
// The code point at s[i], moving i past it; false on ill-formed input, with i
// moved past the bytes that do not form one.
bool DecodeUtf8(std::string_view s, std::size_t& i, char32_t& cp);
// Windows-1252; a character the code page cannot hold becomes '?'.
std::string ToCodePage(std::u16string_view s);
Text FromCodePage(std::string_view s);

// Literal helper: u"..." works too; this is for char literals in generic code.
inline Text T(const char16_t* s) { return Text(s); }

} // namespace rt
