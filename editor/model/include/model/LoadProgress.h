#pragma once
// The load-progress callback that Stelvar calls during a load, on the
// caller's thread: index is the 0-based record just handled, failed is
// nonzero when that record failed. Shows the progress in the main window's
// status bar. Never lets a failure escape into the library.
#include <cstdint>

extern "C" void StatusChange(std::int32_t index, std::int16_t failed);

namespace model {
using StatusChangeFunc = void (*)(std::int32_t index, std::int16_t failed);
} // namespace model
