/*
 * Checks how CStr and Str print numbers, and that CDbl reads such text back to the same value.
 */
#include <gtest/gtest.h>

#include "runtime/Convert.h"
#include "runtime/Text.h"

namespace {

struct DoubleCase {
    double in;
    const char16_t* cstr;
};

// Doubles print with at most 15 significant digits, which hides the binary error in 0.1 + 0.2.
// 123456789012345 has 15 digits and prints in full; 1e15 would need 16 and switches to an exponent
// of at least two digits.
TEST(NumberText, CStrPrintsDoublesAsTheLanguageDoes) {
    const DoubleCase cases[] = {
        {0.0, u"0"},
        {-0.0, u"0"},
        {12.0, u"12"},
        {-3.0, u"-3"},
        {0.5, u"0.5"},
        {-0.25, u"-0.25"},
        {1.0 / 3.0, u"0.333333333333333"},
        {2.0 / 3.0, u"0.666666666666667"},
        {0.1 + 0.2, u"0.3"},
        {123456789012345.0, u"123456789012345"},
        {1e15, u"1E+15"},
        {1e20, u"1E+20"},
        {1.5e20, u"1.5E+20"},
        {-2.5e-7, u"-2.5E-07"},
        {0.0001, u"0.0001"},
        {0.00001, u"1E-05"},
        {1.7976931348623157e308, u"1.79769313486232E+308"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(rt::CStr(c.in), c.cstr);
    }
}

TEST(NumberText, IntegersHaveNoDecimals) {
    EXPECT_EQ(rt::CStr(0), u"0");
    EXPECT_EQ(rt::CStr(-32768), u"-32768");
    // Nineteen digits are more than a double can hold, so this value must not pass through one.
    EXPECT_EQ(rt::CStr(9223372036854775807LL), u"9223372036854775807");
}

TEST(NumberText, StrGivesNonNegativeNumbersALeadingBlank) {
    EXPECT_EQ(rt::Str(5), u" 5");
    EXPECT_EQ(rt::Str(0), u" 0");
    EXPECT_EQ(rt::Str(-5), u"-5");
    EXPECT_EQ(rt::Str(0.5), u" 0.5");
    EXPECT_EQ(rt::Str(-0.5), u"-0.5");
    EXPECT_EQ(rt::Str(-0.0), u" 0");
}

// These values need no more than 15 significant digits, so the text loses nothing; 1.0 / 3.0 would
// not come back exactly.
TEST(NumberText, CStrReadsBackThroughCDbl) {
    const double values[] = {0.1, -123.456, 1e-300, 6.02214076e23, 65535.0};
    for (const double v : values) {
        SCOPED_TRACE(v);
        EXPECT_DOUBLE_EQ(rt::CDbl(rt::CStr(v)), v);
    }
}

} // namespace
