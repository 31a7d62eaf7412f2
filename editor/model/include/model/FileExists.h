#pragma once
// Whether a file or folder is there.
#include <string_view>

namespace model {

// True when an entry (file or folder) exists at path. Paths are absolute: a
// relative path is never looked up against the current directory and gives
// false, as do an empty path and any failure. Never raises.
bool FileExists(std::u16string_view path);

} // namespace model
