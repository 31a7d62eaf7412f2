/*
 * Checks what PrepareDeviceAfterLoadData does to a device record once the library has filled it:
 * it cuts texts, supplies missing spans, counts special types, finds step icons and clears unused
 * parameters. A test first presets the slot with Receive, then overwrites the fields it cares
 * about, writes icon files if needed and runs the preparation. The order matters, since Receive
 * replaces the record in the slot. The icon and counting steps depend on the family, and errors
 * appear as reports instead of leaving the call.
 */
#include <gtest/gtest.h>

#include "PreparationFixture.h"
#include "model/DevicePreparation.h"

namespace model::testing {
namespace {

using AfterLoadTest = PreparationTest;

// The record as the library leaves it in a slot preset from the receive
// template: blank-padded texts and 256-step lists beyond what it filled.
void Receive(std::int16_t index) {
    // StoreLoadedDevice is given just an index, so the template has to be set up before it is
    // stored in the slot.
    InitDeviceForLoadData();
    StoreLoadedDevice(index);
}

TEST_F(AfterLoadTest, TextsAreCutAtTheFirstNonKeyboardCharacter) {
    Receive(dev);
    DeviceRecord& d = Dev();
    d.Name = u"Spot";
    d.Comment = u"Warm white\u00e9 and more";
    // The explicit length keeps the NUL and the blank behind it in the text; the cut then leaves
    // "SP".
    d.ShortName = std::u16string(u"SP\0 ", 4);
    d.ParCount = 1;
    d.Params[0].Type = kCyan;
    d.Params[0].Name = u"  Cyan 1 \u0002junk";
    d.Params[0].Steps.Count = 2;
    d.Params[0].Steps.Items[0].Name = u"Open\u0007";
    d.Params[0].Steps.Items[1].Name = u" half ";
    // The control name is cut but not trimmed: its leading blank is still there afterwards.
    d.Control.ControlName = u" Reset\u00ff ";
    // A tab counts as keyboard text, so this name passes whole, while the euro sign in step 23
    // cuts its name.
    d.Control.Steps[0].Name = u"Lamp\ton";
    d.Control.Steps[23].Name = u"Off\u20ac";
    PrepareDeviceAfterLoadData(dev);

    EXPECT_EQ(d.Name, u"Spot");
    EXPECT_EQ(d.Comment, u"Warm white");
    EXPECT_EQ(d.ShortName, u"SP");
    EXPECT_EQ(d.Params[0].Name, u"Cyan 1") << "a parameter name is trimmed too";
    EXPECT_EQ(d.Params[0].Steps.Items[0].Name, u"Open");
    EXPECT_EQ(d.Params[0].Steps.Items[1].Name, u" half ") << "step names are not trimmed";
    EXPECT_EQ(d.Control.ControlName, u" Reset");
    EXPECT_EQ(d.Control.Steps[0].Name, u"Lamp\ton");
    EXPECT_EQ(d.Control.Steps[23].Name, u"Off");
    EXPECT_EQ(d.Control.Steps[5].Name.View(), Blanks(24)) << "names the library left stay";
    EXPECT_TRUE(Reports().empty());
}

TEST_F(AfterLoadTest, MissingSpansGetTheirDefaults) {
    struct Case {
        std::int32_t flags;
        std::int16_t pan, tilt, panAfter, tiltAfter;
    };
    // One negative span replaces both: pan -1 with tilt 10 becomes 540 and 270, and the given 10
    // is lost. The defaults follow the flags, 540 and 270 for 1 and 3 but 150 and 110 for 0. A
    // span of 0 is a real value and stays.
    const Case cases[] = {
        {1, -1, 10, 540, 270}, {0, 5, -1, 150, 110}, {3, -7, -7, 540, 270}, {1, 100, 200, 100, 200}, {0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Receive(dev);
        Dev().Name = u"Spot";
        Dev().Flags = c.flags;
        Dev().PanSpan = c.pan;
        Dev().TiltSpan = c.tilt;
        PrepareDeviceAfterLoadData(dev);
        EXPECT_EQ(Dev().PanSpan, c.panAfter) << c.flags << " " << c.pan << " " << c.tilt;
        EXPECT_EQ(Dev().TiltSpan, c.tiltAfter);
    }
}

TEST_F(AfterLoadTest, OrvalisCountsSpecialTypesAndFindsStepIcons) {
    Receive(dev);
    DeviceRecord& d = Dev();
    d.Name = u"Spot";
    // The dimmer with 0x80 set still counts as intensity, which makes the intensity count 2.
    const std::uint8_t types[] = {kDimmer, kCyan, kDimmer | 0x80, kPan, kTilt, kGobo};
    d.ParCount = 6;
    for (int i = 0; i < 6; ++i) {
        d.Params[i].Type = types[i];
        d.Params[i].Steps.Count = 3;
    }
    // The instance goes into the icon number, so the files below are named with IconNumber(kCyan,
    // 1) and not with instance 0.
    d.Params[1].Instance = 1;
    d.Params[5].Steps.Count = 0;
    d.Params[7].Name = u"kept";
    d.Params[7].Type = kCyan; // above ParCount: cleared
    d.Offsets[7].Coarse = 4;

    const std::int16_t cyan = IconNumber(kCyan, 1);
    // Icon files number the steps from 1: the file for 1 belongs to Items[0]. Step 1 gets both
    // formats to show which is preferred, step 2 has just an ico, and step 3 has none and ends
    // with an empty name.
    WriteFile(Folder() / IconName(cyan, 1, "bmp"), "B1");
    WriteFile(Folder() / IconName(cyan, 1, "ico"), "I1");
    WriteFile(Folder() / IconName(cyan, 2, "ico"), "I2");
    WriteFile(Folder() / IconName(kControlIconNumber, 2, "bmp"), "C2");
    WriteFile(Folder() / IconName(cyan, 4, "bmp"), "beyond the count");

    PrepareDeviceAfterLoadData(dev);
    EXPECT_EQ(Wheels().IntensityCount, 2);
    EXPECT_EQ(Wheels().PanCount, 1);
    EXPECT_EQ(Wheels().TiltCount, 1);
    const auto& steps = d.Params[1].Steps.Items;
    ASSERT_EQ(steps.UBound(), 2) << "the list is cut to its count";
    EXPECT_EQ(steps[0].IconFile.Str(), rt::FromUtf8(IconName(cyan, 1, "bmp"))) << "bmp wins";
    EXPECT_EQ(steps[1].IconFile.Str(), rt::FromUtf8(IconName(cyan, 2, "ico")));
    EXPECT_EQ(steps[2].IconFile, u"");
    EXPECT_EQ(d.Params[5].Steps.Items.UBound(), 0) << "no steps: one step kept";
    EXPECT_EQ(d.Control.Steps[1].IconFile.Str(), rt::FromUtf8(IconName(kControlIconNumber, 2, "bmp")));
    EXPECT_EQ(d.Control.Steps[0].IconFile, u"");
    EXPECT_EQ(d.Params[7].Type, kFreeType);
    EXPECT_EQ(d.Offsets[7].Coarse, kNoOffset);
    EXPECT_EQ(d.Params[7].Name, u"kept") << "ClearPar keeps the name";
    EXPECT_EQ(d.Params[7].Steps.Items.UBound(), 0);
    EXPECT_EQ(d.Params[7].Steps.Items[0].MaxLow, 255);

    // Counts are added to what the grid holds.
    PrepareDeviceAfterLoadData(dev);
    // The second run adds the same 2 again. A caller that wants fresh counts has to reset the grid
    // before preparing.
    EXPECT_EQ(Wheels().IntensityCount, 4);
}

TEST_F(AfterLoadTest, TheLastOfTwoHundredFiftySixStepsFindsItsIcon) {
    Receive(dev);
    DeviceRecord& d = Dev();
    d.Name = u"Wide";
    d.ParCount = 1;
    d.Params[0].Type = kGobo;
    // 256 steps use the indexes 0 to 255, but the last file number is 256, which does not fit in a
    // byte.
    d.Params[0].Steps.Count = 256;
    const std::int16_t icon = IconNumber(kGobo, 0);
    WriteFile(Folder() / IconName(icon, 256, "ico"), "last");
    EXPECT_NE(IconName(icon, 256, "ico").find("_256.ico"), std::string::npos);
    PrepareDeviceAfterLoadData(dev);
    ASSERT_EQ(d.Params[0].Steps.Items.UBound(), 255);
    EXPECT_EQ(d.Params[0].Steps.Items[255].IconFile.Str(), rt::FromUtf8(IconName(icon, 256, "ico")));
}

TEST_F(AfterLoadTest, AStepCountBeyondTheListFailsAfterTheStepsThereAre) {
    Receive(dev);
    DeviceRecord& d = Dev();
    d.Name = u"Spot";
    d.ParCount = 1;
    d.Params[0].Type = kCyan;
    d.Params[0].Steps.Count = 3;
    // Cuts the list to indexes 0 and 1 while Count still says 3, so the third step is out of
    // range.
    d.Params[0].Steps.Items.ReDimPreserve(1);
    d.Params[0].Steps.Items[1].Name = u"Half\u0001";
    d.Params[5].Type = kCyan; // above ParCount
    const std::int16_t icon = IconNumber(kCyan, 0);
    WriteFile(Folder() / IconName(icon, 2, "bmp"), "x");
    PrepareDeviceAfterLoadData(dev);
    // The error is caught and reported inside the call. Steps 0 and 1 were finished before it, but
    // clearing the parameters above ParCount comes later and is skipped, so Params[5] keeps its
    // type.
    EXPECT_TRUE(Reported(u"PrepareDeviceAfterLoadData"));
    EXPECT_EQ(d.Params[0].Steps.Items[1].Name, u"Half");
    EXPECT_EQ(d.Params[0].Steps.Items[1].IconFile.Str(), rt::FromUtf8(IconName(icon, 2, "bmp")));
    EXPECT_EQ(d.Params[5].Type, kCyan) << "the rest of the preparation is not done";
}

TEST_F(AfterLoadTest, TalvekKeepsNoIconsCountsNothingAndCutsEightControlSteps) {
    UseFamily(true);
    Receive(dev);
    DeviceRecord& d = Dev();
    d.Name = u"Par";
    d.ParCount = 1;
    d.Params[0].Type = kDimmer;
    d.Params[0].Steps.Count = 1;
    // A matching icon file is written below, so a lookup would replace this path; finding it
    // unchanged shows that none took place.
    d.Params[0].Steps.Items[0].IconFile = u"/elsewhere/x.bmp";
    d.Control.Steps[7].Name = u"End\u0001";
    d.Control.Steps[8].Name = u"Beyond\u0001";
    WriteFile(Folder() / IconName(IconNumber(kDimmer, 0), 1, "bmp"), "x");
    PrepareDeviceAfterLoadData(dev);
    EXPECT_EQ(d.Params[0].Steps.Items[0].IconFile, u"/elsewhere/x.bmp");
    EXPECT_EQ(Wheels().IntensityCount, 0);
    EXPECT_EQ(d.Control.Steps[7].Name, u"End");
    EXPECT_EQ(d.Control.Steps[8].Name, u"Beyond\u0001");
}

TEST_F(AfterLoadTest, ANameThatGivesNoFolderFindsNoIcons) {
    // Names with a separator or ".." would lead out of the device's own folder. They give no icon
    // and no report, and the parameter name is still cut.
    for (const char16_t* name : {u"../Spot", u"a/b", u".."}) {
        Receive(dev);
        Dev().Name = name;
        Dev().ParCount = 1;
        Dev().Params[0].Type = kCyan;
        Dev().Params[0].Steps.Count = 1;
        Dev().Params[0].Name = u"Cyan\u0001";
        PrepareDeviceAfterLoadData(dev);
        EXPECT_EQ(Dev().Params[0].Steps.Items[0].IconFile, u"") << rt::ToUtf8(name);
        EXPECT_EQ(Dev().Params[0].Name, u"Cyan") << "the rest is prepared";
    }
    // A relative work path must not raise a report either.
    gWorkDirPath = u"relative/work";
    Receive(dev);
    Dev().Name = u"Spot";
    PrepareDeviceAfterLoadData(dev);
    EXPECT_TRUE(Reports().empty());
}

} // namespace
} // namespace model::testing
