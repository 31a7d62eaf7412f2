/*
 * Checks how Format lays a number out by a pattern of "0", "#", a decimal point and literal
 * characters, with one table row for each rule, and what it prints for an empty pattern.
 */
#include <gtest/gtest.h>

#include "runtime/Text.h"

namespace {

struct FormatCase {
    double v;
    const char16_t* pattern;
    const char16_t* expected;
};

// Ties go away from zero here, unlike the integer conversions, which go to even. The double
// nearest 1.005 lies slightly below it, so 1.01 can only come from rounding the decimal digits,
// not the exact binary value. A result that rounds to zero loses its sign: -0.4 prints "0".
TEST(Format, DigitPlaceholdersAndRounding) {
    const FormatCase cases[] = {
        // Leading zeros, as icon and step numbers are written.
        {512, u"0000", u"0512"},
        {3, u"000", u"003"},
        {7, u"00", u"07"},
        {0, u"00", u"00"},
        {12345, u"000", u"12345"}, // more digits than places
        {-5, u"000", u"-005"},
        // Half away from zero.
        {2.5, u"0", u"3"},
        {3.5, u"0", u"4"},
        {-2.5, u"0", u"-3"},
        {0.4, u"0", u"0"},
        {-0.4, u"0", u"0"},
        {1.005, u"0.00", u"1.01"},
        {0.125, u"0.00", u"0.13"},
        {9.995, u"0.00", u"10.00"},
        {99.5, u"00", u"100"},
        // Decimals and "#".
        {3.14159, u"0.000", u"3.142"},
        {0.5, u"#.##", u".5"},
        {5, u"#.##", u"5."},
        {5.1, u"0.0#", u"5.1"},
        {5, u"0.0#", u"5.0"},
        {5.123, u"0.0#", u"5.12"},
        {0, u"#", u""},
        {12, u"###0", u"12"},
        {1e-20, u"0.00", u"0.00"},
        {123456789, u"0", u"123456789"},
        // Literal characters stay where they stand.
        {42, u"ID 0000", u"ID 0042"},
        {7, u"(00)", u"(07)"},
        {3, u"\\#0", u"#3"},
        {3, u"\"n=\"0", u"n=3"},
        {1.5, u"0.0 mm", u"1.5 mm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(rt::Format(c.v, c.pattern), c.expected);
    }
}

TEST(Format, EmptyPatternPrintsTheNumber) {
    EXPECT_EQ(rt::Format(2.5, u""), u"2.5");
    EXPECT_EQ(rt::Format(-12, u""), u"-12");
}

} // namespace
