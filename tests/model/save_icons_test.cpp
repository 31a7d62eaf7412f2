// Step icons follow their parameter's number on a write: after the first of
// two Dimmers is removed, and for a pasted parameter.
#include <gtest/gtest.h>

#include "SaveFixture.h"
#include "model/IconRenumbering.h"
#include "model/InstanceMarks.h"

namespace model::testing {
namespace {

// Works on an Orvalis device whose icons lie in its own library folder. A test gives slots their
// icons, changes the device and saves it, then compares files by their bytes, since the names are
// what a save changes.
class SaveIcons : public SaveRoadTest {
protected:
    void SetUp() override {
        SaveRoadTest::SetUp();
        UseFamily(false);
    }
    // An icon of its own (a bitmap w pixels wide) for step 1 of slot.
    std::string GiveIcon(int slot, std::int16_t icon, int w) {
        // The file name is built from the icon number and the step: number 1, step 1 gives
        // 0001_001.bmp. The step keeps the bare name without a folder.
        const fs::path file = Folder() / IconName(icon, 1, "bmp");
        WriteImage(file, "BMP", w);
        Par(slot).Steps.Items[0].IconFile = rt::FromUtf8(file.filename().string());
        return ReadFile(file);
    }
    std::int32_t Save() {
        // Icons are renamed by instance number, so the repeats have to be numbered before the
        // write. The marks are cleared afterwards, which lets the tests compare Type with a plain
        // kDimmer.
        CheckParRepeats(dev);
        WriteTarget t = SingleDeviceTarget(WriteName(Dev()), false, false, 0);
        const std::int32_t r = WriteDeviceAlong(dev, t, false);
        ClearParInstanceMarks(dev);
        return r;
    }
};

TEST_F(SaveIcons, RemainingDimmerTakesItsOwnIconsToItsNewNumber) {
    Place(kDimmer, 1);
    Place(kDimmer, 2);
    CheckParRepeats(dev);
    ASSERT_EQ(Par(1).Instance, 1);
    const std::string first = GiveIcon(0, IconNumber(kDimmer, 0), 5);
    const std::string second = GiveIcon(1, IconNumber(kDimmer, 1), 9);
    ASSERT_NE(first, second);

    Remove(0);
    ASSERT_EQ(Save(), 0);

    // Looks the remaining Dimmer up, so the test does not depend on whether Remove closes the gap.
    const int kept = Par(0).Type == kDimmer ? 0 : 1;
    EXPECT_EQ(Par(kept).Instance, 0);
    EXPECT_EQ(Par(kept).Steps.Items[0].IconFile, u"0000_001.bmp");
    EXPECT_EQ(ReadFile(Folder() / "0000_001.bmp"), second) << "its own icon, not the removed one's";
    EXPECT_FALSE(fs::exists(Folder() / "0001_001.bmp")) << "no icon left behind under the old number";
    EXPECT_TRUE(prompter.Shown().empty());
}

TEST_F(SaveIcons, PastedParameterGetsACopyUnderItsOwnNumber) {
    Place(kDimmer, 1);
    CheckParRepeats(dev);
    const std::string icon = GiveIcon(0, IconNumber(kDimmer, 0), 7);
    const int pasted = Paste(0, 2);
    // Slot 0 is the source, so a result of 0 would make the checks below compare the original with
    // itself.
    ASSERT_NE(pasted, 0);
    ASSERT_EQ(Save(), 0);

    EXPECT_EQ(Par(pasted).Instance, 1);
    EXPECT_EQ(Par(pasted).Steps.Items[0].IconFile, u"0001_001.bmp");
    EXPECT_EQ(ReadFile(Folder() / "0001_001.bmp"), icon);
    EXPECT_EQ(ReadFile(Folder() / "0000_001.bmp"), icon) << "the original keeps its icon";
    EXPECT_EQ(Par(0).Steps.Items[0].IconFile, u"0000_001.bmp");
}

TEST_F(SaveIcons, IconsOfTwoParametersTradingNumbersAreSwappedNotLost) {
    Place(kDimmer, 1);
    Place(kDimmer, 2);
    CheckParRepeats(dev);
    const std::string a = GiveIcon(0, IconNumber(kDimmer, 0), 3);
    const std::string b = GiveIcon(1, IconNumber(kDimmer, 1), 11);
    // Each parameter's icon lies under the other one's number, as after the
    // two slots traded places.
    Par(0).Steps.Items[0].IconFile = u"0001_001.bmp";
    Par(1).Steps.Items[0].IconFile = u"0000_001.bmp";
    ASSERT_EQ(Save(), 0);
    // Slot 0 shows b and slot 1 shows a. Copying one at a time would put b over 0000_001.bmp
    // before a was read from it, and both files would end up as b.
    EXPECT_EQ(ReadFile(Folder() / "0000_001.bmp"), b) << "every source is read before a file is replaced";
    EXPECT_EQ(ReadFile(Folder() / "0001_001.bmp"), a);
    EXPECT_EQ(Par(0).Steps.Items[0].IconFile, u"0000_001.bmp");
    EXPECT_EQ(Par(1).Steps.Items[0].IconFile, u"0001_001.bmp");
}

} // namespace
} // namespace model::testing
