// A Save In to the other family: the converted device reaches the disk, the
// device in memory stays byte for byte as it was, also when the conversion
// fails; the conversion's rules seen in the file written.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "SaveFixture.h"
#include "model/FamilyConversion.h"
#include "model/InstanceMarks.h"

namespace model::testing {
namespace {

using SaveConversion = SaveRoadTest;

bool IsConsoleWheel(std::uint8_t w) { return w != kIntensityWheel && w != kTrackballPan && w != kTrackballTilt; }

TEST_F(SaveConversion, TalvekDeviceSavedAsOrvalisLeavesMemoryAsItWas) {
    UseFamily(true);
    dev = NewDevice(u"Wash");
    Place(kDimmer, 1);
    Place(kCyan, 2);
    Place(kGobo, 3);
    Place(kGobo, 4);
    ClearParInstanceMarks(dev);
    const std::string before = RecordImage(Dev());
    const std::string wheelsBefore = WheelImage(Wheels());

    WriteTarget t = SingleDeviceTarget(u"Wash", false, true, 1);
    ASSERT_EQ(WriteDeviceAlong(dev, t, true), 0);

    EXPECT_EQ(RecordImage(Dev()), before);
    EXPECT_EQ(WheelImage(Wheels()), wheelsBefore) << "the conversion ran the wheel rules on the live record";
    const DeviceRecord back = ReadBack(gSaveAsFolder, u"Wash", kOrvalisFileType);
    EXPECT_EQ(back.ParCount, 4);
    EXPECT_EQ(back.Params[3].Name, u"Gobo Wheel 2") << "converted: Orvalis numbers the second Gobo";
    EXPECT_EQ(back.Params[1].Bank, gParamTypeBanks[kCyan]);
    std::int32_t r = 0;
    ReadBack(gSaveAsFolder, u"Wash", kTalvekFileType, &r);
    EXPECT_NE(r, 0) << "no Talvek entry was written";
}

TEST_F(SaveConversion, FailedConversionWritesNothingAndRestoresTheRecord) {
    UseFamily(false);
    Place(kDimmer, 1);
    Place(kPan, 2);
    // A damaged slot: a type beyond the table makes the conversion fail half-way.
    Par(1).Type = 0xC8;
    Par(1).Instance = 1;
    const std::string before = RecordImage(Dev());
    const std::string wheelsBefore = WheelImage(Wheels());

    WriteTarget t = SingleDeviceTarget(u"Spot", false, true, 0);
    EXPECT_EQ(WriteDeviceAlong(dev, t, true), kConversionFailed);
    EXPECT_TRUE(Reported(u"UpdateOtherFileType"));
    EXPECT_EQ(RecordImage(Dev()), before);
    EXPECT_EQ(WheelImage(Wheels()), wheelsBefore);
    EXPECT_TRUE(fs::is_empty(fs::path(rt::ToUtf8(gSaveAsFolder)))) << "nothing written";
}

TEST_F(SaveConversion, TowardTalvekTakesTheLibraryTypeOfTheTypesTemplate) {
    UseFamily(false);
    Place(kDimmer, 1);
    Place(kFocus, 2);
    WriteTarget t = SingleDeviceTarget(u"Spot", false, true, 0);
    ASSERT_EQ(WriteDeviceAlong(dev, t, true), 0);
    const DeviceRecord back = ReadBack(gSaveAsFolder, u"Spot", kTalvekFileType);
    EXPECT_EQ(back.Params[0].LibType, gParamTypes[kDimmer].LibType) << "a Dimmer is Intensity, as made in Talvek";
    EXPECT_EQ(back.Params[0].LibType, 3);
    EXPECT_EQ(back.Params[1].LibType, gParamTypes[kFocus].LibType);
}

TEST_F(SaveConversion, TowardTalvekFiveOfATypeAreReportedLeftUnmarkedAndWritten) {
    UseFamily(false);
    for (int offset = 1; offset <= 5; ++offset) Place(kGobo, offset);
    Place(kCyan, 6);
    Place(kCyan, 7);
    CheckParRepeats(dev);
    prompter.Clear();
    WriteTarget t = SingleDeviceTarget(u"Spot", false, true, 0);
    ASSERT_EQ(WriteDeviceAlong(dev, t, true), 0);
    EXPECT_EQ(Messages(), std::vector<std::u16string>{u"Parameter Apears more then 4 times"});
    const DeviceRecord back = ReadBack(gSaveAsFolder, u"Spot", kTalvekFileType);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back.Params[i].Type, kGobo) << "no instance bit";
        EXPECT_EQ(back.Params[i].InstanceMark, 0);
    }
    EXPECT_EQ(back.Params[6].Type, kCyan | 0x80) << "a type of two is still numbered";
}

TEST_F(SaveConversion, TowardOrvalisWheelAssignmentsFollowTheBank) {
    UseFamily(true);
    dev = NewDevice(u"Wash");
    // Types whose Orvalis bank differs from their Talvek bank.
    std::vector<std::int16_t> moving;
    for (std::int16_t type = 3; type < kParamTypeCount && moving.size() < 4; ++type)
        if (gParamTypes[type].Bank != gParamTypeBanks[type]) moving.push_back(type);
    ASSERT_GE(moving.size(), 2u);
    int offset = 1;
    for (const std::int16_t type : moving) Place(type, offset++);
    WriteTarget t = SingleDeviceTarget(u"Wash", false, true, 1);
    ASSERT_EQ(WriteDeviceAlong(dev, t, true), 0);

    const DeviceRecord back = ReadBack(gSaveAsFolder, u"Wash", kOrvalisFileType);
    std::set<std::tuple<int, int, int>> cells;
    for (int i = 0; i < back.ParCount; ++i) {
        const DeviceParam& p = back.Params[i];
        SCOPED_TRACE(rt::ToUtf8(p.Name.View()));
        EXPECT_GE(p.Wheels.Count, 1) << "every parameter keeps a wheel";
        for (int k = 0; k < p.Wheels.Count; ++k) {
            const WheelAssignSlot& a = p.Wheels.Slots[k];
            if (!IsConsoleWheel(a.Wheel)) continue;
            EXPECT_EQ(a.Bank, p.Bank) << "the assignment lies in the parameter's Orvalis bank";
            EXPECT_TRUE(cells.insert({a.Bank, a.Layer, a.Wheel}).second) << "two parameters on one cell";
        }
    }
}

} // namespace
} // namespace model::testing
