#pragma once
// Converting a device between the two families' models, for a save as the
// other family's file type. Each reports its own failures.
#include <cstdint>

namespace model {

// Converts gDevices(index) in place from the work family's model to the
// other family's: names, instances, banks, profiles, step modes and names;
// toward Orvalis the wheel assignments follow the new banks (the wheel grid
// is rebuilt), toward Talvek five or more parameters of one type are
// reported and left unmarked. False after a reported failure.
bool UpdateOtherFileType(std::int16_t index);

// The bank of a parameter type: gParamTypeBanks(type) toward Orvalis,
// otherwise the Bank of the type's template. A type above 68 is reported and
// gives 0.
std::uint8_t ConvertBankType(bool toOrvalis, std::uint8_t type);

} // namespace model
