#pragma once
// The device file: a versioned JSON document whose header (ID, family ID,
// name) comes first, so a library listing reads only the start of each file.
#include <string>
#include <string_view>

#include "Model.h"
#include "Status.h"

namespace stelvar {

inline constexpr std::string_view kDeviceFormatName = "Stelvar device";
inline constexpr int kDeviceFormatVersion = 1;

// Largest device file read; a full 128 x 256-step device is a few megabytes.
inline constexpr std::size_t kMaxDeviceFileBytes = 64u << 20;

std::string SerializeDevice(const Device& device);

// Parses a whole device file. The family must be the one expected.
Status ParseDevice(std::string_view bytes, Family expected, Device& out);

// Parses the header from the start of a device file. When bytes is only the
// start of the file (isWholeFile false) and the header does not end inside
// it, the result is Status::Read with needMore set: read more and try again.
Status ParseHeader(std::string_view bytes, bool isWholeFile, Family expected, Header& out, bool& needMore);

// The family's name in the files, and back; false for any other name.
const char* FamilyName(Family f);
bool FamilyOfName(std::string_view name, Family& f);

} // namespace stelvar
