/*
 * Exercises the rules that place, paste, share and remove parameters on a device's offset grid,
 * and those that mark repeated types. A drop fills a parameter slot, its offset record and the
 * grid's cell and label, and the tests compare these with one another after each change. Pasting
 * takes its data from gParamClipboard and gOffsetClipboard, so these are set up before a paste
 * drop, and gCurParamIndex then tells which slot was filled. Drops take 1-based offsets, while
 * cells, labels, stored offsets and Remove use 0-based ones.
 */
#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "model/InstanceMarks.h"

namespace model::testing {
namespace {

using GridRulesTest = RulesTest;

// A palette drop raises ParCount, while removing and pasting leave it alone. The count is
// therefore no measure of how many slots are in use.
TEST_F(GridRulesTest, PlacedParametersAreNamedAndCountedByType) {
    const int a = Place(kDimmer, 1);
    const int b = Place(kDimmer, 2);
    const int c = Place(kDimmer, 3);
    EXPECT_EQ(Par(a).Name, u"Dimmer");
    EXPECT_EQ(Par(b).Name, u"Dimmer 2");
    EXPECT_EQ(Par(c).Name, u"Dimmer 3");
    EXPECT_EQ(Dev().ParCount, 3);
    EXPECT_EQ(Cell(0), a);
    EXPECT_EQ(Label(0), 0) << "the label cell gets the offset";

    Remove(1); // Dimmer 2, 0-based offset 1
    EXPECT_EQ(Par(b).Type, kFreeType);
    EXPECT_EQ(Dev().ParCount, 3) << "removal leaves the count";
    const int d = Place(kDimmer, 4);
    EXPECT_EQ(d, b) << "the lowest free slot";
    // Slots a and c are still Dimmers, so the new one is the third and gets the number 3, although
    // c already bears that name. Names are not unique within a device.
    EXPECT_EQ(Par(d).Name, u"Dimmer 3") << "the number counts the parameters there are";

    // A pasted parameter loses its own name; pasted into the Extern cell it keeps it.
    Par(a).Name = u"House lights";
    // The number comes from the types, not the names: a, c and d are three Dimmers even though a
    // is now called something else, so the copy becomes the fourth.
    const int pasted = Paste(a, 10);
    EXPECT_EQ(Par(pasted).Name, u"Dimmer 4");
    EXPECT_EQ(Dev().ParCount, 4) << "pasting leaves the count";
    gParamClipboard = Par(a);
    // Makes sure the copy really carries assignments; otherwise the count of 0 expected below
    // would prove nothing.
    ASSERT_EQ(gParamClipboard.Wheels.Count, 7);
    AddParToDevice(dev, kPasteKind, kExternOffset);
    EXPECT_EQ(Par(Dev().ExternPar).Name, u"House lights");
    EXPECT_EQ(Par(Dev().ExternPar).Wheels.Count, 0) << "the copied assignments would have no cells";
    EXPECT_EQ(Par(Dev().ExternPar).Wheels.Slots[0].Wheel, kFreeWheel);
    EXPECT_EQ(Off(Dev().ExternPar).Coarse, 0);
}

TEST_F(GridRulesTest, ExternCellFromThePaletteTakesTheBareNameAndNoWheel) {
    Place(kFocus, 1);
    // AddParToDevice takes the type plus one as its kind, unlike Place, which takes the type
    // itself.
    AddParToDevice(dev, kFocus + 1, kExternOffset);
    const int ext = Dev().ExternPar;
    // Without an Extern parameter ExternPar holds kFreeType, which is no slot number, so the test
    // must stop here before using it as an index.
    ASSERT_LT(ext, kParamSlots);
    EXPECT_EQ(Par(ext).Name, u"Focus");
    EXPECT_EQ(Par(ext).Wheels.Count, 0);
    for (const WheelAssignSlot& a : Par(ext).Wheels.Slots) EXPECT_EQ(a.Wheel, kFreeWheel) << "not the template's zeros";
    EXPECT_EQ(Dev().ParCount, 1);
    EXPECT_EQ(Cell(0), 0) << "the Extern parameter has no grid cell";

    // The Extern parameter has no cell to point at, so kExternRow in place of a grid row selects
    // it for removal.
    RemoveParFromDevice(kExternRow, 0);
    EXPECT_EQ(Dev().ExternPar, kFreeType);
    EXPECT_EQ(Par(ext).Type, kFreeType);
    EXPECT_EQ(Off(ext).Coarse, kNoOffset);
    EXPECT_EQ(form.calls.back(), "ClearExtGrid");
}

// With all 128 slots taken, each of the three ways in must refuse: a palette drop, a paste and the
// Extern cell. The first two share a message and the Extern cell has its own.
TEST_F(GridRulesTest, TheHundredTwentyNinthParameterIsRefused) {
    for (int i = 0; i < kParamSlots; ++i) Place(kCyan, i + 1);
    ASSERT_EQ(Dev().ParCount, 128);
    prompter.Clear();
    // Kept to show that a refused parameter does not overwrite the last slot.
    const auto before = Dev().Params[127].Name.Str();

    Drop(kCyan + 1, 5);
    Paste(3, 6);
    AddParToDevice(dev, kCyan + 1, kExternOffset);
    ASSERT_EQ(prompter.Shown().size(), 3u);
    for (int i : {0, 1}) {
        EXPECT_EQ(prompter.Shown()[i].text, "Too many parameters were allready assigned");
        EXPECT_EQ(prompter.Shown()[i].title, "Error");
        EXPECT_EQ(prompter.Shown()[i].style, qtkit::vbOKOnly);
    }
    EXPECT_EQ(prompter.Shown()[2].text, "No place for more parameters");
    EXPECT_EQ(prompter.Shown()[2].title, "Error");
    EXPECT_EQ(Dev().ParCount, 128);
    EXPECT_EQ(Dev().ExternPar, kFreeType);
    EXPECT_EQ(Dev().Params[127].Name.View(), before);
    // Offset 4 was already occupied, so an accepted drop would have put kSharedMark here. The
    // label still holds the plain offset.
    EXPECT_EQ(Label(4), 4) << "no shared mark for the refused drop";
}

TEST_F(GridRulesTest, PaletteTemplatesFollowTheWorkFamily) {
    struct Case {
        bool talvek;
        std::int16_t type;
        std::int32_t bank;
        std::uint8_t home;
        std::uint8_t min;
    };
    const Case cases[] = {
        {false, kDimmer, 1, 255, 0}, {true, kDimmer, 0, 255, 1}, {false, kMovType, 2, 0, 0},
        {true, kMovType, 0, 1, 1},   {false, kGobo, 5, 0, 0},    {true, kGobo, 2, 1, 1},
    };
    for (const Case& c : cases) {
        // The family has to be set before the parameter is placed, because the template's bank,
        // home and minimum values differ by family.
        UseFamily(c.talvek);
        // The prefix and the type together give every case a device name of its own, so each
        // placement starts on an empty device.
        dev = NewDevice(c.talvek ? u"T" + rt::CStr(c.type) : u"O" + rt::CStr(c.type));
        const int s = Place(c.type, 7);
        SCOPED_TRACE(rt::ToUtf8(Par(s).Name.View()) + (c.talvek ? " Talvek" : " Orvalis"));
        EXPECT_EQ(Par(s).Bank, c.bank);
        EXPECT_EQ(Par(s).HomeLow, c.home);
        EXPECT_EQ(Par(s).Steps.Items[0].MinLow, c.min);
        EXPECT_EQ(Off(s).Coarse, 6);
        EXPECT_EQ(Off(s).Fine, kNoOffset);
    }
}

// A 16-bit parameter keeps the distance between its coarse and fine offsets
// when pasted; a fine offset outside the grid or taken makes it 8-bit.
TEST_F(GridRulesTest, PastedSixteenBitParametersMoveTheirFineOffsetAlong) {
    struct Case {
        int coarse, fine; // 0-based, of the copied parameter
        int target;       // 1-based offset pasted on
        int newCoarse, newFine;
        bool message;
    };
    // The new fine offset is target - 1 + fine - coarse. For {9, 7} on 10 that is 9 - 2 = 7, and
    // {0, 127} on 1 stretches the distance to its limit, 0 + 127 = 127, which still fits.
    const Case cases[] = {
        {9, 10, 127, 126, 127, false},  {9, 10, 128, 127, kNoOffset, true}, // the fine offset would be 128
        {9, 7, 10, 9, 7, false},        {9, 7, 2, 1, kNoOffset, false},     // before offset 0: silently 8-bit
        {9, 7, 1, 0, kNoOffset, false}, {0, 127, 1, 0, 127, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.coarse << "/" << c.fine << " on " << c.target);
        dev = NewDevice(u"D" + rt::CStr(c.target) + u"_" + rt::CStr(c.fine));
        prompter.Clear();
        gParamClipboard = gParamTypes[kFocus];
        gParamClipboard.Flags |= 32;
        gOffsetClipboard.Coarse = static_cast<std::uint8_t>(c.coarse);
        gOffsetClipboard.Fine = static_cast<std::uint8_t>(c.fine);
        Drop(kPasteKind, c.target);
        const int s = gCurParamIndex;
        EXPECT_EQ(Off(s).Coarse, c.newCoarse);
        EXPECT_EQ(Off(s).Fine, c.newFine);
        EXPECT_EQ((Par(s).Flags & 32) != 0, c.newFine != kNoOffset);
        EXPECT_EQ(Cell(c.newCoarse), s);
        // A fine cell holds kFineCellBase plus the slot, so it can be told from a coarse cell and
        // still leads back to its parameter.
        if (c.newFine != kNoOffset) {
            EXPECT_EQ(Cell(c.newFine), kFineCellBase + s);
        }
        if (c.message) {
            ASSERT_EQ(prompter.Shown().size(), 1u);
            EXPECT_EQ(prompter.Shown()[0].text, "Fine offset is occupied.\r\nPlease update parameter.");
            EXPECT_EQ(prompter.Shown()[0].title, "Error");
        } else {
            EXPECT_TRUE(prompter.Shown().empty());
        }
    }
}

TEST_F(GridRulesTest, AFineOffsetTakenByAnotherParameterIsRefused) {
    const int other = Place(kCyan, 21); // 0-based 20
    gParamClipboard = gParamTypes[kFocus];
    gParamClipboard.Flags |= 32;
    gOffsetClipboard.Coarse = 3;
    gOffsetClipboard.Fine = 4;
    Drop(kPasteKind, 20); // coarse 19, fine would be 20
    const int s = gCurParamIndex;
    EXPECT_EQ(Off(s).Fine, kNoOffset);
    EXPECT_EQ(Par(s).Flags & 32, 0);
    EXPECT_EQ(Cell(20), other);
    // A taken fine offset is reported just as one directly past the last offset is, and the coarse
    // part is placed all the same.
    EXPECT_EQ(Messages().size(), 1u);

    // The offsets the slot itself had do not count against it.
    EXPECT_TRUE(IsOffsetFree(19, static_cast<std::int16_t>(s)));
    // Offset 19 now belongs to slot s, so it is free for s and taken for everyone else.
    EXPECT_FALSE(IsOffsetFree(19, static_cast<std::int16_t>(other)));
}

TEST_F(GridRulesTest, OffsetTestsLookAtTheCurrentDevice) {
    const int s = Place(kCyan, 128);
    EXPECT_TRUE(IsOffsetFree(127, static_cast<std::int16_t>(s)));
    // Picks a slot number that is certain to differ from s, so that the offset counts as another
    // parameter's.
    EXPECT_FALSE(IsOffsetFree(127, 0 == s ? 1 : 0));
    for (std::int16_t slot : {0, 5, 127}) EXPECT_FALSE(IsOffsetFreeForPar(128, slot));
    EXPECT_TRUE(IsOffsetFree(-1, 3)) << "an offset below 0 counts as free";

    // Another device selected: its offsets decide.
    const std::int16_t first = dev;
    dev = NewDevice(u"Other");
    EXPECT_TRUE(IsOffsetFree(127, 99));
    Select(first);
    EXPECT_FALSE(IsOffsetFree(127, 99));
    // The current device is found through the form's node text. A text that names no device raises
    // the subscript error instead of answering free or taken.
    form.nodeText = u"Nobody";
    EXPECT_EQ(ErrorOf([] { IsOffsetFree(1, 1); }), rt::ErrSubscript);
}

// Here n is the number of parameters on offset 9 after each Place: 2 to 4 leave room, 5 is full.
// IsOffsetFull wants the cell for 0-based offset 8 and the 1-based offset 9 together.
TEST_F(GridRulesTest, AnOffsetIsFullAtFiveParameters) {
    Place(kCyan, 9);
    EXPECT_FALSE(IsOffsetFull(OffsetRow(8), OffsetCol(8), dev, 9)) << "a single parameter has no mark";
    for (int n = 2; n <= 5; ++n) {
        Place(kCyan, 9);
        EXPECT_EQ(Label(8), kSharedMark);
        EXPECT_EQ(IsOffsetFull(OffsetRow(8), OffsetCol(8), dev, 9), n == 5) << n;
    }
    EXPECT_EQ(Cell(8), 0) << "the cell keeps showing the first parameter";
    EXPECT_FALSE(IsOffsetFull(OffsetRow(9), OffsetCol(9), dev, 10));
    MarkSharedOffset(OffsetRow(9), OffsetCol(9), dev);
    EXPECT_EQ(Label(9), kSharedMark);
    EXPECT_FALSE(IsOffsetFull(OffsetRow(9), OffsetCol(9), dev, 10)) << "a mark alone is not full";
}

TEST_F(GridRulesTest, RemovingFromASharedOffset) {
    struct Case {
        int params;             // parameters on offset 12 (0-based 11)
        bool control;           // the control channel there too
        int removeShown;        // which one the cell shows when removing (index into placed)
        std::int16_t cellAfter; // -1: the highest remaining slot
        bool markAfter;
    };
    // With three parameters in slots 0, 1 and 2, removing 0 leaves two, so the cell shows slot 2
    // and the mark stays. With two parameters and the control channel, the control channel takes
    // the cell although slot 1 remains, and the mark stays because two still share the offset.
    const Case cases[] = {
        {2, false, 0, -1, false},         {3, false, 0, -1, true},          {1, true, 0, kControlCell, false},
        {2, true, 0, kControlCell, true}, {1, false, 0, kEmptyCell, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.params << " params, control " << c.control);
        dev = NewDevice(u"Shared" + rt::CStr(c.params) + (c.control ? u"c" : u""));
        std::vector<int> placed;
        for (int i = 0; i < c.params; ++i) placed.push_back(Place(kCyan, 12));
        if (c.control) {
            // The record holds the control channel's offset 0-based and the drop takes it 1-based,
            // hence 11 and 12 for the same place.
            Dev().Control.Offset = 11;
            Drop(kControlKind, 12);
        }
        Place(kCyan, 13); // a neighbour that must not change
        // Read before the removal, which changes the cell; the value is needed afterwards to look
        // at the freed slot.
        const std::int16_t shown = Cell(11);
        EXPECT_EQ(shown, placed[0]);
        form.calls.clear();
        form.cfgRow = 7;
        form.cfgCol = 3;
        Remove(11);

        EXPECT_EQ(Par(shown).Type, kFreeType);
        EXPECT_EQ(Off(shown).Coarse, kNoOffset);
        const std::int16_t expected = c.cellAfter == -1 ? static_cast<std::int16_t>(placed.back()) : c.cellAfter;
        EXPECT_EQ(Cell(11), expected);
        EXPECT_EQ(Label(11) == kSharedMark, c.markAfter);
        // Counts what remains on the offset. {1, true} gives 0 + 1 = 1, so the mark goes; {3,
        // false} gives 2 and it stays; {1, false} gives 0, an empty cell with no mark to undo.
        const bool oneLeft = c.params - 1 + (c.control ? 1 : 0) == 1;
        if (oneLeft) {
            EXPECT_EQ(Label(11), shown) << "replaced by the removed slot's number";
        }
        // Offset 11 lies at row 2, column 5: six offsets to a line and two grid rows per line, 11
        // = 1 * 6 + 5. Row 3 is the label row below the cell.
        const bool unmarked = std::find(form.calls.begin(), form.calls.end(), "CheckExtGrid(3,5)") != form.calls.end();
        EXPECT_EQ(unmarked, oneLeft);
        EXPECT_EQ(form.calls.back(), "PutParInRect(2,5)");
        EXPECT_EQ(form.cfgRow, 7) << "the current cell is put back";
        EXPECT_EQ(form.cfgCol, 3);
        // The Cyans on offset 12 fill slots 0 to params - 1 and the control channel uses none, so
        // the neighbour sits in slot params.
        EXPECT_EQ(Cell(12), c.params + 0) << "neighbour untouched";
    }
}

TEST_F(GridRulesTest, RemovingASixteenBitParameterClearsOnlyItsOwnFinePart) {
    gParamClipboard = gParamTypes[kFocus];
    gParamClipboard.Flags |= 32;
    gOffsetClipboard.Coarse = 0;
    gOffsetClipboard.Fine = 1;
    Drop(kPasteKind, 30); // coarse 29, fine 30
    const int s = gCurParamIndex;
    ASSERT_EQ(Cell(30), kFineCellBase + s);

    // Deleting on the fine part is refused.
    RemoveParFromDevice(OffsetRow(30), OffsetCol(30));
    ASSERT_EQ(prompter.Shown().size(), 1u);
    EXPECT_EQ(prompter.Shown()[0].text, "This is a 16 bit Parameter. Delete the Course part");
    EXPECT_EQ(prompter.Shown()[0].title, "Quorbel");
    EXPECT_EQ(Par(s).Type, kFocus);
    EXPECT_EQ(Cell(30), kFineCellBase + s);

    form.calls.clear();
    Remove(29);
    EXPECT_EQ(Cell(29), kEmptyCell);
    EXPECT_EQ(Cell(30), kEmptyCell);
    EXPECT_EQ(Off(s).Fine, kNoOffset);
    // Both parts are redrawn, coarse first: 29 = 4 * 6 + 5 gives row 8, column 5, and 30 = 5 * 6
    // gives row 10, column 0.
    EXPECT_EQ(form.calls, (std::vector<std::string>{"PutParInRect(8,5)", "PutParInRect(10,0)"}));

    // A fine offset whose cell shows another parameter keeps showing it.
    Drop(kPasteKind, 40); // coarse 39, fine 40
    const int t = gCurParamIndex;
    // Changes the record only. Cell 40 still shows the fine part, so record and grid disagree when
    // the removal runs.
    Dev().Offsets[t].Fine = 41; // as the parameter dialog may set it
    const int other = Place(kCyan, 42);
    // Removal looks at the cell of the recorded fine offset, 41, and clears it only if it shows
    // this parameter's fine part. It shows another parameter, so it stays.
    Remove(39);
    EXPECT_EQ(Cell(41), other);
    EXPECT_EQ(Cell(40), kFineCellBase + t) << "a stale fine cell is not this rule's to find";
}

TEST_F(GridRulesTest, RemovingAnEmptyCellDoesNothing) {
    form.calls.clear();
    Remove(50);
    EXPECT_TRUE(form.calls.empty());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(GridRulesTest, TheControlChannelIsPlacedOnItsCell) {
    Drop(kControlKind, 6);
    EXPECT_EQ(Cell(5), kControlCell);
    EXPECT_EQ(Label(5), 6) << "the offset argument as given";
    const int s = Place(kCyan, 7);
    Drop(kControlKind, 7);
    EXPECT_EQ(Cell(6), s) << "an occupied cell keeps its parameter";
    EXPECT_EQ(Label(6), kSharedMark);
    EXPECT_FALSE(gDropOnOccupied);
}

TEST_F(GridRulesTest, BuildMyGridMapsTheLoadedRecord) {
    DeviceRecord& d = Dev();
    // Writes the record directly, without touching the grid, so that whatever the cells show later
    // comes from BuildMyGrid alone.
    auto use = [&](int slot, std::uint8_t type, int coarse, int fine = kNoOffset) {
        d.Params[slot].Type = type;
        d.Offsets[slot].Coarse = static_cast<std::uint8_t>(coarse);
        d.Offsets[slot].Fine = static_cast<std::uint8_t>(fine);
    };
    use(0, kCyan, 0);
    use(1, kFocus, 2, 3);  // 16-bit
    use(2, kCyan, 0);      // shares offset 0: the later slot is shown
    use(3, kCyan, 3);      // lands on the fine part of slot 1
    use(4, kCyan, 10, 4);  // fine cell 4 empty: gets the fine part
    use(5, kCyan, 20);     // the Extern slot
    use(6, kFreeType, 30); // a free slot below ParCount
    use(7, kCyan, 40);     // at ParCount: not looked at
    d.ExternPar = 5;
    d.ParCount = 7;
    d.Control.Offset = 10;

    gDropRow = gDropCol = gPrevControlOffset = 0;
    // The reset must come first: BuildMyGrid treats a cell that is already in use as shared, so
    // leftovers would show up as marks.
    GridReset(dev);
    BuildMyGrid(dev);
    EXPECT_EQ(Cell(0), 2);
    EXPECT_EQ(Label(0), kSharedMark);
    EXPECT_EQ(Cell(2), 1);
    EXPECT_EQ(Cell(3), 3);
    EXPECT_EQ(Label(3), kSharedMark) << "the fine part was there first";
    EXPECT_EQ(Cell(4), kFineCellBase + 4);
    // The control channel takes the cell from slot 4 here, whereas dropping it on an occupied cell
    // leaves the parameter showing.
    EXPECT_EQ(Cell(10), kControlCell);
    EXPECT_EQ(Label(10), kSharedMark);
    EXPECT_EQ(Cell(20), kEmptyCell) << "Extern";
    EXPECT_EQ(Cell(30), kEmptyCell);
    EXPECT_EQ(Cell(40), kEmptyCell);
    EXPECT_EQ(gDropRow, OffsetRow(10));
    EXPECT_EQ(gDropCol, OffsetCol(10));
    EXPECT_EQ(gPrevControlOffset, 10);

    // Slots from ParCount on are not looked at; broadcast control has no cell.
    d.ParCount = 1;
    d.Control.Offset = kAllOffsets;
    GridReset(dev);
    BuildMyGrid(dev);
    // Counts over the whole grid, so a stray cell anywhere fails the test. Only slot 0 is below
    // ParCount, and it has no fine part.
    int used = 0;
    for (std::int16_t v : Grid().CellData) used += v != kEmptyCell;
    EXPECT_EQ(used, 1);

    // A device index out of range is reported under the procedure's name.
    BuildMyGrid(9);
    GridReset(9);
    EXPECT_TRUE(Reported(u"BuildMyGrid"));
    EXPECT_TRUE(Reported(u"GridReset"));
}

TEST_F(GridRulesTest, SharedHomeValuesOnOneOffset) {
    const int a = Place(kCyan, 5);
    const int b = Place(kCyan, 5);
    const int other = Place(kCyan, 6);
    AddParToDevice(dev, kCyan + 1, kExternOffset);
    const int ext = Dev().ExternPar;
    Off(ext).Coarse = 4; // the Extern parameter on the same offset is left out
    // Parameter a already has the low value to be set and b does not, while both have 9 in the
    // high byte. A 9 afterwards means the parameter was skipped, a 0 that it was rewritten.
    Par(a).HomeLow = 7;
    Par(a).HomeHigh = 9;
    Par(b).HomeLow = 0;
    Par(b).HomeHigh = 9;
    Par(ext).HomeLow = 1;
    Par(ext).HomeHigh = 1;

    SetSharedParValues(4, 7, false);
    EXPECT_EQ(Par(a).HomeHigh, 9) << "already has the value: keeps its other byte";
    EXPECT_EQ(Par(b).HomeLow, 7);
    EXPECT_EQ(Par(b).HomeHigh, 0);
    EXPECT_EQ(Par(ext).HomeLow, 1);
    EXPECT_EQ(Par(other).HomeLow, 0);

    // This form takes the offset record, and true selects the high byte. Since a has 9 there and
    // not 3, it is written this time and its low byte 7 becomes 0.
    SetSharedParValues(Off(a), 3, true);
    EXPECT_EQ(Par(a).HomeHigh, 3);
    EXPECT_EQ(Par(a).HomeLow, 0);
    EXPECT_EQ(Par(b).HomeHigh, 3);
    EXPECT_EQ(Par(ext).HomeHigh, 1);
}

TEST_F(GridRulesTest, InstanceMarksForBothFamilies) {
    // Talvek: four Dimmers in placed 3, 7, 8, 20 are marked nothing, bit 7,
    // InstanceMark 1, both; five give the warning and no marks.
    UseFamily(true);
    dev = NewDevice(u"Talvek");
    for (int i = 0; i < 21; ++i) Place(kCyan, i + 1);
    // Types are overwritten in place to get repeats in scattered slots. Dimmers take 4 slots and
    // Gobos 0, 1, 2 and 4, which leaves 21 - 8 = 13 Cyans.
    for (int slot : {3, 7, 8, 20}) Par(slot).Type = kDimmer;
    for (int slot = 0; slot < 5; ++slot) {
        if (slot == 3) continue;
        Par(slot).Type = kGobo;
    }
    prompter.Clear();
    CheckParRepeats(dev);
    struct Mark {
        int slot;
        std::uint8_t type;
        std::uint8_t mark;
    };
    // The two marks count the repeats in binary, bit 7 of the type being the low digit and
    // InstanceMark the high one: slot 20 is repeat 3, so it has both.
    for (const Mark& m : {Mark{3, 0x00, 0}, Mark{7, 0x80, 0}, Mark{8, 0x00, 1}, Mark{20, 0x80, 1}}) {
        EXPECT_EQ(Par(m.slot).Type, m.type) << m.slot;
        EXPECT_EQ(Par(m.slot).InstanceMark, m.mark) << m.slot;
    }
    ASSERT_EQ(prompter.Shown().size(), 1u) << "13 Cyans, 4 Gobos, 4 Dimmers: only Cyan warns";
    EXPECT_EQ(prompter.Shown()[0].text, "Parameter Apears more then 4 times");
    EXPECT_EQ(prompter.Shown()[0].title, "Quorbel");
    for (int slot = 0; slot < 21; ++slot) {
        if (TypeProper(Par(slot).Type) != kCyan) continue;
        EXPECT_EQ(Par(slot).Type, kCyan);
        EXPECT_EQ(Par(slot).InstanceMark, 0);
    }
    ClearParInstanceMarks(dev);
    for (int slot = 0; slot < 21; ++slot) {
        EXPECT_LT(Par(slot).Type, 0x80);
        EXPECT_EQ(Par(slot).InstanceMark, 0);
    }

    // Orvalis: three Dimmers get Instance 0, 1, 2; marks stay off the Type.
    UseFamily(false);
    dev = NewDevice(u"Orvalis");
    const int d0 = Place(kDimmer, 1);
    // The Cyan between the Dimmers shows that instances count within a type: d1 is in slot 2 but
    // gets Instance 1.
    Place(kCyan, 2);
    const int d1 = Place(kDimmer, 3);
    const int d2 = Place(kDimmer, 4);
    // Six of one type would bring the warning under Talvek, where four is the limit.
    for (int n = 0; n < 6; ++n) Place(kGobo, 10 + n);
    prompter.Clear();
    CheckParRepeats(dev);
    EXPECT_TRUE(prompter.Shown().empty()) << "no limit for Orvalis";
    EXPECT_EQ(Par(d0).Instance, 0);
    EXPECT_EQ(Par(d1).Instance, 1);
    EXPECT_EQ(Par(d2).Instance, 2);
    EXPECT_EQ(Par(d2).Type, kDimmer);
}

TEST_F(GridRulesTest, ClearingInstanceMarksStopsAfterParCountSlots) {
    for (int i = 0; i < 3; ++i) Place(kCyan, i + 1);
    for (int i = 0; i < 3; ++i) {
        Par(i).Type |= 0x80;
        Par(i).InstanceMark = 1;
    }
    Par(1).InstanceMark = 255; // not counted, not cleared
    // ParCount limits the slots counted, not the slot index. Slot 0 is the first, slot 1 with its
    // 255 is passed over, and slot 2 is the second, so it is cleared although its index equals
    // ParCount.
    Dev().ParCount = 2;
    ClearParInstanceMarks(dev);
    EXPECT_EQ(Par(0).Type, kCyan);
    EXPECT_EQ(Par(1).Type, kCyan | 0x80);
    EXPECT_EQ(Par(2).Type, kCyan);
    EXPECT_EQ(Par(2).InstanceMark, 0);
}

} // namespace
} // namespace model::testing
