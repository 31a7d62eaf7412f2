#pragma once
// Results of the library's operations; the values are the STELVAR_* codes of
// the public header (the entry points assert that they agree).
#include <cstdint>

namespace stelvar {

enum class Status : std::int32_t {
    Ok = 0,
    InUse = 1,
    Argument = 2,
    Array = 3,
    Name = 4,
    NotFound = 5,
    Read = 6,
    Damaged = 7,
    Foreign = 8,
    Future = 9,
    Write = 10,
    Table = 11,
    NotLoaded = 12,
    Record = 13,
    Memory = 14,
    Internal = 15,
};

} // namespace stelvar
