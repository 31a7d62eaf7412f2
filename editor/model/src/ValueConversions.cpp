/*
 * Converts 8-bit and 16-bit DMX levels to percent, percent to 16-bit levels, and bytes to words
 * and back. The percent functions multiply in 64 bits and narrow the product before dividing.
 */
#include "model/ValueConversions.h"

#include "runtime/Convert.h"
#include "runtime/RuntimeError.h"

namespace model {

std::int16_t Dmx8ToPercent(std::int32_t x) {
    const std::int32_t product = rt::ToI32(static_cast<long long>(x) * 100);
    return rt::CInt(static_cast<double>(product) / 255.0);
}

std::int16_t Dmx16ToPercent(std::int32_t x) {
    const std::int32_t product = rt::ToI32(static_cast<long long>(x) * 100);
    return rt::CInt(static_cast<double>(product) / 65535.0);
}

// The product has to fit 16 bits: x = 327 gives 32700, while 328 gives 32800, past 32767.
std::int16_t Dmx8ToPercentI(std::int16_t x) {
    const std::int16_t product = rt::ToI16(static_cast<long long>(x) * 100);
    return rt::CInt(static_cast<double>(product) / 255.0);
}

std::int32_t ByteToWordLow(std::uint8_t b) { return static_cast<std::int32_t>(b) * 256; }

std::int32_t ByteToWordHigh(std::uint8_t b) { return static_cast<std::int32_t>(b) * 256 + 255; }

// Undoes both widenings: 2 widens to 512 or 767, and either gives 2 again.
std::uint8_t WordToByte(std::int32_t x) {
    if (x < 0 || x > 65535) rt::Raise(rt::ErrOverflow);
    return static_cast<std::uint8_t>(x / 256);
}

std::int32_t PercentToDmx16(std::int16_t x) {
    const std::int32_t product = rt::ToI32(static_cast<long long>(x) * 65535);
    return rt::CLng(static_cast<double>(product) / 100.0);
}

} // namespace model
