#pragma once
// Checked conversions. Numbers round half to even; a value that does not fit
// its destination raises error 6, a text that is not a number error 13.
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

// From numbers.
std::uint8_t CByte(double v);
std::int16_t CInt(double v);
std::int32_t CLng(double v);

// From text: leading and trailing blanks allowed, "&H" hexadecimal, "&O" octal,
// a decimal point, an exponent. "True"/"False" give -1/0 (as the language does).
double CDbl(std::u16string_view text);
std::uint8_t CByte(std::u16string_view text);
std::int16_t CInt(std::u16string_view text);
std::int32_t CLng(std::u16string_view text);

// A truth value from text: "True"/"False" in any letter case, or a number
// (non-zero is true). Anything else raises error 13.
bool CBool(std::u16string_view text);

// True when CDbl would accept the text.
bool IsNumeric(std::u16string_view text);

// Val-style parsing: the leading number of the text (blanks inside the digits
// ignored, "&H" hexadecimal), 0 when the text does not start with one. Never raises.
double Val(std::u16string_view text);

// Integer narrowing for 16-bit counters and the like: error 6 when out of range.
std::uint8_t ToU8(long long v);
std::int16_t ToI16(long long v);
std::int32_t ToI32(long long v);

// Number to text as the language prints it ("12", "-3", "0.5", "1E+20").
std::u16string CStr(double v);
std::u16string CStr(long long v);
inline std::u16string CStr(int v) { return CStr(static_cast<long long>(v)); }
// Str(): like CStr but a non-negative number gets a leading blank.
std::u16string Str(double v);
std::u16string Str(long long v);
inline std::u16string Str(int v) { return Str(static_cast<long long>(v)); }

} // namespace rt
