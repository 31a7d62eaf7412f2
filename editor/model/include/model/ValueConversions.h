#pragma once
// Raw 8-bit and 16-bit values to percent and back, for the parameter
// dialog's display modes. Divisions in double precision, results rounded to
// the nearest integer with ties to even; a product or result that does not fit
// its type raises error 6.
#include <cstdint>

namespace model {

std::int16_t Dmx8ToPercent(std::int32_t x);  // x * 100 formed in 32 bits
std::int16_t Dmx16ToPercent(std::int32_t x); // x * 100 formed in 32 bits
std::int16_t Dmx8ToPercentI(std::int16_t x); // x * 100 formed in 16 bits: x in -327..327
std::int32_t ByteToWordLow(std::uint8_t b);  // lowest 16-bit value with high byte b
std::int32_t ByteToWordHigh(std::uint8_t b); // highest 16-bit value with high byte b
std::uint8_t WordToByte(std::int32_t x);     // high byte; x outside 0..65535 overflows
std::int32_t PercentToDmx16(std::int16_t x); // x * 65535 formed in 32 bits

} // namespace model
