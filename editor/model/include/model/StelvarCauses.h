#pragma once
// What a result of the device library means, in words a user can act on;
// shown beside the number the library answered.
#include <cstdint>
#include <string>
#include <string_view>

namespace model {

// The cause of a nonzero result of a call on the library of folder (the
// table's result names the table's files there). Empty for 0.
std::u16string DeviceLibraryCause(std::int32_t result, std::u16string_view folder);

} // namespace model
