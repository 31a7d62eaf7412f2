#pragma once
// Texts at the engine's edges: records and status texts are Windows-1252,
// the file system and the archive's names UTF-8.
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/Text.h"

namespace zipengine {

inline std::string CodePageToUtf8(std::string_view s) { return rt::ToUtf8(rt::FromCodePage(s)); }
inline std::string Utf8ToCodePage(std::string_view s) { return rt::ToCodePage(rt::FromUtf8(s)); }

// A size as the records and status values carry it.
inline std::int32_t Saturated32(std::uint64_t v) { return v > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<std::int32_t>(v); }

} // namespace zipengine
