// One listing of a device folder answers as the lookups step by step do.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ModelFixture.h"
#include "model/StepIcons.h"

namespace model::testing {
namespace {

using StepIconFolderTest = ModelTest;

TEST_F(StepIconFolderTest, GivesWhatTheStepLookupGives) {
    namespace fs = std::filesystem;
    const std::u16string folder = TempPath(u"Spot");
    fs::create_directories(rt::ToUtf8(folder));
    // Icon 512 has step 3 in both formats, 5100 only an .ico, and 600 no file, so the loop below
    // meets each of these cases. The text file matches no icon.
    for (const char* name : {"0512_003.bmp", "0512_003.ico", "5100_001.ico", "0000_002.bmp", "note.txt"})
        std::ofstream(fs::path(rt::ToUtf8(folder)) / name) << "x";
    fs::create_directories(fs::path(rt::ToUtf8(folder)) / "0000_007.ico"); // a folder counts as there

    // Built after the files exist, because Find answers from the folder's listing.
    const StepIconFolder icons(folder);
    for (const std::int16_t icon : {0, 512, 5100, 600})
        for (std::int16_t step = 1; step <= 8; ++step)
            EXPECT_EQ(icons.Find(icon, step), GetStepIconName(folder, icon, step)) << icon << "_" << step;
    // With both formats present the .bmp is chosen; the .ico is given for 5100, which has no .bmp.
    EXPECT_EQ(icons.Find(512, 3), u"0512_003.bmp");
    EXPECT_EQ(icons.Find(5100, 1), u"5100_001.ico");

    EXPECT_EQ(StepIconFolder(TempPath(u"Missing")).Find(512, 3), u"");
    EXPECT_EQ(StepIconFolder(u"").Find(512, 3), u"") << "no folder holds no icon";
    EXPECT_TRUE(Messages().empty());
}

} // namespace
} // namespace model::testing
