// A device edited by the grid and wheel rules, prepared, written through
// Stelvar, loaded and prepared again, comes back with the same grid map and
// wheel grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "PreparationFixture.h"
#include "model/DevicePreparation.h"
#include "model/InstanceMarks.h"

namespace model::testing {
namespace {

class RoundTripTest : public PreparationTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        PreparationTest::SetUp();
        library = fs::path(rt::ToUtf8(TempPath(u"library")));
        fs::create_directories(library);
        gDirPath = U(library);
    }
    void TearDown() override {
        gDirPath.clear();
        PreparationTest::TearDown();
    }

    std::u16string NameOf(std::int16_t index, int slot) const {
        return std::as_const(gDevices)[index].Params[slot].Name.Str();
    }

    // The grid map in terms of what it shows: an offset marked shared stands
    // for the items on it (the page picks which one it shows), any other
    // content cell for its occupant by name.
    std::vector<std::u16string> GridView(std::int16_t index) const {
        const DeviceRecord& d = std::as_const(gDevices)[index];
        const GridBlock& g = std::as_const(gGridBlocks)[index];
        std::vector<std::u16string> view;
        for (int row = 0; row < GridBlock::kRows; row += 2) {
            for (int col = 0; col < GridBlock::kCols; ++col) {
                const int offset = (row / 2) * 6 + col;
                if (g.Cells(row + 1, col) == kSharedMark) {
                    std::vector<std::u16string> items;
                    for (int i = 0; i < kParamSlots; ++i)
                        if (d.Params[i].Type != kFreeType && i != d.ExternPar && d.Offsets[i].Coarse == offset)
                            items.push_back(d.Params[i].Name.Str());
                    if (d.Control.Offset == offset) items.push_back(u"<control>");
                    std::sort(items.begin(), items.end());
                    std::u16string shared = u"shared:";
                    for (const auto& n : items) shared += n + u"|";
                    view.push_back(shared);
                    continue;
                }
                const std::int16_t v = g.Cells(row, col);
                if (v == kEmptyCell)
                    view.push_back(u"");
                else if (v == kControlCell)
                    view.push_back(u"<control>");
                else if (v >= kFineCellBase)
                    view.push_back(u"fine:" + NameOf(index, v - kFineCellBase));
                else
                    view.push_back(u"par:" + NameOf(index, v));
            }
        }
        return view;
    }

    using Assignment = std::tuple<int, int, int, int>;
    struct WheelView {
        std::vector<std::u16string> cells;                       // occupant and assignment per cell
        std::map<std::u16string, std::vector<Assignment>> lists; // every parameter's assignments
        std::vector<int> counts;
        bool operator==(const WheelView&) const = default;
    };
    WheelView Wheel(std::int16_t index, bool withCounts) const {
        const DeviceRecord& d = std::as_const(gDevices)[index];
        const WheelGrid& w = std::as_const(gWheelCells)[index];
        WheelView view;
        for (int b = 0; b < WheelGrid::kBanks; ++b)
            for (int wh = 0; wh < WheelGrid::kWheels; ++wh)
                for (int l = 0; l < WheelGrid::kLayers; ++l) {
                    const WheelCell& c = w.Cells(l, wh, b);
                    if (!c.Used) {
                        view.cells.push_back(u"");
                        continue;
                    }
                    const WheelAssignSlot& a = d.Params[c.Par].Wheels.Slots[c.Slot];
                    EXPECT_EQ(a.Bank, b);
                    EXPECT_EQ(a.Layer, l);
                    EXPECT_EQ(a.Wheel, wh + 1);
                    view.cells.push_back(NameOf(index, c.Par) + u"/" + rt::CStr(a.Sensitivity));
                }
        for (int i = 0; i < kParamSlots; ++i) {
            const DeviceParam& p = d.Params[i];
            if (p.Type == kFreeType) continue;
            std::vector<Assignment> list;
            int used = 0;
            for (const WheelAssignSlot& a : p.Wheels.Slots)
                if (a.Wheel != kFreeWheel) {
                    list.emplace_back(a.Bank, a.Layer, a.Wheel, a.Sensitivity);
                    ++used;
                }
            EXPECT_EQ(used, p.Wheels.Count) << rt::ToUtf8(p.Name.View());
            std::sort(list.begin(), list.end());
            view.lists[p.Name.Str() + (i == d.ExternPar ? u" (extern)" : u"")] = list;
        }
        if (withCounts) view.counts = {w.IntensityCount, w.PanCount, w.TiltCount};
        return view;
    }

    // The edits of a session on the configuration and wheel pages.
    void Edit(bool talvek) {
        Dev().Id = 4711;
        Dev().ShortName = u"MV";
        const int dim1 = Place(kDimmer, 1);
        Place(kDimmer, 2);
        Place(kPan, 3);
        Place(kTilt, 4);
        const int cyan = Place(kCyan, 5);
        Place(kCyan, 5); // shares offset 5
        Place(kGobo, 6);
        Place(kMovType, 8);
        const int focus = Place(kFocus, 7);

        // A 16-bit parameter, pasted further on.
        Par(focus).Flags |= 32;
        Off(focus).Fine = 7;
        const int wide = Paste(focus, 20);
        ASSERT_EQ(Off(wide).Fine, 20);

        // Removed: a free slot in the middle, and the first Dimmer with its
        // special wheels; the second Dimmer gets them back.
        Remove(5);
        Remove(0);
        ASSERT_EQ(Par(dim1).Type, kFreeType);
        MakeSureAllSpecialWHeelPAramsAsAsgnment(dev, true);

        // Wheel assignments moved by hand: one freed in the middle of a list.
        const std::uint8_t cyanBank = static_cast<std::uint8_t>(Par(cyan).Bank);
        gCurrentBank = 4;
        AttachParToWheel(dev, static_cast<std::int16_t>(cyan), 2, 3);
        gCurrentBank = 5;
        AttachParToWheel(dev, static_cast<std::int16_t>(cyan), 0, 5);
        DeleteWheelAssign(cyanBank, Par(cyan).Wheels.Slots[0].Layer,
                          static_cast<std::uint8_t>(Par(cyan).Wheels.Slots[0].Wheel - 1));
        ASSERT_EQ(Par(cyan).Wheels.Slots[0].Wheel, kFreeWheel);
        gCurrentBank = 2;
        AttachParToWheel(dev, static_cast<std::int16_t>(wide), 1, 4);
        Par(wide).Wheels.Slots[1].Sensitivity = 6;

        // The control channel and an Extern parameter.
        Dev().Control.Offset = 9;
        Drop(kControlKind, 10);
        AddParToDevice(dev, kMovType + 1, kExternOffset);

        if (!talvek) {
            WriteFile(pick / "gobo.bmp", "gobo icon");
            Par(cyan).Steps.Items[0].IconFile = U(pick / "gobo.bmp");
        }

        // The details page recounts the parameters when it stores the device.
        int used = 0;
        for (const DeviceParam& p : Dev().Params) used += p.Type != kFreeType;
        Dev().ParCount = Dev().ParCountCopy = static_cast<std::uint8_t>(used);
        ASSERT_TRUE(Messages().empty());
    }

    fs::path library;
};

TEST_P(RoundTripTest, GridMapAndWheelGridComeBack) {
    const bool talvek = GetParam();
    UseFamily(talvek);
    dev = NewDevice(u"Mover");
    Edit(talvek);
    if (HasFatalFailure()) return;
    // The load counts the special types for Orvalis only.
    const auto gridBefore = GridView(dev);
    const auto wheelsBefore = Wheel(dev, !talvek);
    const std::uint8_t family = talvek ? 0 : 1;

    // Save: number repeated parameters, prepare, copy into the write buffer, write.
    CheckParRepeats(dev);
    PrepareDeviceForWriteData(dev);
    gWriteDevices[0] = gDevices[dev];
    const std::u16string target = gDirPath + u"/" + Dev().Name.Str();
    ASSERT_EQ(WriteDevice(static_cast<std::int32_t>(target.size()), target, gDirPath, family, gWriteDevices), 0);
    ClearParInstanceMarks(dev);
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(GridView(dev), gridBefore) << "the write changes neither map";
    EXPECT_TRUE(Wheel(dev, !talvek) == wheelsBefore);

    // Load it into a new slot as the lazy load does, and prepare it.
    const std::int16_t back = static_cast<std::int16_t>(gDevices.UBound() + 1);
    ResizeDeviceList(back);
    gGridBlocks.ReDimPreserve(back);
    gWheelCells.ReDimPreserve(back);
    InitDeviceForLoadData();
    StoreLoadedDevice(back);
    ASSERT_EQ(LoadSingleDevice(gDirPath, gWorkDirPath, u"Mover", family, gDevices, back), 0);
    PrepareDeviceAfterLoadData(back);
    ClearParInstanceMarks(back);
    GridReset(back);
    BuildMyGrid(back);
    BuildMyWheelGrid(back);
    EXPECT_TRUE(Reports().empty());

    EXPECT_EQ(GridView(back), gridBefore);
    const auto wheelsAfter = Wheel(back, !talvek);
    EXPECT_EQ(wheelsAfter.cells, wheelsBefore.cells);
    EXPECT_EQ(wheelsAfter.lists, wheelsBefore.lists);
    EXPECT_EQ(wheelsAfter.counts, wheelsBefore.counts);

    const DeviceRecord& d = std::as_const(gDevices)[back];
    EXPECT_EQ(d.Params[d.ExternPar].Name, u"Mov Type");
    for (int i = 0; i < d.ParCount; ++i) EXPECT_NE(d.Params[i].Type, kFreeType) << "used slots first";
    if (!talvek) {
        const std::int16_t icon = IconNumber(kCyan, 0);
        int found = 0;
        for (int i = 0; i < d.ParCount; ++i)
            if (d.Params[i].Steps.Items[0].IconFile.View() == rt::FromUtf8(IconName(icon, 1, "bmp"))) ++found;
        EXPECT_EQ(found, 1) << "the chosen icon comes back by its bare name";
    }
}

INSTANTIATE_TEST_SUITE_P(Families, RoundTripTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Talvek" : "Orvalis"; });

} // namespace
} // namespace model::testing
