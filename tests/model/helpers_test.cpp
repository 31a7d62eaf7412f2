/*
 * Checks two helpers that need no device: joining a folder with a single path component, and
 * looking up fixed strings by number. JoinPath must raise an error for the same names that
 * IsPathComponent rejects, so each name goes through both.
 */
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "model/Paths.h"
#include "model/StringTable.h"
#include "runtime/Paths.h"

namespace model::testing {
namespace {

TEST(PathsTest, OnlyOneComponentJoins) {
    using namespace std::string_literals;
    struct Case {
        std::u16string name;
        bool safe;
    };
    // The s suffix keeps a zero character as part of the name; a plain literal would end at it and
    // pass as an ordinary name.
    const Case cases[] = {
        {u"Spot 575", true}, {u"a.b", true},       {u".hidden", true},   {u"...", true},      {u"Caf\u00e9", true},
        {u"", false},        {u".", false},        {u"..", false},       {u"a/b", false},     {u"/abs", false},
        {u"a\\b", false},    {u"..\\up", false},   {u"a\0b"s, false},    {u"name\0"s, false}, {u"tab\there", false},
        {u"\x7f", false},    {u"line\r\n", false}, {u"c1\u0085", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(rt::ToUtf8(c.name));
        EXPECT_EQ(rt::IsPathComponent(c.name), c.safe);
        if (c.safe) {
            EXPECT_EQ(JoinPath(u"/lib", c.name), u"/lib/" + c.name);
        } else {
            EXPECT_EQ(ErrorOf([&] { JoinPath(u"/lib", c.name); }), rt::ErrBadFileName);
        }
    }
    // The separator is added only where it is needed: not after a trailing slash and not after an
    // empty folder, which would turn a relative name into an absolute one.
    EXPECT_EQ(JoinPath(u"/lib/", u"Spot"), u"/lib/Spot");
    EXPECT_EQ(JoinPath(u"/", u"Spot"), u"/Spot");
    EXPECT_EQ(JoinPath(u"", u"Spot"), u"Spot");
}

TEST(StringTableTest, EntriesByIdentifier) {
    struct Case {
        int id;
        const char16_t* text;
    };
    const Case cases[] = {
        {1000, u"kfx"},        {1001, u"dev"},    {1010, u"Linear"},  {1011, u"Jmp on start"},
        {1017, u"Jmp on 66%"}, {1018, u"Invert"}, {1020, u"NO_TYPE"}, {1026, u"Shape"},
        {1030, u"Focus"},      {1031, u"Color"},  {1032, u"Beam"},    {1040, u"-3"},
        {1043, u"0"},          {1046, u"3"},
    };
    for (const Case& c : cases) EXPECT_EQ(LoadResString(c.id), c.text) << c.id;
    for (int s = 0; s <= 6; ++s)
        EXPECT_EQ(LoadResString(kResSensitivityFirst + s), rt::FromUtf8(std::to_string(s - 3)));
    // Numbers outside the table's ranges raise error 326 rather than giving an empty string.
    for (int gap : {999, 1002, 1019, 1027, 1033, 1047, 0}) EXPECT_EQ(ErrorOf([&] { LoadResString(gap); }), 326) << gap;
}

} // namespace
} // namespace model::testing
