/*
 * Checks how text becomes numbers and truth values. CDbl demands that the whole text be one number
 * and raises 13 or 6 otherwise, with IsNumeric expected to agree row by row; CByte, CInt, CLng and
 * CBool are then tried on text of the same syntax. Val is the lenient counterpart: it takes what
 * it can from the front and yields 0 where the others would raise.
 */
#include <gtest/gtest.h>

#include <string>

#include "ErrorOf.h"
#include "runtime/Convert.h"

namespace {

struct TextCase {
    const char16_t* text;
    double expected; // ignored when error != 0
    int error;
};

// Hex and octal values take their sign from the width they fit: &HFFFF is a 16-bit -1, &H10000
// needs 32 bits and is 65536, &HFFFFFFFF is -1 again, and a ninth digit overflows. Exponents are
// treated unevenly: 1e-400 quietly becomes 0, but 1e400 raises 6.
TEST(ConvertText, CDblAcceptsTheNumberSyntax) {
    const TextCase cases[] = {
        {u"0", 0, 0},           {u"12", 12, 0},           {u"  -12  ", -12, 0},
        {u"+7", 7, 0},          {u"\t3.25\r\n", 3.25, 0}, {u".5", 0.5, 0},
        {u"5.", 5, 0},          {u"1E3", 1000, 0},        {u"1.5e-2", 0.015, 0},
        {u"2D2", 200, 0},       {u"-1e+2", -100, 0},      {u"1e-400", 0, 0},
        {u"&H10", 16, 0},       {u"&hff", 255, 0},        {u"&HFFFF", -1, 0},
        {u"&H8000", -32768, 0}, {u"&H10000", 65536, 0},   {u"&HFFFFFFFF", -1, 0},
        {u"&O17", 15, 0},       {u"&o177777", -1, 0},     {u"True", -1, 0},
        {u" tRuE ", -1, 0},     {u"FALSE", 0, 0},         {u"", 0, 13},
        {u"   ", 0, 13},        {u"abc", 0, 13},          {u"12abc", 0, 13},
        {u"1 2", 0, 13},        {u"1e", 0, 13},           {u"-", 0, 13},
        {u".", 0, 13},          {u"&H", 0, 13},           {u"&HG", 0, 13},
        {u"&O8", 0, 13},        {u"1.2.3", 0, 13},        {u"Truex", 0, 13},
        {u"&H", 0, 13},         {u"1e400", 0, 6},         {u"-1e400", 0, 6},
        {u"&H100000000", 0, 6},
    };
    for (const auto& c : cases) {
        // Cutting each UTF-16 unit down to a char loses nothing here, as the texts in the table
        // are plain ASCII.
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        EXPECT_EQ(ErrorOf([&] { rt::CDbl(c.text); }), c.error);
        if (c.error == 0) {
            EXPECT_DOUBLE_EQ(rt::CDbl(c.text), c.expected);
            EXPECT_TRUE(rt::IsNumeric(c.text));
        } else {
            // IsNumeric is false for numbers that overflow too, not only for bad syntax.
            EXPECT_FALSE(rt::IsNumeric(c.text));
        }
    }
}

TEST(ConvertText, IntegerConversionsRoundAndCheckTheirRange) {
    EXPECT_EQ(rt::CByte(u" 255 "), 255);
    EXPECT_EQ(rt::CByte(u"2.5"), 2);
    EXPECT_EQ(rt::CByte(u"&HFF"), 255);
    EXPECT_EQ(ErrorOf([] { rt::CByte(u"255.5"); }), rt::ErrOverflow);
    EXPECT_EQ(ErrorOf([] { rt::CByte(u"-1"); }), rt::ErrOverflow);
    // "True" reads as -1, which lies below the byte range, hence overflow and not a type mismatch.
    EXPECT_EQ(ErrorOf([] { rt::CByte(u"True"); }), rt::ErrOverflow); // -1
    EXPECT_EQ(ErrorOf([] { rt::CByte(u"x"); }), rt::ErrTypeMismatch);

    EXPECT_EQ(rt::CInt(u"&HFFFF"), -1);
    EXPECT_EQ(rt::CInt(u"-32768"), -32768);
    EXPECT_EQ(rt::CInt(u"3.5"), 4);
    EXPECT_EQ(rt::CInt(u"True"), -1);
    EXPECT_EQ(ErrorOf([] { rt::CInt(u"32768"); }), rt::ErrOverflow);
    EXPECT_EQ(ErrorOf([] { rt::CInt(u"&H10000"); }), rt::ErrOverflow);
    EXPECT_EQ(ErrorOf([] { rt::CInt(u""); }), rt::ErrTypeMismatch);

    EXPECT_EQ(rt::CLng(u"&HFFFFFFFF"), -1);
    EXPECT_EQ(rt::CLng(u"&H7FFFFFFF"), 2147483647);
    EXPECT_EQ(rt::CLng(u"-2147483648"), -2147483647 - 1);
    EXPECT_EQ(ErrorOf([] { rt::CLng(u"2147483648"); }), rt::ErrOverflow);
    EXPECT_EQ(ErrorOf([] { rt::CLng(u"12 34"); }), rt::ErrTypeMismatch);
}

TEST(ConvertText, CBoolTakesWordsAndNumbers) {
    EXPECT_TRUE(rt::CBool(u"true"));
    EXPECT_FALSE(rt::CBool(u" False "));
    EXPECT_TRUE(rt::CBool(u"-1"));
    // Any value other than zero is true; rounding 0.5 to an integer first would give 0 and turn
    // this into false.
    EXPECT_TRUE(rt::CBool(u"0.5"));
    EXPECT_FALSE(rt::CBool(u"0"));
    EXPECT_EQ(ErrorOf([] { rt::CBool(u"yes"); }), rt::ErrTypeMismatch);
    EXPECT_EQ(ErrorOf([] { rt::CBool(u""); }), rt::ErrTypeMismatch);
}

// Blanks, tabs and line feeds are skipped even between digits, so "1 2 3" gives 123, while a
// carriage return ends the number. An exponent without digits is dropped: "1e+" is 1. A trailing
// "&" keeps &HFFFF& at 65535 where &HFFFF is -1.
TEST(ConvertText, ValTakesTheLeadingNumberAndNeverRaises) {
    const TextCase cases[] = {
        {u"", 0, 0},        {u"abc", 0, 0},         {u"  42", 42, 0},       {u"42abc", 42, 0},  {u"1 2 3", 123, 0},
        {u"\t1\n2", 12, 0}, {u"-3.5x", -3.5, 0},    {u"- 3", -3, 0},        {u"1.2.3", 1.2, 0}, {u".5", 0.5, 0},
        {u"1e3", 1000, 0},  {u"1e", 1, 0},          {u"1e+", 1, 0},         {u"2d1", 20, 0},    {u"&H1F", 31, 0},
        {u"&HFFFF", -1, 0}, {u"&HFFFF&", 65535, 0}, {u"&O777", 511, 0},     {u"&H", 0, 0},      {u"&HZZ", 0, 0},
        {u"True", 0, 0},    {u"1e400", 0, 0},       {u"&H123456789", 0, 0}, {u"\r5", 0, 0},     {u"12,5", 12, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        EXPECT_EQ(ErrorOf([&] { rt::Val(c.text); }), 0);
        EXPECT_DOUBLE_EQ(rt::Val(c.text), c.expected);
    }
}

} // namespace
