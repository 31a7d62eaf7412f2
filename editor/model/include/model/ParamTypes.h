#pragma once
// The 69 predefined parameter types: names, template parameters and the
// Orvalis bank of each, filled once when the main window loads.
#include <cstdint>

namespace model {

// Fills gParamTypeNames and sets gBlankName7 to seven blanks.
void InitParamTypeNames();
// Fills gParamTypes (one template per type) and gParamTypeBanks.
void InitParamTypes();
// Empties the templates (the main window's unload).
void EraseParamTypes();

// The type number of a stored Type byte: bit 7 is the Talvek instance bit.
constexpr std::uint8_t TypeProper(std::uint8_t type) { return type & 0x7F; }

} // namespace model
