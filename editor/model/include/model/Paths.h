#pragma once
// Joining file-system paths from names that come from records or users.
// A name that reaches a path must be one path component, so it can never
// leave the folder it is joined to.
#include <string>
#include <string_view>

namespace model {

// base + "/" + component (no doubled separator); raises error 52 ("Bad file
// name or number") when component is not one path component
// (rt::IsPathComponent). An empty base gives the component alone.
std::u16string JoinPath(std::u16string_view base, std::u16string_view component);

} // namespace model
