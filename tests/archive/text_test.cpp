// The path and status-text rules of the library, without an engine.
#include <cstring>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "Paths.h"
#include "StatusText.h"

namespace {

using pakrune::FullPath;
using pakrune::JoinItemPath;
using pakrune::kPathCapacity;

// base and pattern may be null, which the cases treat like an empty string.
struct JoinCase {
    const char* base;
    const char* pattern;
    const char* joined;
};

class JoinItemPathTest : public testing::TestWithParam<JoinCase> {};

TEST_P(JoinItemPathTest, JoinsWithOneSeparator) {
    const JoinCase& c = GetParam();
    // The buffer starts filled, so a call that wrote nothing or forgot the terminator would show,
    // above all where the expected result is empty.
    char out[kPathCapacity] = "garbage";
    ASSERT_TRUE(JoinItemPath(c.base, c.pattern, out));
    EXPECT_STREQ(out, c.joined);
}

// Separators at the end of the base and the start of the pattern merge into one, and backslashes
// come out as slashes. A final "/." is dropped from the base, but a base that is only "." stays.
// With one side empty no separator is added.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoinItemPathTest,
    testing::Values(JoinCase{"/data", "*.txt", "/data/*.txt"}, JoinCase{"/data/", "/*.txt", "/data/*.txt"},
                    JoinCase{"C:\\data\\", "\\*.txt", "C:/data/*.txt"}, JoinCase{"C:\\data", "*.txt", "C:/data/*.txt"},
                    JoinCase{"/data/.", "a.txt", "/data/a.txt"}, JoinCase{"C:\\data\\.", "a.txt", "C:/data/a.txt"},
                    JoinCase{"C:/data", "sub/a.txt", "C:/data/sub/a.txt"}, JoinCase{"", "a.txt", "a.txt"},
                    JoinCase{nullptr, "a.txt", "a.txt"}, JoinCase{nullptr, nullptr, ""}, JoinCase{"/data", "", "/data"},
                    JoinCase{"/data", nullptr, "/data"},
                    // A drive name keeps the pattern's separator (the
                    // full path collapses the doubled one).
                    JoinCase{"C:", "\\a.txt", "C://a.txt"}, JoinCase{".", "a.txt", "./a.txt"}));

// The base has to go in front of text that already lies in the same buffer, so the pattern must be
// moved or saved before the base is written over it.
TEST(JoinItemPath, PatternMayBeTheOutputBuffer) {
    char buf[kPathCapacity] = "sub\\a.txt";
    ASSERT_TRUE(JoinItemPath("/data", buf, buf));
    EXPECT_STREQ(buf, "/data/sub/a.txt");
}

TEST(JoinItemPath, RefusesWhatDoesNotFit) {
    // 250 characters, a separator and 14 more come to 265, which is more than the buffer can take.
    // The result is then emptied, not cut short.
    const std::string base(250, 'b');
    char out[kPathCapacity] = "garbage";
    EXPECT_FALSE(JoinItemPath(base.c_str(), "0123456789.txt", out));
    EXPECT_STREQ(out, "");
    // The largest join that fits: one place goes to the terminator and six to the separator and
    // "a.txt", so the result fills the buffer to its last character.
    const std::string exact(kPathCapacity - 1 - 6, 'b');
    EXPECT_TRUE(JoinItemPath(exact.c_str(), "a.txt", out));
    EXPECT_EQ(std::strlen(out), kPathCapacity - 1);
}

// Despite the function's name, the result here uses forward slashes.
TEST(ToBackslashes, BringsEverySeparatorToThePlatformOne) {
    char path[] = "C:\\data/sub\\a.txt";
    pakrune::ToBackslashes(path);
    EXPECT_STREQ(path, "C:/data/sub/a.txt");
}

// Works on the characters alone, so none of these folders has to exist. A step above the root
// stays at the root, wildcards pass through, and a trailing slash is kept while a trailing "/."
// disappears with its slash.
TEST(FullPath, ResolvesDotsOnTheText) {
    struct Case {
        const char* name;
        const char* full;
    };
    for (const Case& c :
         {Case{"/a/b/../c/./d.txt", "/a/c/d.txt"}, Case{"/a/b/", "/a/b/"}, Case{"\\tmp\\x.zip", "/tmp/x.zip"},
          Case{"/..", "/"}, Case{"/a//b", "/a/b"}, Case{"/data/*.txt", "/data/*.txt"}, Case{"/a/b/.", "/a/b"}}) {
        char out[kPathCapacity];
        // The return value is the length of the full path without its terminator, which leaves 0
        // free to mean failure.
        EXPECT_EQ(FullPath(c.name, out), static_cast<int>(std::strlen(c.full))) << c.name;
        EXPECT_STREQ(out, c.full) << c.name;
    }
}

TEST(FullPath, StartsARelativeNameInTheCurrentFolder) {
    char cwd[4096];
    ASSERT_TRUE(::getcwd(cwd, sizeof cwd));
    char out[kPathCapacity];
    ASSERT_GT(FullPath("sub/../x.zip", out), 0);
    // In the root folder the current path already ends with a slash, so no second one is expected.
    EXPECT_EQ(std::string(out), std::string(cwd) + (std::string(cwd) == "/" ? "" : "/") + "x.zip");
}

TEST(FullPath, MayWorkInPlaceAndRefusesEmptyOrLongNames) {
    char buf[kPathCapacity] = "/a/./b";
    EXPECT_EQ(FullPath(buf, buf), 4);
    EXPECT_STREQ(buf, "/a/b");
    EXPECT_EQ(FullPath("", buf), 0);
    EXPECT_EQ(FullPath(nullptr, buf), 0);
    // One slash and kPathCapacity letters are too long even before the terminator is counted. The
    // refusal also empties the buffer, so the earlier path does not linger.
    const std::string longName = "/" + std::string(kPathCapacity, 'x');
    EXPECT_EQ(FullPath(longName.c_str(), buf), 0);
    EXPECT_STREQ(buf, "");
}

TEST(ReadItemProgress, ReadsAsTheScanfFormatWould) {
    struct Case {
        const char* text;
        bool read;
        std::int32_t number, count;
    };
    // A space in a scanf format matches any run of blanks or none, so "Item3 of10" is read, while
    // a blank before "Item" is not skipped. Text after the second number is ignored, and numbers
    // too large for 32 bits stop at the nearest limit.
    for (const Case& c :
         {Case{"Item 3 of 10", true, 3, 10}, Case{"Item3 of10", true, 3, 10}, Case{"Item  -1 of +2", true, -1, 2},
          Case{"Item 3 of 10 more", true, 3, 10}, Case{"Item 99999999999 of 1", true, 2147483647, 1},
          Case{"Item -99999999999 of 1", true, -2147483647 - 1, 1}, Case{"Item 3 of", false, 0, 0},
          Case{"Item 3", false, 0, 0}, Case{"Item x of 2", false, 0, 0}, Case{"item 3 of 10", false, 0, 0},
          Case{" Item 3 of 10", false, 0, 0}, Case{"", false, 0, 0}}) {
        std::int32_t n = 0, m = 0;
        EXPECT_EQ(pakrune::ReadItemProgress(c.text, n, m), c.read) << c.text;
        // The numbers are compared only after a successful read; a failed one promises nothing
        // about them here.
        if (c.read) {
            EXPECT_EQ(n, c.number) << c.text;
            EXPECT_EQ(m, c.count) << c.text;
        }
    }
}

// The name starts two characters after the first colon, to skip the usual blank. "x:y" has only
// one character there, so its name is empty; null is kept for a text without a colon.
TEST(NameAfterColon, StopsAtTheTextsEnd) {
    EXPECT_STREQ(pakrune::NameAfterColon("name: a.txt"), "a.txt");
    EXPECT_STREQ(pakrune::NameAfterColon("a: b: c"), "b: c");
    // Two characters after the colon would lie past the end here.
    EXPECT_STREQ(pakrune::NameAfterColon("ends:"), "");
    EXPECT_STREQ(pakrune::NameAfterColon("x:y"), "");
    EXPECT_STREQ(pakrune::NameAfterColon(":"), "");
    EXPECT_EQ(pakrune::NameAfterColon("no colon"), nullptr);
}

} // namespace
