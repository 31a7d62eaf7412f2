#pragma once
// Names for work in progress beside a file: hidden, and short whatever the
// names around them, since the file system's limit is per name and an item's
// or an archive's own name may fill it.
#include <string>
#include <string_view>

namespace zipengine {

// folder + "/." + role + a number of this process; another one at each call.
std::string WorkName(const std::string& folder, std::string_view role);

} // namespace zipengine
