#pragma once
// Converting a device between the two families' models, for a save as the
// other family's file type. Each reports its own failures.
#include <cstdint>

namespace model {

// Converts gDevices(index) in place from the work family's model to the
// other family's: names, instances, banks, profiles, step modes and names;
// toward Orvalis the wheel assignments follow the new banks (the wheel grid
// is rebuilt on Orvalis's five console wheels; the parameters that find no
// free cell are named in one message), toward Talvek a device that uses an
// offset beyond Talvek's 48 is refused with a message naming the first such
// offset before anything changes, and five or more parameters of one type
// are reported and left unmarked. False after a reported failure or refusal.
bool UpdateOtherFileType(std::int16_t index);

// The bank of a parameter type: gParamTypeBanks(type) toward Orvalis,
// otherwise the Bank of the type's template. A type above 68 is reported and
// gives 0.
std::uint8_t ConvertBankType(bool toOrvalis, std::uint8_t type);

} // namespace model
