#pragma once
// Text conversions at the library's edges: the single-byte code page of the
// arguments, UTF-16 of the records, UTF-8 of the files and the file system;
// and the comparison of device names.
#include <string>
#include <string_view>

namespace stelvar {

// Windows-1252 to UTF-16; the five unassigned bytes map to the C1 controls of
// the same value, so every byte converts and converts back.
std::u16string Cp1252ToUtf16(std::string_view s);
// UTF-16 to Windows-1252; a character the code page cannot hold (a surrogate
// pair is one character) becomes one '?'.
std::string Utf16ToCp1252(std::u16string_view s);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view s);
// UTF-8 to UTF-16; false on ill-formed input.
bool Utf8ToUtf16(std::string_view s, std::u16string& out);

inline std::string Cp1252ToUtf8(std::string_view s) { return Utf16ToUtf8(Cp1252ToUtf16(s)); }

// The text of a NUL-terminated argument, at most maxLen bytes of it.
std::string_view ArgText(const char* s, std::size_t maxLen = std::string_view::npos);

// The part of a text before its first NUL (names carry a trailing one).
std::u16string_view CutAtNul(std::u16string_view s);

// Case-blind equality of two names (UTF-8), folding the letters of
// Windows-1252 (ASCII, Latin-1, and the few others it holds).
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

// True when name ends with ext (".kfx") in any letter case of ASCII.
bool EndsWithIgnoringCase(std::string_view name, std::string_view ext);

} // namespace stelvar
