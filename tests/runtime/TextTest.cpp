/*
 * Checks the runtime's string functions: trimming, case mapping, cutting, searching, replacing,
 * and the conversion between characters and codes. Positions are one-based, and 0 from a search
 * means not found. Lengths that reach past the end are clamped, while negative counts and
 * positions below 1 raise ErrInvalidCall, which ErrorOf picks up as a number.
 */
#include <gtest/gtest.h>

#include "ErrorOf.h"
#include "runtime/Text.h"

namespace {

TEST(Text, TrimsBlanksOnly) {
    EXPECT_EQ(rt::Trim(u"  a b  "), u"a b");
    EXPECT_EQ(rt::LTrim(u"  a  "), u"a  ");
    EXPECT_EQ(rt::RTrim(u"  a  "), u"  a");
    // The length is given because the text holds a NUL, at which a plain literal would end. Its
    // five units are blank, tab, "a", NUL and blank; only the two outer blanks may go.
    const std::u16string tabAndNul(u" \ta\0 ", 5);
    EXPECT_EQ(rt::Trim(tabAndNul), std::u16string(u"\ta\0", 3));
    EXPECT_EQ(rt::Trim(u"    "), u"");
    EXPECT_EQ(rt::Trim(u""), u"");
}

TEST(Text, CaseMapping) {
    // The characters @ [ ` { sit directly beside the ASCII letter ranges, so a limit that is off
    // by one would change them.
    EXPECT_EQ(rt::UCase(u"abc xyz 09 @[`{"), u"ABC XYZ 09 @[`{");
    EXPECT_EQ(rt::LCase(u"ABC XYZ 09 @[`{"), u"abc xyz 09 @[`{");
    // Latin-1, the letters the code page adds, Greek and Cyrillic.
    EXPECT_EQ(rt::UCase(u"àéîõüçñøþÿ šœž"), u"ÀÉÎÕÜÇÑØÞŸ ŠŒŽ");
    EXPECT_EQ(rt::LCase(u"ÀÉÎÕÜÇÑØÞŸ ŠŒŽ"), u"àéîõüçñøþÿ šœž");
    // Both the ordinary and the final small sigma share one capital, so the word with the final
    // form cannot be mapped back and is absent from the LCase line below.
    EXPECT_EQ(rt::UCase(u"αβγ ως жя ё"), u"ΑΒΓ ΩΣ ЖЯ Ё");
    EXPECT_EQ(rt::LCase(u"ΑΒΓ ЖЯ Ё"), u"αβγ жя ё");
    // Non-letters next to letter ranges stay put.
    EXPECT_EQ(rt::UCase(u"×÷ß"), u"×÷ß");
    EXPECT_EQ(rt::LCase(u"×÷ß"), u"×÷ß");
}

// A start beyond the end gives empty text, not an error: position 7 of six characters is as valid
// as 100. A start of 0 raises even when a length is given.
TEST(Text, LeftRightMidClampLikeTheLanguage) {
    const std::u16string s = u"abcdef";
    EXPECT_EQ(rt::Left(s, 0), u"");
    EXPECT_EQ(rt::Left(s, 2), u"ab");
    EXPECT_EQ(rt::Left(s, 100), s);
    EXPECT_EQ(rt::Right(s, 2), u"ef");
    EXPECT_EQ(rt::Right(s, 100), s);
    EXPECT_EQ(rt::Mid(s, 1), s);
    EXPECT_EQ(rt::Mid(s, 3), u"cdef");
    EXPECT_EQ(rt::Mid(s, 6), u"f");
    EXPECT_EQ(rt::Mid(s, 7), u"");
    EXPECT_EQ(rt::Mid(s, 2, 3), u"bcd");
    EXPECT_EQ(rt::Mid(s, 5, 100), u"ef");
    EXPECT_EQ(rt::Mid(s, 100, 2), u"");
    EXPECT_EQ(rt::Mid(s, 2, 0), u"");

    EXPECT_EQ(ErrorOf([&] { rt::Left(s, -1); }), rt::ErrInvalidCall);
    EXPECT_EQ(ErrorOf([&] { rt::Right(s, -1); }), rt::ErrInvalidCall);
    EXPECT_EQ(ErrorOf([&] { rt::Mid(s, 0); }), rt::ErrInvalidCall);
    EXPECT_EQ(ErrorOf([&] { rt::Mid(s, 0, 1); }), rt::ErrInvalidCall);
    EXPECT_EQ(ErrorOf([&] { rt::Mid(s, 1, -1); }), rt::ErrInvalidCall);
}

// An empty search text is found at the start position itself, up to one past the end: in "abc"
// start 4 gives 4 and start 5 gives 0. The search is case-sensitive.
TEST(Text, InStrFindsOneBasedPositions) {
    struct Case {
        const char16_t* s;
        const char16_t* what;
        long long start;
        long long expected;
    };
    const Case cases[] = {
        {u"abcabc", u"b", 1, 2}, {u"abcabc", u"b", 3, 5}, {u"abcabc", u"bc", 5, 5}, {u"abcabc", u"x", 1, 0},
        {u"abcabc", u"b", 6, 0}, {u"abcabc", u"a", 7, 0}, {u"abc", u"", 1, 1},      {u"abc", u"", 4, 4},
        {u"abc", u"", 5, 0},     {u"", u"a", 1, 0},       {u"ab", u"abc", 1, 0},    {u"aB", u"b", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(rt::InStr(c.s, c.what, c.start), c.expected);
    }
    EXPECT_EQ(ErrorOf([] { rt::InStr(u"abc", u"a", 0); }), rt::ErrInvalidCall);

    EXPECT_EQ(rt::InStrRev(u"a\\b\\c", u"\\"), 4);
    EXPECT_EQ(rt::InStrRev(u"abc", u"x"), 0);
    EXPECT_EQ(rt::InStrRev(u"abab", u"ab"), 3);
    EXPECT_EQ(rt::InStrRev(u"", u"a"), 0);
}

// Replace goes on behind the text it has just inserted. That is why "aaaa" with "aa" to "a" ends
// as "aa" and not "a", and why replacing "x" by "xx" comes to an end. An empty search text changes
// nothing.
TEST(Text, ReplaceSpaceString) {
    EXPECT_EQ(rt::Replace(u"a.b.c", u".", u"\\"), u"a\\b\\c");
    EXPECT_EQ(rt::Replace(u"aaaa", u"aa", u"a"), u"aa");
    EXPECT_EQ(rt::Replace(u"abc", u"", u"x"), u"abc");
    EXPECT_EQ(rt::Replace(u"abc", u"abc", u""), u"");
    EXPECT_EQ(rt::Replace(u"xax", u"x", u"xx"), u"xxaxx");

    EXPECT_EQ(rt::Space(3), u"   ");
    EXPECT_EQ(rt::Space(0), u"");
    EXPECT_EQ(rt::String(4, u'*'), u"****");
    EXPECT_EQ(ErrorOf([] { rt::Space(-1); }), rt::ErrInvalidCall);
    EXPECT_EQ(ErrorOf([] { rt::String(-1, u'x'); }), rt::ErrInvalidCall);
}

// Codes 0 to 255 are read as code page bytes, so 0x80 is the euro sign; codes from 256 to 0xFFFF
// are taken as UTF-16 units. Asc therefore answers 0x80 for the euro sign, although Chr accepts
// 0x20AC as well.
TEST(Text, ChrAndAscGoThroughTheCodePage) {
    EXPECT_EQ(rt::Chr(65), u"A");
    EXPECT_EQ(rt::Chr(0), std::u16string(1, u'\0'));
    EXPECT_EQ(rt::Chr(0x80), u"€");
    EXPECT_EQ(rt::Chr(0x9F), u"Ÿ");
    EXPECT_EQ(rt::Chr(0xE9), u"é");
    EXPECT_EQ(rt::Chr(0x20AC), u"€"); // above 255: a UTF-16 unit
    EXPECT_EQ(ErrorOf([] { rt::Chr(-1); }), rt::ErrInvalidCall);
    EXPECT_EQ(ErrorOf([] { rt::Chr(0x10000); }), rt::ErrInvalidCall);

    EXPECT_EQ(rt::Asc(u"Abc"), 65);
    EXPECT_EQ(rt::Asc(u"€"), 0x80);
    EXPECT_EQ(rt::Asc(u"é"), 0xE9);
    EXPECT_EQ(rt::Asc(u"\u4E2D"), 0x4E2D);
    EXPECT_EQ(rt::Asc(u"\u0080"), '?'); // a C1 control the code page does not hold
    EXPECT_EQ(ErrorOf([] { rt::Asc(u""); }), rt::ErrInvalidCall);
    for (int code = 0; code < 256; ++code) EXPECT_EQ(rt::Asc(rt::Chr(code)), code) << code;
}

} // namespace
