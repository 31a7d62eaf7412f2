#pragma once
// Whether a file or folder is there.
#include <string_view>

namespace model {

// True when an entry (file or folder) exists at path. A relative path is
// taken from the current directory, as the editor's other file operations
// take it. An empty path, a NUL in it and any failure give false. Never raises.
bool FileExists(std::u16string_view path);

} // namespace model
