#pragma once
// The rule for a name that becomes a file or folder name: it must stand as
// one path component, so joining it to a folder can never leave that folder.
#include <string_view>

namespace rt {

// Not empty, not "." or "..", and no "/", "\", NUL or other control character
// (C0, DEL, C1).
bool IsPathComponent(std::u16string_view name);
// The same rule on UTF-8; bytes that are not UTF-8 are no control characters.
bool IsPathComponent(std::string_view utf8Name);

} // namespace rt
