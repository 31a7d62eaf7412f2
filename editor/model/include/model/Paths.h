#pragma once
// Joining file-system paths from names that come from records or users.
// A name that reaches a path must be one path component, so it can never
// leave the folder it is joined to.
#include <string>
#include <string_view>

namespace model {

// True when name is one path component: not empty, not "." or "..", and
// without "/", "\", NUL or control characters.
bool IsSafeComponent(std::u16string_view name);

// base + "/" + component (no doubled separator); raises error 52 ("Bad file
// name or number") when component is not a safe component. An empty base
// gives the component alone.
std::u16string JoinPath(std::u16string_view base, std::u16string_view component);

} // namespace model
