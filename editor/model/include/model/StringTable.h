#pragma once
// The editor library's string table: device-file extensions, profile, bank
// and wheel-sensitivity names by identifier.
#include <cstdint>
#include <string>

namespace model {

constexpr std::int32_t kResOrvalisExt = 1000;   // "kfx"
constexpr std::int32_t kResTalvekExt = 1001;    // "dev"
constexpr std::int32_t kResProfileFirst = 1010; // profiles 0..7
constexpr std::int32_t kResOrvalisBankFirst = 1020;
constexpr std::int32_t kResTalvekBankFirst = 1030;
constexpr std::int32_t kResSensitivityFirst = 1040; // sensitivity s is 1040 + s

// The text of an identifier; an identifier without a string raises error 326.
std::u16string LoadResString(std::int32_t id);

} // namespace model
