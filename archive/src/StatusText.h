#pragma once
// What the engine's status texts say.
#include <cstdint>

namespace pakrune {

// Reads "Item N of M" (blanks between the parts optional, each number with an
// optional sign, anything may follow) the way a scanf of "Item %ld of %ld"
// does; numbers beyond 32 bits saturate. False when either number is missing.
bool ReadItemProgress(const char* text, std::int32_t& number, std::int32_t& count);
// The file name of an unpacking text: what starts two characters after its
// first ":", never beyond its end; null when it holds no ":".
const char* NameAfterColon(const char* text);

} // namespace pakrune
