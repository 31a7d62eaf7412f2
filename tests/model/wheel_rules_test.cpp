/*
 * Checks how parameters get their wheel assignments and lose them again. An assignment lives
 * twice: in one of the parameter's eight slots, which names bank, layer and wheel, and in a cell
 * of the device's grid, which names the parameter and the slot. The tests place parameters, attach
 * or delete assignments and then read one side or both. gCurrentBank chooses the bank for an
 * attach, and the check for special wheels fills in what a parameter still lacks. Slots count
 * wheels from 1, cells from 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "RulesFixture.h"

namespace model::testing {
namespace {

using WheelRulesTest = RulesTest;

using Assignment = std::tuple<int, int, int, int>; // bank, layer, wheel, sensitivity

// Lists the used slots in slot order. A gap left by a freed slot does not show, so tests that care
// about slot positions read Slots directly.
std::vector<Assignment> AssignmentsOf(const DeviceParam& p) {
    std::vector<Assignment> out;
    for (const WheelAssignSlot& a : p.Wheels.Slots)
        if (a.Wheel != kFreeWheel) out.emplace_back(a.Bank, a.Layer, a.Wheel, a.Sensitivity);
    return out;
}

TEST_F(WheelRulesTest, NewParametersFillTheirBankLayerByLayer) {
    std::vector<int> placed;
    for (int i = 0; i < 6; ++i) placed.push_back(Place(kCyan, i + 1));          // Orvalis bank 3
    const int expected[][2] = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 1}}; // layer, wheel
    for (int i = 0; i < 6; ++i) {
        const DeviceParam& p = Par(placed[i]);
        ASSERT_EQ(p.Wheels.Count, 1) << i;
        const WheelAssignSlot& a = p.Wheels.Slots[0];
        EXPECT_EQ(a.Bank, 3);
        EXPECT_EQ(a.Layer, expected[i][0]);
        EXPECT_EQ(a.Wheel, expected[i][1]);
        EXPECT_EQ(a.Sensitivity, 3);
        const WheelCell& cell = Wheels().Cells(a.Layer, a.Wheel - 1, 3);
        // A used cell holds -1 rather than 1, so test it against 0 or use it as a condition.
        EXPECT_EQ(cell.Used, -1);
        EXPECT_EQ(cell.Par, placed[i]);
        EXPECT_EQ(cell.Slot, 0);
        for (int k = 1; k < kWheelSlots; ++k) EXPECT_EQ(p.Wheels.Slots[k].Wheel, kFreeWheel);
    }

    // Talvek has three wheels and its own banks (0..2).
    UseFamily(true);
    dev = NewDevice(u"Talvek");
    for (int i = 0; i < 4; ++i) placed[i] = Place(kCyan, i + 1); // Talvek bank 1
    EXPECT_EQ(AssignmentsOf(Par(placed[2])), (std::vector<Assignment>{{1, 0, 3, 3}}));
    EXPECT_EQ(AssignmentsOf(Par(placed[3])), (std::vector<Assignment>{{1, 1, 1, 3}}));
}

TEST_F(WheelRulesTest, AFullBankRefusesTheAutomaticAssignment) {
    // Six layers of five wheels make 30 cells, so the 31st parameter finds the bank full; it is
    // still added, but with no assignment.
    for (int i = 0; i < 30; ++i) Place(kCyan, i + 1);
    EXPECT_TRUE(Messages().empty());
    const int late = Place(kCyan, 31);
    ASSERT_EQ(prompter.Shown().size(), 1u);
    EXPECT_EQ(prompter.Shown()[0].text, "Can't assign parameter to wheel ");
    EXPECT_EQ(prompter.Shown()[0].title, "Error");
    EXPECT_EQ(Par(late).Wheels.Count, 0);
    EXPECT_TRUE(AssignmentsOf(Par(late)).empty());

    // Once a cell is free again the next check gives it the assignment.
    Remove(4);
    prompter.Clear();
    MakeSureAllSpecialWHeelPAramsAsAsgnment(dev, true);
    EXPECT_TRUE(prompter.Shown().empty());
    // The fifth parameter, removed above, had layer 0, wheel 5.
    EXPECT_EQ(AssignmentsOf(Par(late)), (std::vector<Assignment>{{3, 0, 5, 3}}));
}

// The first Dimmer, Pan and Tilt carry their special wheel in all six banks.
TEST_F(WheelRulesTest, SpecialWheelsOfTheFirstParameterOfEachKind) {
    struct Case {
        std::int16_t type;
        int wheel;
        int bank;
        // Pointer to the member that counts parameters of this kind, so one loop body serves all
        // three counters.
        std::uint8_t WheelGrid::*count;
    };
    const Case cases[] = {
        {kDimmer, kIntensityWheel, 1, &WheelGrid::IntensityCount},
        {kPan, kTrackballPan, 2, &WheelGrid::PanCount},
        {kTilt, kTrackballTilt, 2, &WheelGrid::TiltCount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        dev = NewDevice(u"Special" + rt::CStr(c.type));
        const int first = Place(c.type, 1);
        const int second = Place(c.type, 2);
        // One console wheel with sensitivity 3, then the special wheel on layer 0 in banks 1 to 6
        // with sensitivity 0: seven slots in all. The second parameter of the kind gets just its
        // console wheel.
        std::vector<Assignment> expected{{c.bank, 0, 1, 3}};
        for (int bank = 1; bank <= 6; ++bank) expected.emplace_back(bank, 0, c.wheel, 0);
        EXPECT_EQ(AssignmentsOf(Par(first)), expected);
        EXPECT_EQ(Par(first).Wheels.Count, 7);
        EXPECT_EQ(AssignmentsOf(Par(second)), (std::vector<Assignment>{{c.bank, 0, 2, 3}}));
        // Counts parameters of the kind, not assignments: both are in it, though just the first
        // carries the special wheel.
        EXPECT_EQ(Wheels().*c.count, 2);
        EXPECT_TRUE(CheckIsSpecialParamAsWHeelAssign(dev, static_cast<std::uint8_t>(c.type)));

        // Removing the first: the second has no special wheel until the check runs.
        Remove(0);
        EXPECT_EQ(Wheels().*c.count, 1);
        EXPECT_EQ(Par(second).Wheels.Count, 1);
        EXPECT_FALSE(Wheels().Cells(0, 0, c.bank).Used) << "the first one's cell is free";
        // The second is now the first of its kind and gains the six special assignments: 1 + 6 =
        // 7.
        MakeSureAllSpecialWHeelPAramsAsAsgnment(dev, false);
        EXPECT_EQ(Par(second).Wheels.Count, 7);
        Remove(1);
        EXPECT_EQ(Wheels().*c.count, 0);
        EXPECT_EQ(Par(second).Wheels.Count, 0);
    }
    EXPECT_FALSE(CheckIsThisSpeciaParamWheel(3));
    EXPECT_TRUE(CheckIsThisSpeciaParamWheel(2));
}

TEST_F(WheelRulesTest, SpecialWheelsStopAtEightSlots) {
    const int pan = Place(kPan, 1);
    DeviceParam& p = Par(pan);
    // Four console assignments and no special wheel, as a loaded device may have.
    for (int k = 0; k < kWheelSlots; ++k) p.Wheels.Slots[k].Wheel = kFreeWheel;
    for (int k = 0; k < 4; ++k) p.Wheels.Slots[k] = {static_cast<std::uint8_t>(k + 1), 2, 3, 5};
    p.Wheels.Count = 4;
    EXPECT_FALSE(CheckIsSpecialParamAsWHeelAssign(dev, kPan));
    // Six special assignments are wanted but four slots are free, so slots 4 to 7 take banks 1 to
    // 4, and banks 5 and 6 go without.
    MakeSureAllSpecialWHeelPAramsAsAsgnment(dev, true);
    EXPECT_EQ(p.Wheels.Count, 8);
    for (int k = 4; k < 8; ++k) {
        EXPECT_EQ(p.Wheels.Slots[k].Wheel, kTrackballPan);
        EXPECT_EQ(p.Wheels.Slots[k].Bank, k - 3) << "banks 1..4, as far as the slots go";
    }
    EXPECT_TRUE(CheckIsSpecialParamAssignBank(dev, 2, static_cast<std::uint8_t>(pan), kTrackballPan));
    EXPECT_FALSE(CheckIsSpecialParamAssignBank(dev, 5, static_cast<std::uint8_t>(pan), kTrackballPan));
}

TEST_F(WheelRulesTest, OnlyTheFirstOfATypeCountsAsFirst) {
    const int cyan = Place(kCyan, 1);
    const int a = Place(kGobo, 2);
    const int b = Place(kGobo, 3);
    EXPECT_TRUE(CheckIsParamTypeFirstInDevice(dev, kGobo, static_cast<std::uint8_t>(a)));
    EXPECT_FALSE(CheckIsParamTypeFirstInDevice(dev, kGobo, static_cast<std::uint8_t>(b)));
    EXPECT_TRUE(CheckIsParamTypeFirstInDevice(dev, kFocus, 9)) << "no parameter of the type";
    EXPECT_FALSE(CheckIsSpecialParamAsWHeelAssign(dev, kCyan)) << "not a special type";
    // With a count of 0 the Cyan still in the list is not looked at, so another index counts as
    // first too.
    Dev().ParCount = 0;
    EXPECT_TRUE(CheckIsParamTypeFirstInDevice(dev, kCyan, static_cast<std::uint8_t>(cyan + 1)));
}

TEST_F(WheelRulesTest, DroppedAssignmentsFillTheLowestFreeSlot) {
    const int s = Place(kCyan, 1); // slot 0: bank 3, layer 0, wheel 1
    gCurrentBank = 5;
    // Here the wheel comes before the layer, both from 0, and the bank is gCurrentBank. Cells and
    // DeleteWheelAssign take the layer first. So 2, 4 becomes layer 4, wheel 3 in the slot.
    AttachParToWheel(dev, static_cast<std::int16_t>(s), 2, 4);
    gCurrentBank = 6;
    AttachParToWheel(dev, static_cast<std::int16_t>(s), 0, 0);
    ASSERT_EQ(Par(s).Wheels.Count, 3);
    EXPECT_EQ(AssignmentsOf(Par(s)), (std::vector<Assignment>{{3, 0, 1, 3}, {5, 4, 3, 3}, {6, 0, 1, 3}}));
    EXPECT_EQ(Wheels().Cells(4, 2, 5).Slot, 1);

    // Slot 1 freed, slots 0 and 2 used: the next one goes into slot 1.
    DeleteWheelAssign(5, 4, 2);
    EXPECT_EQ(Par(s).Wheels.Count, 2);
    // The freed slot stays as a gap and slot 2 does not move down, since the grid cell in bank 6
    // refers to it by number.
    EXPECT_EQ(Par(s).Wheels.Slots[1].Wheel, kFreeWheel);
    gCurrentBank = 2;
    AttachParToWheel(dev, static_cast<std::int16_t>(s), 4, 5);
    EXPECT_EQ(Par(s).Wheels.Slots[1].Bank, 2);
    EXPECT_EQ(Par(s).Wheels.Slots[1].Layer, 5);
    EXPECT_EQ(Par(s).Wheels.Slots[1].Wheel, 5);
    EXPECT_EQ(Wheels().Cells(5, 4, 2).Slot, 1);

    // A used cell takes nothing.
    const int other = Place(kGobo, 2);
    const auto before = AssignmentsOf(Par(other));
    AttachParToWheel(dev, static_cast<std::int16_t>(other), 4, 5);
    EXPECT_EQ(AssignmentsOf(Par(other)), before);
    EXPECT_EQ(Wheels().Cells(5, 4, 2).Par, s);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(WheelRulesTest, EightAssignmentsAreTheMost) {
    const int s = Place(kCyan, 1);
    // The automatic assignment in bank 3 is the first, these six make seven, and the one after the
    // loop is the eighth.
    for (int bank = 1; bank <= 6; ++bank) {
        gCurrentBank = bank;
        AttachParToWheel(dev, static_cast<std::int16_t>(s), 4, 5);
    }
    gCurrentBank = 1;
    AttachParToWheel(dev, static_cast<std::int16_t>(s), 3, 5);
    ASSERT_EQ(Par(s).Wheels.Count, 8);
    EXPECT_TRUE(Messages().empty());

    const auto before = AssignmentsOf(Par(s));
    // A ninth must leave the list and the target cell as they were, besides showing the message.
    AttachParToWheel(dev, static_cast<std::int16_t>(s), 2, 5);
    ASSERT_EQ(prompter.Shown().size(), 1u);
    EXPECT_EQ(
        prompter.Shown()[0].text,
        "Can't assign Parameter to more than 8 banks!\r\nTry to remove it from one its existing banks befor assigning");
    EXPECT_EQ(prompter.Shown()[0].title, "Error");
    EXPECT_EQ(AssignmentsOf(Par(s)), before);
    EXPECT_FALSE(Wheels().Cells(5, 2, 1).Used);
    EXPECT_EQ(FindNextWheelAssignFree(dev, static_cast<std::uint8_t>(s)), kNoFreeWheelSlot);
}

TEST_F(WheelRulesTest, DeleteWheelAssignMarksTheDeviceAndKeepsTheCurrentCell) {
    const int s = Place(kCyan, 1);
    form.nodeTag = u"";
    form.calls.clear();
    // The grid's current cell, which must still be the same after the refresh.
    form.wheelsRow = 4;
    form.wheelsCol = 2;
    DeleteWheelAssign(3, 0, 0);
    EXPECT_EQ(Par(s).Wheels.Count, 0);
    EXPECT_EQ(Par(s).Wheels.Slots[0].Wheel, kFreeWheel);
    EXPECT_FALSE(Wheels().Cells(0, 0, 3).Used);
    EXPECT_EQ(form.nodeTag, u"1");
    EXPECT_EQ(form.calls, std::vector<std::string>{"RefreshWheelsGrid"});
    EXPECT_EQ(form.wheelsRow, 4);
    EXPECT_EQ(form.wheelsCol, 2);

    // A free cell names no assignment: nothing changes.
    const int t = Place(kCyan, 2);
    // A free cell may still carry a parameter number. The delete has to look at Used first, or it
    // would take away t's real assignment.
    Wheels().Cells(3, 3, 3).Par = static_cast<std::int16_t>(t);
    form.calls.clear();
    DeleteWheelAssign(3, 3, 3);
    EXPECT_EQ(Par(t).Wheels.Count, 1);
    EXPECT_TRUE(form.calls.empty());

    // A bank outside the grid is reported under the handler's text.
    DeleteWheelAssign(8, 0, 0);
    EXPECT_TRUE(Reported(u"DeleteWheelAssign Error"));
}

TEST_F(WheelRulesTest, ChangeCurrentBankShowsOnlyANewBank) {
    gCurrentBank = 2;
    form.calls.clear();
    ChangeCurrentBank(2);
    EXPECT_TRUE(form.calls.empty());
    ChangeCurrentBank(4);
    EXPECT_EQ(gCurrentBank, 4);
    EXPECT_EQ(form.calls, (std::vector<std::string>{"ShowCurrentBank(4)", "RefreshWheelsGrid"}));
}

TEST_F(WheelRulesTest, BuildMyWheelGridEntersTheConsoleWheelsOfLoadedLists) {
    struct Case {
        int wheel;
        bool entered;
    };
    const Case cases[] = {{1, true}, {5, true}, {6, true}, {7, false}, {0, false}, {8, false}, {9, false}, {10, false}};
    DeviceRecord& d = Dev();
    d.ParCount = 0;
    for (const Case& c : cases) {
        DeviceParam& p = d.Params[d.ParCount];
        p.Type = kCyan;
        p.Wheels.Count = 1;
        // The layer follows the index modulo 6, so cases 6 and 7 land on layers 0 and 1 again.
        // They are not to be entered, so they do not collide with the cells checked later.
        p.Wheels.Slots[0] = {2, static_cast<std::uint8_t>(d.ParCount % 6), static_cast<std::uint8_t>(c.wheel), 3};
        ++d.ParCount;
    }
    // Beyond Count and at or after ParCount: not looked at.
    d.Params[0].Wheels.Slots[1] = {4, 0, 1, 3};
    d.Params[d.ParCount].Type = kCyan;
    d.Params[d.ParCount].Wheels.Count = 1;
    d.Params[d.ParCount].Wheels.Slots[0] = {6, 0, 1, 3};
    BuildMyWheelGrid(dev);
    int used = 0;
    // Counts over all banks, so the assignments in banks 4 and 6 set up above would show if they
    // were entered.
    for (const WheelCell& cell : Wheels().CellData) used += cell.Used != 0;
    EXPECT_EQ(used, 3);
    for (int i = 0; i < 8; ++i) {
        const Case& c = cases[i];
        if (!c.entered) continue;
        const WheelCell& cell = Wheels().Cells(i % 6, c.wheel - 1, 2);
        EXPECT_EQ(cell.Used, -1) << c.wheel;
        EXPECT_EQ(cell.Par, i);
        EXPECT_EQ(cell.Slot, 0);
    }
    EXPECT_EQ(Wheels().IntensityCount + Wheels().PanCount + Wheels().TiltCount, 0) << "counts untouched";

    // An assignment outside the grid is reported; what was entered stays.
    d.Params[1].Wheels.Slots[0].Layer = 6;
    BuildMyWheelGrid(dev);
    EXPECT_TRUE(Reported(u"BuildMyWheelGrid"));
    EXPECT_EQ(Wheels().Cells(0, 0, 2).Used, -1);
}

TEST_F(WheelRulesTest, InitPatchesFreeEverySlotAndKeepTheCount) {
    const int s = Place(kDimmer, 1);
    ASSERT_EQ(Par(s).Wheels.Count, 7);
    // Frees the slots but leaves Count at 7, so after this call Count does not tell how many slots
    // are used.
    InitParamWheelsPatch(dev, static_cast<std::uint8_t>(s));
    EXPECT_TRUE(AssignmentsOf(Par(s)).empty());
    EXPECT_EQ(Par(s).Wheels.Count, 7);
    // Parameter 5 lies past the one that was placed, so InitWheelsPatch has to go beyond the used
    // part of the list.
    Par(5).Wheels.Slots[3].Wheel = 2;
    InitWheelsPatch(dev);
    EXPECT_EQ(Par(5).Wheels.Slots[3].Wheel, kFreeWheel);
    InitWheelsPatch(4);
    EXPECT_TRUE(Reported(u"InitWheelsPatch"));
}

} // namespace
} // namespace model::testing
