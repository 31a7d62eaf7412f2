#include <gtest/gtest.h>

#include <string>

#include "runtime/Paths.h"
#include "runtime/Text.h"

namespace {

// One rule for UTF-16 names and for their UTF-8 form.
TEST(PathComponent, SameRuleInBothEncodings) {
    using namespace std::string_literals;
    struct Case {
        std::u16string name;
        bool component;
    };
    const Case cases[] = {
        {u"Spot 575", true},   {u".hidden", true},    {u"...", true},       {u"Caf\u00E9 \u20AC", true},
        {u"\U0001F600", true}, {u"\u00A0nbsp", true}, {u"", false},         {u".", false},
        {u"..", false},        {u"a/b", false},       {u"a\\b", false},     {u"a\0b"s, false},
        {u"tab\t", false},     {u"\u007F", false},    {u"c1\u0080", false}, {u"c1\u009F", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(rt::ToUtf8(c.name));
        EXPECT_EQ(rt::IsPathComponent(c.name), c.component);
        EXPECT_EQ(rt::IsPathComponent(rt::ToUtf8(c.name)), c.component);
    }
}

TEST(PathComponent, BytesThatAreNotUtf8HideNoControlCharacter) {
    EXPECT_TRUE(
        rt::IsPathComponent(std::string("a\xFF"
                                        "b")));
    EXPECT_TRUE(rt::IsPathComponent(std::string("\xC0\x80")));      // overlong NUL is no NUL
    EXPECT_FALSE(rt::IsPathComponent(std::string("\xE2\x82/")));    // cut short by a "/"
    EXPECT_FALSE(rt::IsPathComponent(std::string("\xE2\xC2\x85"))); // cut short by a C1 control
}

} // namespace
