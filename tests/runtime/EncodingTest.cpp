/*
 * Checks the two byte encodings of the runtime's UTF-16 text. For UTF-8, FromUtf8 puts U+FFFD in
 * place of malformed input while TryFromUtf8 refuses it, so the same bytes are run through both.
 * For the code page, the 256 byte values must survive a round trip, and characters it does not
 * hold turn into question marks.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/Text.h"

namespace {

// The sample has characters of one, two, three and four UTF-8 bytes; the last but one is a
// surrogate pair in UTF-16.
TEST(Utf8, RoundTripsEveryPlane) {
    const std::u16string s = u"A\u00E9\u20AC\U0001F600z";
    const std::string bytes = rt::ToUtf8(s);
    EXPECT_EQ(bytes, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z");
    EXPECT_EQ(rt::FromUtf8(bytes), s);
    EXPECT_EQ(rt::ToUtf8(std::u16string(1, u'\0')), std::string(1, '\0'));
    std::u16string strict;
    EXPECT_TRUE(rt::TryFromUtf8(bytes, strict));
    EXPECT_EQ(strict, s);
    // A replacement character that is really there is well formed.
    EXPECT_TRUE(rt::TryFromUtf8("\xEF\xBF\xBD", strict));
    EXPECT_EQ(strict, u"\uFFFD");
}

TEST(Utf8, LoneSurrogatesBecomeReplacementCharacters) {
    const std::u16string cases[] = {
        std::u16string(1, char16_t(0xD800)), std::u16string(1, char16_t(0xDC00)),
        std::u16string{u'a', char16_t(0xD83D), u'b'},
        std::u16string{char16_t(0xDE00), char16_t(0xD83D)}, // pair in the wrong order
    };
    for (const auto& s : cases) {
        const std::u16string back = rt::FromUtf8(rt::ToUtf8(s));
        // Each lone surrogate yields exactly one U+FFFD, so the lengths match. The loop indexes
        // back by the size of s and must not run if they differ.
        ASSERT_EQ(back.size(), s.size());
        for (std::size_t i = 0; i < s.size(); ++i) {
            const bool surrogate = s[i] >= 0xD800 && s[i] <= 0xDFFF;
            EXPECT_EQ(back[i], surrogate ? u'\uFFFD' : s[i]);
        }
    }
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    struct Case {
        std::string bytes;
        std::u16string expected;
    };
    // Some literals are split because a hex escape takes in every hex digit that follows: "\xFFb"
    // would be read as a single escape. The expected counts matter too: C0 AF gives two
    // replacements, but the overlong E0 80 AF gives one for all three bytes.
    const Case cases[] = {
        {"\x80", u"\uFFFD"},
        {"a\xFF"
         "b",
         u"a\uFFFDb"},
        {"\xC3", u"\uFFFD"},             // truncated
        {"\xC0\xAF", u"\uFFFD\uFFFD"},   // overlong
        {"\xE0\x80\xAF", u"\uFFFD"},     // overlong three-byte form
        {"\xED\xA0\x80", u"\uFFFD"},     // encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD"}, // above U+10FFFF
        {"\xE2\x82"
         "A",
         u"\uFFFDA"}, // cut short by an ASCII byte
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(rt::FromUtf8(c.bytes), c.expected);
        std::u16string strict;
        EXPECT_FALSE(rt::TryFromUtf8(c.bytes, strict));
    }
}

TEST(CodePage, AllBytesRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::u16string text = rt::FromCodePage(all);
    ASSERT_EQ(text.size(), 256u);
    EXPECT_EQ(rt::ToCodePage(text), all);
    // Bytes 0x80 to 0x9F are left out of these two loops, since many of them map to characters
    // with other code points; the next test lists them.
    for (int b = 0; b < 0x80; ++b) EXPECT_EQ(text[b], b);
    for (int b = 0xA0; b < 0x100; ++b) EXPECT_EQ(text[b], b);
}

TEST(CodePage, HighRangeMapsToItsCharacters) {
    // The positions 81, 8D, 8F, 90 and 9D have no printable character and map to the control code
    // of the same value, which lets them round-trip.
    const std::u16string expected = u"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ";
    std::string high;
    for (int b = 0x80; b < 0xA0; ++b) high += static_cast<char>(b);
    EXPECT_EQ(rt::FromCodePage(high), expected);
    EXPECT_EQ(rt::ToCodePage(expected), high);
}

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks) {
    EXPECT_EQ(rt::ToCodePage(u"a\u4E2Db"), "a?b");
    EXPECT_EQ(rt::ToCodePage(u"\u0080\u009F\u0100"), "???"); // C1 controls it does not hold
    EXPECT_EQ(rt::ToCodePage(u"\U0001F600"), "?");           // one character, one '?'
    EXPECT_EQ(rt::ToCodePage(std::u16string(1, char16_t(0xD800))), "?");
}

} // namespace
