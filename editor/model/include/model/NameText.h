#pragma once
// Cleaning the names that come back from the device library: texts are cut at
// the first character a keyboard cannot type, and names are stripped down to
// their letters where only the letters matter.
#include <cstdint>
#include <string>
#include <string_view>

namespace model {

// 1-based position of the first character whose code-page value is below 32
// (Tab excepted) or above 126; 0 when every character passes. A failure on a
// character is shown in its own box ("Error in FindNonKeyboardText") and the
// scan goes on.
std::int16_t FindNonKeyboardText(std::u16string_view text);

// The text before its first non-keyboard character (the whole text when it
// has none).
std::u16string CutAtNonKeyboardText(std::u16string_view text);

// The text before its first NUL found from the second character on; a text
// without one (or whose only NUL is its first character) comes back unchanged.
std::u16string TrimAtNull(std::u16string_view text);

// A name as its editor opens on it: the lone blank that a write gives an
// empty name is no name, so a name typed there gets no leading blank.
std::u16string_view NameForEditing(std::u16string_view stored);

// The text without the non-letters at both ends (a trailing "\" stays), then
// cut by TrimAtNull. A one-character text comes back unchanged. No handler of
// its own.
std::u16string TrimToLetters(std::u16string_view text);

// True when text is exactly one character and that character is a letter
// a-z or A-Z or a blank, by its code-page value. An empty text is reported
// (context "IsChar") and gives false.
bool IsChar(std::u16string_view text);

} // namespace model
