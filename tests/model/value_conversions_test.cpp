/*
 * Checks the conversions between percent, DMX values, words and bytes at the edges of their
 * ranges. One table holds the cases; each points to a small wrapper that takes and returns long
 * long, so that conversions with different argument types share one parameterised test. The test
 * body either compares the result or, for the marker kOverflow, expects the conversion to raise
 * the overflow error.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "ModelFixture.h"
#include "model/ValueConversions.h"

namespace model::testing {
namespace {

constexpr long long kOverflow = LLONG_MIN; // marks a case that must raise error 6

struct ConversionCase {
    const char* name;
    long long (*convert)(long long);
    long long input;
    long long expected;
};

// GoogleTest finds this by the argument's type and prints a failing case as Dmx8ToPercent(83558)
// rather than as raw bytes.
void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name << "(" << c.input << ")"; }

class ValueConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ValueConversionTest, RoundsTiesToEvenAndOverflowsAtItsLimits) {
    const ConversionCase& c = GetParam();
    if (c.expected == kOverflow) {
        EXPECT_EQ(ErrorOf([&] { c.convert(c.input); }), rt::ErrOverflow) << c.name << "(" << c.input << ")";
    } else {
        EXPECT_EQ(c.convert(c.input), c.expected) << c.name << "(" << c.input << ")";
    }
}

// The casts narrow before the conversion sees the value, so an input must fit the target type:
// 40000 given to D8I would arrive as -25536.
long long D8(long long x) { return Dmx8ToPercent(static_cast<std::int32_t>(x)); }
long long D16(long long x) { return Dmx16ToPercent(static_cast<std::int32_t>(x)); }
long long D8I(long long x) { return Dmx8ToPercentI(static_cast<std::int16_t>(x)); }
long long BL(long long x) { return ByteToWordLow(static_cast<std::uint8_t>(x)); }
long long BH(long long x) { return ByteToWordHigh(static_cast<std::uint8_t>(x)); }
long long WB(long long x) { return WordToByte(static_cast<std::int32_t>(x)); }
long long P16(long long x) { return PercentToDmx16(static_cast<std::int16_t>(x)); }

// Ties show the rounding: 10 percent is 6553.5 and becomes 6554, 30 percent is 19660.5 and becomes
// 19660, each the even neighbour. Dmx8ToPercent overflows where its result leaves 16 bits: 83557
// gives 32767, 83558 would give 32768. Dmx8ToPercentI overflows earlier, where the input times 100
// leaves 16 bits: 327 makes 32700, but 328 makes 32800, although its result of 129 would fit.
INSTANTIATE_TEST_SUITE_P(
    Limits, ValueConversionTest,
    ::testing::Values(
        ConversionCase{"Dmx8ToPercent", D8, 0, 0}, ConversionCase{"Dmx8ToPercent", D8, 2, 1},
        ConversionCase{"Dmx8ToPercent", D8, 127, 50}, ConversionCase{"Dmx8ToPercent", D8, 128, 50},
        ConversionCase{"Dmx8ToPercent", D8, 255, 100}, ConversionCase{"Dmx8ToPercent", D8, -255, -100},
        ConversionCase{"Dmx8ToPercent", D8, 83557, 32767}, ConversionCase{"Dmx8ToPercent", D8, 83558, kOverflow},
        ConversionCase{"Dmx8ToPercent", D8, 21474837, kOverflow}, ConversionCase{"Dmx16ToPercent", D16, 32768, 50},
        ConversionCase{"Dmx16ToPercent", D16, 65535, 100}, ConversionCase{"Dmx16ToPercent", D16, 327, 0},
        ConversionCase{"Dmx16ToPercent", D16, 328, 1}, ConversionCase{"Dmx16ToPercent", D16, 21474836, kOverflow},
        ConversionCase{"Dmx16ToPercent", D16, INT32_MAX, kOverflow}, ConversionCase{"Dmx8ToPercentI", D8I, 255, 100},
        ConversionCase{"Dmx8ToPercentI", D8I, 327, 128}, ConversionCase{"Dmx8ToPercentI", D8I, -327, -128},
        ConversionCase{"Dmx8ToPercentI", D8I, 328, kOverflow}, ConversionCase{"Dmx8ToPercentI", D8I, -328, kOverflow},
        ConversionCase{"ByteToWordLow", BL, 0, 0}, ConversionCase{"ByteToWordLow", BL, 1, 256},
        ConversionCase{"ByteToWordLow", BL, 255, 65280}, ConversionCase{"ByteToWordHigh", BH, 0, 255},
        ConversionCase{"ByteToWordHigh", BH, 255, 65535}, ConversionCase{"WordToByte", WB, 0, 0},
        ConversionCase{"WordToByte", WB, 255, 0}, ConversionCase{"WordToByte", WB, 256, 1},
        ConversionCase{"WordToByte", WB, 65535, 255}, ConversionCase{"WordToByte", WB, -1, kOverflow},
        ConversionCase{"WordToByte", WB, 65536, kOverflow}, ConversionCase{"PercentToDmx16", P16, 0, 0},
        ConversionCase{"PercentToDmx16", P16, 10, 6554}, ConversionCase{"PercentToDmx16", P16, 30, 19660},
        ConversionCase{"PercentToDmx16", P16, 50, 32768}, ConversionCase{"PercentToDmx16", P16, 100, 65535},
        ConversionCase{"PercentToDmx16", P16, 32767, 21473853},
        ConversionCase{"PercentToDmx16", P16, -32768, -21474509}));

} // namespace
} // namespace model::testing
