#pragma once
// The paths handed to the engine: at most 259 characters and a NUL, joined
// and made full the way the engine expects them.
#include <cstddef>

namespace pakrune {

inline constexpr std::size_t kPathCapacity = 260;

// Brings every separator to the engine's form in place. The engine's
// separator is the platform's, "/", so each "\" becomes "/".
void ToBackslashes(char* path);
// The full path of name (the current folder applied, "." and ".." resolved)
// into buffer (kPathCapacity bytes; name may be buffer itself). Its length,
// or 0 with buffer empty when name is empty or the full path does not fit.
int FullPath(const char* name, char* buffer);
// base and item pattern joined into output (kPathCapacity bytes; pattern may
// be output itself). False, with output empty, when the result does not fit.
bool JoinItemPath(const char* base, const char* pattern, char* output);

} // namespace pakrune
