#pragma once
// What an item name may be, and how names meet the patterns of a command.
#include <string>
#include <string_view>
#include <vector>

namespace zipengine {

// The components of an item name (UTF-8) below the destination folder, split
// at "/" and "\" (empty and "." parts dropped); a trailing separator marks a
// folder. Empty when the name would leave the folder or names nothing:
// absolute, a drive letter, a ".." part, a control character, no part left.
std::vector<std::string> SafeItemPath(std::string_view name);

// Whether text matches pattern: "*" any run of bytes, "/" included, "?" one
// byte, ASCII letters in any case.
bool MatchesPattern(std::string_view text, std::string_view pattern);

inline bool HasWildcard(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

} // namespace zipengine
