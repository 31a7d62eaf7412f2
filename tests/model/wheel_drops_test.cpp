// The wheel page's changes to the assignments, with the map and the lists
// checked to agree after every one.
#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "model/WheelDrops.h"

namespace model::testing {
namespace {

// Starts each test with two Cyan parameters in bank 3: cyanA on cell (0, 0) and cyanB on (0, 1).
// Cells count layer and wheel from 0, while the assignment slots store the wheel from 1, so column
// 1 appears there as wheel 2.
class WheelDropsTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        // Orvalis bank 3 fills layer 0, wheels 1.. in order.
        cyanA = Place(kCyan, 1);
        cyanB = Place(kCyan, 2);
        gCurrentBank = 3;
        // The clipboard is global, so a copy made by an earlier test would otherwise still be
        // there to paste.
        gWheelClipOrigin = WheelClipOrigin{};
    }
    // To be called after each change: the cell map and the slot lists hold the same assignments
    // twice, and the reason for a mismatch goes into the failure text.
    void ExpectAgrees() {
        std::string why;
        EXPECT_TRUE(WheelMapAgrees(dev, 5, &why)) << why;
    }
    const WheelCell& At(int layer, int wheel, int bank = 3) { return Wheels().Cells(layer, wheel, bank); }

    int cyanA = 0;
    int cyanB = 0;
};

TEST_F(WheelDropsTest, MovesAndSwapsWithinTheBank) {
    ExpectAgrees();
    struct Step {
        int fromLayer, fromWheel, toLayer, toWheel;
        WheelDrop outcome;
    };
    // A at (0,0), B at (0,1) to begin with.
    const Step steps[] = {
        {0, 0, 5, 2, WheelDrop::Moved},   // A to layer 6, wheel 3
        {5, 2, 4, 0, WheelDrop::Moved},   // and from layer 6 to layer 5, wheel 1
        {4, 0, 4, 0, WheelDrop::Nothing}, // onto itself
        {4, 0, 0, 1, WheelDrop::Swapped}, // onto B
        {3, 3, 0, 0, WheelDrop::Nothing}, // from a free cell
        {0, 1, 9, 0, WheelDrop::Nothing}, // outside the map
    };
    // The steps build on each other. A goes from (0, 0) by way of (5, 2) to (4, 0), then changes
    // places with B and ends on (0, 1), leaving B on (4, 0); the last two steps must change
    // nothing.
    for (const Step& s : steps) {
        EXPECT_EQ(MoveWheelAssign(dev, 3, s.fromLayer, s.fromWheel, s.toLayer, s.toWheel), s.outcome);
        ExpectAgrees();
    }
    EXPECT_EQ(At(0, 1).Par, cyanA);
    EXPECT_EQ(At(4, 0).Par, cyanB);
    EXPECT_EQ(Par(cyanA).Wheels.Slots[0].Layer, 0);
    EXPECT_EQ(Par(cyanA).Wheels.Slots[0].Wheel, 2);
    EXPECT_EQ(Par(cyanA).Wheels.Slots[0].Bank, 3) << "a move stays in the bank shown";
    EXPECT_EQ(Par(cyanB).Wheels.Slots[0].Layer, 4);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(WheelDropsTest, PasteAddsToAFreeCellCopiesTheSensitivityOnItsOwnAndRefusesAnothers) {
    // Differs from the 3 a new assignment gets, so the 6 found below must have come through the
    // copy.
    Par(cyanA).Wheels.Slots[0].Sensitivity = 6;
    ASSERT_TRUE(CopyWheelAssign(dev, 3, 0, 0));
    EXPECT_FALSE(CopyWheelAssign(dev, 3, 2, 2)) << "a free cell copies nothing";

    gCurrentBank = 5;
    EXPECT_EQ(PasteWheelAssign(dev, 5, 1, 1), WheelDrop::Pasted);
    ExpectAgrees();
    ASSERT_EQ(Par(cyanA).Wheels.Count, 2);
    const WheelAssignSlot* pasted = CellAssignment(dev, 5, 1, 1);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->Bank, 5);
    EXPECT_EQ(pasted->Sensitivity, 6);

    // The source slot now holds 3, the clipboard 1 and the pasted slot 6. The 1 that results shows
    // that the paste takes the clipboard's value and does not look back at the source.
    Par(cyanA).Wheels.Slots[0].Sensitivity = 3;
    gWheelClipSlot.Sensitivity = 1;
    EXPECT_EQ(PasteWheelAssign(dev, 5, 1, 1), WheelDrop::SensitivityCopied);
    EXPECT_EQ(CellAssignment(dev, 5, 1, 1)->Sensitivity, 1);
    EXPECT_EQ(Par(cyanA).Wheels.Count, 2) << "nothing else changes";
    ExpectAgrees();

    EXPECT_EQ(PasteWheelAssign(dev, 3, 0, 1), WheelDrop::Refused) << "B's cell";
    EXPECT_EQ(Messages(), (std::vector<std::u16string>{u"Can't assign Parameter here !"}));
    EXPECT_EQ(At(0, 1).Par, cyanB);
    ExpectAgrees();
}

TEST_F(WheelDropsTest, PastingStopsAtSevenAssignmentsAndTheListAtEight) {
    ASSERT_TRUE(CopyWheelAssign(dev, 3, 0, 0));
    // cyanA starts with one assignment and takes two free cells per layer, so the seventh is
    // reached on layer 3, wheel index 4.
    for (int layer = 1; layer <= 5 && Par(cyanA).Wheels.Count < 7; ++layer)
        for (int wheel = 3; wheel <= 4 && Par(cyanA).Wheels.Count < 7; ++wheel)
            EXPECT_EQ(PasteWheelAssign(dev, 3, layer, wheel), WheelDrop::Pasted);
    ASSERT_EQ(Par(cyanA).Wheels.Count, 7);
    EXPECT_EQ(PasteWheelAssign(dev, 3, 5, 0), WheelDrop::Refused);
    EXPECT_EQ(Messages(), (std::vector<std::u16string>{u"Can't Add more wheels assigned for that parameter !"}));

    // A paste is refused at seven, but a drop from the list still gets the eighth and last slot.
    EXPECT_EQ(DropParamOnWheel(dev, static_cast<std::int16_t>(cyanA), 5, 0), WheelDrop::Attached);
    EXPECT_EQ(Par(cyanA).Wheels.Count, 8);
    ExpectAgrees();
    EXPECT_EQ(DropParamOnWheel(dev, static_cast<std::int16_t>(cyanA), 5, 1), WheelDrop::Refused);
    EXPECT_EQ(Messages().back(),
              u"Can't assign Parameter to more than 8 banks!\r\nTry to remove it from one its existing banks befor "
              u"assigning");
    ExpectAgrees();
}

TEST_F(WheelDropsTest, AListDropOnAUsedCellIsRefused) {
    EXPECT_EQ(DropParamOnWheel(dev, static_cast<std::int16_t>(cyanB), 0, 0), WheelDrop::Refused);
    EXPECT_EQ(Messages(), (std::vector<std::u16string>{u"Can't assign Parameter here !"}));
    EXPECT_EQ(Par(cyanB).Wheels.Count, 1);
    ExpectAgrees();
}

TEST_F(WheelDropsTest, TheClipboardBelongsToItsDeviceAndParameter) {
    ASSERT_TRUE(CopyWheelAssign(dev, 3, 0, 0));
    // The parameter is removed and another type takes its slot.
    RemoveAllParamWheelAssignes(dev, static_cast<std::int16_t>(cyanA));
    // Same list position, other type: the paste must notice that the parameter it copied is gone.
    Par(cyanA).Type = kGobo;
    EXPECT_EQ(PasteWheelAssign(dev, 3, 2, 2), WheelDrop::Refused);
    EXPECT_FALSE(Wheels().Cells(2, 2, 3).Used);

    // With the type back, only the device differs from the copy.
    Par(cyanA).Type = kCyan;
    const std::int16_t other = NewDevice(u"Wash");
    EXPECT_EQ(PasteWheelAssign(other, 3, 2, 2), WheelDrop::Refused) << "another device";
    EXPECT_FALSE(gWheelCells[other].Cells(2, 2, 3).Used);
    EXPECT_EQ(Messages().size(), 2u);
}

TEST_F(WheelDropsTest, ACellNamingNoValidSlotIsLeftAlone) {
    WheelCell& damaged = Wheels().Cells(2, 2, 3);
    // Marked used but pointing at a parameter that does not exist. A move must stop both when it
    // starts from such a cell and when it ends on one, leaving A where it was.
    damaged.Used = -1;
    damaged.Par = 300;
    EXPECT_EQ(CellAssignment(dev, 3, 2, 2), nullptr);
    EXPECT_EQ(MoveWheelAssign(dev, 3, 2, 2, 3, 3), WheelDrop::Nothing);
    EXPECT_EQ(MoveWheelAssign(dev, 3, 0, 0, 2, 2), WheelDrop::Nothing);
    EXPECT_EQ(At(0, 0).Par, cyanA);
}

TEST_F(WheelDropsTest, TheExternParameterGetsNoAutomaticWheel) {
    // A Dimmer on the Extern cell and another on offset 3.
    AddParToDevice(dev, kDimmer + 1, kExternOffset);
    const int externSlot = Dev().ExternPar;
    const int dimmer = Place(kDimmer, 3);
    // Empties the Extern parameter, so an assignment found on it afterwards would come from the
    // check called next.
    for (int i = 0; i < kWheelSlots; ++i) Par(externSlot).Wheels.Slots[i].Wheel = kFreeWheel;
    Par(externSlot).Wheels.Count = 0;
    MakeSureAllSpecialWHeelPAramsAsAsgnment(dev, true);
    EXPECT_EQ(Par(externSlot).Wheels.Count, 0);
    EXPECT_TRUE(CheckIsParamTypeFirstInDevice(dev, kDimmer, static_cast<std::uint8_t>(dimmer)));
    bool onIntensity = false;
    // The intensity wheel may sit in any slot, so the whole list is searched.
    for (const WheelAssignSlot& a : Par(dimmer).Wheels.Slots) onIntensity = onIntensity || a.Wheel == kIntensityWheel;
    EXPECT_TRUE(onIntensity) << "the offset Dimmer carries the intensity wheel";
}

} // namespace
} // namespace model::testing
