/*
 * Checks the text helpers that cut names at unwanted characters, the file existence test and the
 * guard around a wait. The text functions are run over tables of input and expected result, and
 * the message list shows whether a call reported an error. The last two tests change process-wide
 * state, the current directory and gMainForm, and put it back before they end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ModelFixture.h"
#include "model/FileExists.h"
#include "model/NameText.h"
#include "model/Wait.h"

namespace model::testing {
namespace {

using NameTextTest = ModelTest;

TEST_F(NameTextTest, FindNonKeyboardText) {
    struct Case {
        std::u16string text;
        int pos;
    };
    const Case cases[] = {
        {u"", 0},
        {u"Spot 575", 0},
        {u"a\tb", 0},
        {std::u16string(u"AB\0", 3), 3},
        {u"ab\u00e9", 3}, // code page 233
        {u"~\u007f", 2},  // 127
        {u"x\ny", 2},
        {u"\u03a9", 0}, // not in the code page: "?"
        {u"Caf\u00e9\u0001", 4},
    };
    for (const Case& c : cases) EXPECT_EQ(FindNonKeyboardText(c.text), c.pos) << rt::ToUtf8(c.text);
    // The no-break space is found at position 5, so the 4 characters before it stay; an ordinary
    // space does not cut.
    EXPECT_EQ(CutAtNonKeyboardText(u"Wash\u00a0XL"), u"Wash");
    EXPECT_EQ(CutAtNonKeyboardText(u"Wash XL"), u"Wash XL");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(NameTextTest, TrimAtNull) {
    struct Case {
        std::u16string text;
        std::u16string result;
    };
    // A NUL in first place is passed over and the search goes on behind it: "\0c\0d" is cut at its
    // second NUL, which leaves 2 characters.
    const Case cases[] = {
        {u"", u""},
        {u"Dimmer", u"Dimmer"},
        {std::u16string(u"ab\0cd", 5), u"ab"},
        {std::u16string(u"\0cd", 3), std::u16string(u"\0cd", 3)}, // only NUL first: unchanged
        {std::u16string(u"\0c\0d", 4), std::u16string(u"\0c", 2)},
        {std::u16string(u"x\0", 2), u"x"},
    };
    for (const Case& c : cases) EXPECT_EQ(TrimAtNull(c.text), c.result) << rt::ToUtf8(c.text);
}

TEST_F(NameTextTest, TrimToLettersAndIsChar) {
    struct Case {
        std::u16string text;
        std::u16string result;
    };
    const Case cases[] = {
        {u"Dimmer 2", u"Dimmer"},
        {u"Zoom 2", u"Zoom"},
        {u"  1  ", u""},
        {u"12", u""},
        {u"x", u"x"},
        {u" ", u" "},
        {u"7", u"7"},
        {u"  Color Wheel 3 ", u"Color Wheel"},
        {u"Gobo\\", u"Gobo\\"},
        {u"12\\", u"\\"}, // the scan stops on the trailing backslash
        {std::u16string(u"ab\0cd", 5), u"ab"},
        {u"", u""},
        {u"\u00e9t\u00e9", u"t"},
    };
    for (const Case& c : cases) EXPECT_EQ(TrimToLetters(c.text), c.result) << rt::ToUtf8(c.text);

    struct CharCase {
        std::u16string text;
        bool letter;
    };
    // The characters "@", "[", "`" and "{" lie directly beside the two letter ranges and catch a
    // bound that is off by one. A blank counts as a letter, and a text of two letters does not.
    const CharCase chars[] = {
        {u"a", true},  {u"z", true},  {u"A", true},  {u"Z", true},  {u" ", true},  {u"ab", false},
        {u"1", false}, {u"@", false}, {u"[", false}, {u"`", false}, {u"{", false}, {u"\u00e9", false},
    };
    for (const CharCase& c : chars) EXPECT_EQ(IsChar(c.text), c.letter) << rt::ToUtf8(c.text);
    EXPECT_TRUE(Messages().empty());

    // Empty input is an error, not just a non-letter: the call returns false and also leaves one
    // message that names IsChar.
    EXPECT_FALSE(IsChar(u""));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find(u"Extra Info :IsChar"), std::u16string::npos);
}

TEST_F(NameTextTest, FileExistsTakesRelativePathsFromTheCurrentFolder) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(rt::ToUtf8(TempPath(u"exists")));
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "file.bmp") << "x";
    std::ofstream(dir / "empty.txt");
    // The current directory belongs to the whole process, so it is saved here and restored after
    // the checks.
    const fs::path cwd = fs::current_path();
    fs::current_path(dir);
    struct Case {
        std::u16string path;
        bool exists;
    };
    // Folders and empty files count as existing. A trailing NUL is not stripped, so a name taken
    // straight from a listing would not be found until it is cut.
    const Case cases[] = {
        {rt::FromUtf8((dir / "file.bmp").string()), true},
        {rt::FromUtf8((dir / "empty.txt").string()), true},
        {rt::FromUtf8((dir / "folder").string()), true},
        {rt::FromUtf8((dir / "missing").string()), false},
        {rt::FromUtf8((dir / "file.bmp" / "x").string()), false},
        {u"file.bmp", true}, // relative: from the current directory
        {u"./folder", true},
        {u"missing", false},
        {u"folder/../file.bmp", true},
        {u"", false},
        {rt::FromUtf8((dir / "file.bmp").string()) + std::u16string(1, u'\0'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(FileExists(c.path), c.exists) << rt::ToUtf8(c.path);
    fs::current_path(cwd);
}

TEST_F(NameTextTest, WaitScopeEndsTheWaitOnEveryWayOut) {
    { WaitScope wait; }
    EXPECT_EQ(form.calls, (std::vector<std::string>{"BeginWait", "EndWait"}));
    form.calls.clear();
    // The raised error leaves the lambda through the scope, whose destructor must still call
    // EndWait.
    EXPECT_EQ(ErrorOf([] {
                  WaitScope wait;
                  rt::Raise(rt::ErrOverflow);
              }),
              rt::ErrOverflow);
    EXPECT_EQ(form.calls, (std::vector<std::string>{"BeginWait", "EndWait"}));

    MainFormPort* saved = gMainForm;
    gMainForm = nullptr;
    EXPECT_EQ(ErrorOf([] { BeginWait(); }), rt::ErrObjectNotSet);
    EXPECT_EQ(ErrorOf([] { EndWait(); }), rt::ErrObjectNotSet);
    // The error comes out of the constructor, so no scope object exists and its destructor does
    // not run a second failing EndWait.
    EXPECT_EQ(ErrorOf([] { WaitScope wait; }), rt::ErrObjectNotSet);
    gMainForm = saved;
}

} // namespace
} // namespace model::testing
