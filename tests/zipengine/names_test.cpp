/*
 * Checks two functions that work on the names of archive items. SafeItemPath splits a stored name
 * into its path parts and answers with an empty list when it refuses the name; MatchesPattern
 * compares a text with a wildcard pattern. Both are tested on literal strings, without files or
 * state shared between the tests.
 */
#include <gtest/gtest.h>

#include "ItemNames.h"

namespace {

using zipengine::MatchesPattern;
using zipengine::SafeItemPath;

TEST(SafeItemPath, KeepsNamesBelowTheFolder) {
    using V = std::vector<std::string>;
    EXPECT_EQ(SafeItemPath("a.txt"), V{"a.txt"});
    EXPECT_EQ(SafeItemPath("sub/deeper/a.txt"), (V{"sub", "deeper", "a.txt"}));
    EXPECT_EQ(SafeItemPath("sub\\a.txt"), (V{"sub", "a.txt"}));
    EXPECT_EQ(SafeItemPath("folder/"), V{"folder"});
    // Parts that are "." or empty are dropped, so the result holds real names and nothing else.
    EXPECT_EQ(SafeItemPath("./a//b"), (V{"a", "b"}));
    EXPECT_EQ(SafeItemPath("..a/b..c"), (V{"..a", "b..c"}));
    EXPECT_EQ(SafeItemPath("ab:c.txt"), V{"ab:c.txt"}) << "one letter and a colon make a drive, no more";
    EXPECT_EQ(SafeItemPath("a/c:d"), (V{"a", "c:d"}));
}

// Any ".." part is enough for a refusal, as are a leading separator, a drive prefix, a control
// character, or a name like "./" that leaves no part at all.
TEST(SafeItemPath, RefusesNamesThatLeaveIt) {
    for (const char* name :
         {"", "/a", "\\a", "..", "../a", "a/../../b", "a\\..\\b", "C:a", "c:/a", "C:", "./", "a/\x01/b", "a/\x7f"}) {
        EXPECT_TRUE(SafeItemPath(name).empty()) << name;
    }
}

// A "*" also runs across "/". For "*abd" on "abcabd" the matcher has to try again after its first
// "ab" fails on "c". Letter case is ignored for ASCII only, so the differing UTF-8 bytes of an
// accented capital and small letter do not match.
TEST(MatchesPattern, WildcardsAndLetterCase) {
    struct Case {
        const char* text;
        const char* pattern;
        bool match;
    };
    for (const Case& c :
         {Case{"a.txt", "*", true}, Case{"a.txt", "*.TXT", true}, Case{"A.TXT", "a.txt", true},
          Case{"a.txt", "?.txt", true}, Case{"ab.txt", "?.txt", false}, Case{"sub/a.txt", "*.txt", true},
          Case{"a.txt.bak", "*.txt", false}, Case{"abcabd", "*abd", true}, Case{"", "*", true}, Case{"", "?", false},
          Case{"a", "", false}, Case{"a*b", "a*b", true}, Case{"caf\xc3\xa9", "CAF\xc3\xa9", true},
          Case{"caf\xc3\x89", "caf\xc3\xa9", false}}) {
        EXPECT_EQ(MatchesPattern(c.text, c.pattern), c.match) << c.text << " ~ " << c.pattern;
    }
}

} // namespace
