/*
 * Checks how the runtime narrows doubles and wide integers to smaller integer types. Three
 * table-driven tests feed CByte, CInt and CLng values at and around their limits. Each row runs
 * once through ErrorOf for the error number and, where none is expected, a second time to compare
 * the result. The remaining tests cover NaN and the infinities, and then the ToU8, ToI16 and ToI32
 * limits, where the input is already an integer and no rounding takes part.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ErrorOf.h"
#include "runtime/Convert.h"

namespace {

struct RoundCase {
    double in;
    long long expected; // ignored when error != 0
    int error;
};

// Rounding comes before the range check: 255.49 rounds to 255 and passes, while 255.5 ties to the
// even 256 and raises 6. Likewise -0.5 ties to 0, but -0.51 becomes -1 and fails.
TEST(ConvertNumber, CByteRoundsHalfToEvenAndChecksRange) {
    const RoundCase cases[] = {
        {0.0, 0, 0},     {0.5, 0, 0},     {1.5, 2, 0},      {2.5, 2, 0},   {3.5, 4, 0},   {-0.5, 0, 0}, {-0.51, 0, 6},
        {254.5, 254, 0}, {255.0, 255, 0}, {255.49, 255, 0}, {255.5, 0, 6}, {256.0, 0, 6}, {-1.0, 0, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(ErrorOf([&] { rt::CByte(c.in); }), c.error);
        if (c.error == 0) {
            EXPECT_EQ(rt::CByte(c.in), c.expected);
        }
    }
}

// The limits are not symmetric under ties: -32768.5 goes to the even -32768 and fits, 32767.5 goes
// to 32768 and does not.
TEST(ConvertNumber, CIntRoundsHalfToEvenAndChecksRange) {
    const RoundCase cases[] = {
        {2.5, 2, 0},         {-2.5, -2, 0},    {-3.5, -4, 0},   {0.4999999, 0, 0},     {32767.0, 32767, 0},
        {32766.5, 32766, 0}, {32767.5, 0, 6},  {32768.0, 0, 6}, {-32768.0, -32768, 0}, {-32768.5, -32768, 0},
        {-32768.51, 0, 6},   {-32769.0, 0, 6}, {1e300, 0, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(ErrorOf([&] { rt::CInt(c.in); }), c.error);
        if (c.error == 0) {
            EXPECT_EQ(rt::CInt(c.in), c.expected);
        }
    }
}

TEST(ConvertNumber, CLngRoundsHalfToEvenAndChecksRange) {
    const RoundCase cases[] = {
        {2147483647.0, 2147483647, 0},
        {2147483646.5, 2147483646, 0},
        {2147483647.5, 0, 6},
        {-2147483648.0, -2147483648LL, 0},
        {-2147483648.5, -2147483648LL, 0},
        {-2147483649.0, 0, 6},
        {123456.5, 123456, 0},
        {123457.5, 123458, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(ErrorOf([&] { rt::CLng(c.in); }), c.error);
        if (c.error == 0) {
            EXPECT_EQ(rt::CLng(c.in), c.expected);
        }
    }
}

// NaN compares false with both limits, so a check that only asks "too small or too large" would
// let it through.
TEST(ConvertNumber, NonFiniteValuesOverflow) {
    const double values[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    for (const double v : values) {
        EXPECT_EQ(ErrorOf([&] { rt::CByte(v); }), rt::ErrOverflow);
        EXPECT_EQ(ErrorOf([&] { rt::CInt(v); }), rt::ErrOverflow);
        EXPECT_EQ(ErrorOf([&] { rt::CLng(v); }), rt::ErrOverflow);
    }
}

TEST(ConvertNumber, NarrowingChecksEachLimit) {
    EXPECT_EQ(rt::ToU8(0), 0);
    EXPECT_EQ(rt::ToU8(255), 255);
    EXPECT_EQ(ErrorOf([] { rt::ToU8(256); }), rt::ErrOverflow);
    EXPECT_EQ(ErrorOf([] { rt::ToU8(-1); }), rt::ErrOverflow);

    EXPECT_EQ(rt::ToI16(32767), 32767);
    EXPECT_EQ(rt::ToI16(-32768), -32768);
    EXPECT_EQ(ErrorOf([] { rt::ToI16(32768); }), rt::ErrOverflow);
    EXPECT_EQ(ErrorOf([] { rt::ToI16(-32769); }), rt::ErrOverflow);

    EXPECT_EQ(rt::ToI32(2147483647LL), 2147483647);
    EXPECT_EQ(rt::ToI32(-2147483648LL), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(ErrorOf([] { rt::ToI32(2147483648LL); }), rt::ErrOverflow);
    EXPECT_EQ(ErrorOf([] { rt::ToI32(std::numeric_limits<long long>::min()); }), rt::ErrOverflow);
}

} // namespace
