// A write stores the used parameter slots and the used wheel slots packed to
// the front, so the editor's walks over 0..ParCount-1 and 0..Count-1 see
// every used entry after the next load.
#include <gtest/gtest.h>

#include "StelvarTestSupport.h"

namespace stelvar_test {
namespace {

DeviceRecord DeviceWithGaps() {
    DeviceRecord d = SmallDevice(u"Gaps", 20, 1);
    for (int slot : {0, 1, 2}) {
        d.Params[slot].Type = model::kFreeType;
        d.Offsets[slot].Coarse = d.Offsets[slot].Fine = model::kNoOffset;
    }
    UseSlot(d, 3, 0, 2);  // Dimmer on offset 3
    UseSlot(d, 10, 1, 1); // Pan, 16-bit on offsets 10 and 11
    d.Offsets[10].Fine = 11;
    UseSlot(d, 50, 43, 3); // Focus: the Extern parameter, off the offsets
    d.Offsets[50].Coarse = model::kNoOffset;
    d.ExternPar = 50;
    UseSlot(d, 127, 2, 1); // Tilt in the last slot
    // Wheel slots used at 2 and 6 only.
    d.Params[10].Wheels.Slots[2] = {2, 1, 8, 4};
    d.Params[10].Wheels.Slots[6] = {3, 2, 9, 5};
    d.Params[10].Wheels.Count = 2;
    d.ParCount = d.ParCountCopy = 4;
    return d;
}

TEST(Packing, UsedSlotsComeBackFirstWithTheirOffsetsAndExtern) {
    TempDir dir;
    DeviceRecord d = DeviceWithGaps();
    ASSERT_EQ(Write(d, dir.str(), Family::Orvalis), STELVAR_OK);
    Devices loaded = ArrayOf(ReceiveTemplate(Family::Orvalis));
    ASSERT_EQ(LoadOne(loaded, 0, dir.str(), u"Gaps", Family::Orvalis), STELVAR_OK);
    const DeviceRecord& r = loaded[0];

    EXPECT_EQ(r.ParCount, 4);
    const int from[] = {3, 10, 50, 127};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.Params[i].Type, d.Params[from[i]].Type);
        EXPECT_TRUE(r.Params[i].Name == d.Params[from[i]].Name);
        EXPECT_EQ(r.Params[i].Steps.Count, d.Params[from[i]].Steps.Count);
        EXPECT_EQ(r.Offsets[i].Coarse, d.Offsets[from[i]].Coarse);
        EXPECT_EQ(r.Offsets[i].Fine, d.Offsets[from[i]].Fine);
    }
    EXPECT_EQ(r.ExternPar, 2);
    EXPECT_EQ(r.Offsets[1].Fine, 11);

    // Wheel slots packed, the rest free, the count right.
    const auto& w = r.Params[1].Wheels;
    EXPECT_EQ(w.Count, 2);
    EXPECT_EQ(w.Slots[0].Wheel, 8);
    EXPECT_EQ(w.Slots[0].Sensitivity, 4);
    EXPECT_EQ(w.Slots[1].Wheel, 9);
    EXPECT_EQ(w.Slots[1].Bank, 3);
    for (int k = 2; k < 8; ++k) EXPECT_EQ(w.Slots[k].Wheel, model::kFreeWheel) << k;

    // Every later slot is free, with its one open step and no offsets.
    for (int i = 4; i < model::kParamSlots; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.Params[i].Type, model::kFreeType);
        EXPECT_EQ(r.Params[i].InstanceMark, 255);
        EXPECT_EQ(r.Params[i].Flags, 24);
        EXPECT_EQ(r.Params[i].Steps.Count, 1);
        EXPECT_EQ(r.Params[i].Steps.Items[0].MinLow, 0);
        EXPECT_EQ(r.Params[i].Steps.Items[0].MaxLow, 255);
        EXPECT_EQ(r.Params[i].Wheels.Count, 0);
        EXPECT_EQ(r.Offsets[i].Coarse, model::kNoOffset);
        EXPECT_EQ(r.Offsets[i].Fine, model::kNoOffset);
    }
}

TEST(Packing, ExternOnAFreeSlotAndStaleCountsAreNotCarried) {
    TempDir dir;
    DeviceRecord d = SmallDevice(u"Stale", 21, 1);
    d.ExternPar = 90; // a free slot
    d.ParCount = 9;   // more than are used
    d.Params[0].Wheels.Count = 5;
    ASSERT_EQ(Write(d, dir.str(), Family::Talvek), STELVAR_OK);
    Devices loaded = ArrayOf(ReceiveTemplate(Family::Talvek));
    ASSERT_EQ(LoadOne(loaded, 0, dir.str(), u"Stale", Family::Talvek), STELVAR_OK);
    EXPECT_EQ(loaded[0].ExternPar, 255);
    EXPECT_EQ(loaded[0].ParCount, 3);
    EXPECT_EQ(loaded[0].Params[0].Wheels.Count, 1);
}

TEST(Packing, WrittenRecordItselfIsNotChanged) {
    TempDir dir;
    Devices devices = ArrayOf(DeviceWithGaps());
    std::string before = Image(devices[0]);
    ASSERT_EQ(Write(devices, dir.str(), Family::Orvalis), STELVAR_OK);
    EXPECT_EQ(Image(devices[0]), before);
}

} // namespace
} // namespace stelvar_test
