/*
 * Narrows doubles and wide integers to 8, 16 and 32 bits, raising ErrOverflow where a value does
 * not fit instead of letting it wrap. Doubles are rounded before the range check, so CByte takes
 * 254.5 as 254 but overflows on 255.5, which rounds to 256.
 */
#include <cmath>
#include <limits>

#include "Rounding.h"
#include "runtime/Convert.h"
#include "runtime/RuntimeError.h"

namespace rt {

namespace {

template <class Int>
Int RoundToInt(double v) {
    const double r = detail::RoundHalfEven(v);
    // NaN fails both comparisons and lands here too.
    if (!(r >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          r <= static_cast<double>(std::numeric_limits<Int>::max())))
        Raise(ErrOverflow);
    // The check above must come first: casting an out-of-range double to an integer is undefined.
    return static_cast<Int>(r);
}

template <class Int>
Int Narrow(long long v) {
    if (v < static_cast<long long>(std::numeric_limits<Int>::min()) ||
        v > static_cast<long long>(std::numeric_limits<Int>::max()))
        Raise(ErrOverflow);
    return static_cast<Int>(v);
}

} // namespace

std::uint8_t CByte(double v) { return RoundToInt<std::uint8_t>(v); }
std::int16_t CInt(double v) { return RoundToInt<std::int16_t>(v); }
std::int32_t CLng(double v) { return RoundToInt<std::int32_t>(v); }

std::uint8_t ToU8(long long v) { return Narrow<std::uint8_t>(v); }
std::int16_t ToI16(long long v) { return Narrow<std::int16_t>(v); }
std::int32_t ToI32(long long v) { return Narrow<std::int32_t>(v); }

} // namespace rt
