/*
 * Covers the life of records in the global device table: growing and shrinking it, giving records
 * their starting values, freeing one parameter slot, and filling a record from the blank template.
 * InitDeviceForLoadData prepares gBlankDevice for the family the main form reports, and
 * StoreLoadedDevice then copies that template into a table record, so the two are called in that
 * order. The tests also separate two ways of failing. Resizing, storing and searching raise errors
 * to the caller, while the functions that initialise or clear records report theirs as a message
 * and return.
 */
#include <gtest/gtest.h>

#include <utility>

#include "ModelFixture.h"
#include "automation/oleauto.h"
#include "model/DeviceList.h"

namespace model::testing {
namespace {

using DeviceListTest = ModelTest;

// Needs at least one name: an empty list would turn into an upper bound of -1, which
// ResizeDeviceList refuses with a subscript error.
void SetNames(std::initializer_list<const char16_t*> names) {
    ResizeDeviceList(static_cast<std::int16_t>(names.size() - 1));
    int i = 0;
    for (const char16_t* n : names) gDevices[i++].Name = n;
}

TEST_F(DeviceListTest, FindDevIndexByNameIsExactAndFindsTheFirst) {
    EXPECT_EQ(FindDevIndexByName(u""), 0) << "the empty name of a fresh record 0";

    // "Spot" stands at 0 and 3, and the search must return 0. "spot" at 1 is a separate name here,
    // unlike in IsDeviceNameUsed, which ignores case and outer blanks.
    SetNames({u"Spot", u"spot", u"Wash", u"Spot", u""});
    struct Case {
        const char16_t* name;
        int index;
    };
    const Case cases[] = {
        {u"Spot", 0},   {u"spot", 1},   {u"SPOT", -1}, {u"Wash", 2},
        {u" Spot", -1}, {u"Spot ", -1}, {u"Beam", -1}, {u"", 4},
    };
    for (const Case& c : cases) EXPECT_EQ(FindDevIndexByName(c.name), c.index) << rt::ToUtf8(c.name);

    // There is no early exit for an unsized table; the search indexes it and the subscript error
    // reaches the caller.
    gDevices.Erase();
    EXPECT_EQ(ErrorOf([] { FindDevIndexByName(u"Spot"); }), rt::ErrSubscript);
}

TEST_F(DeviceListTest, GrownRecordsAreZeroUntilInitHexMakesThemNewDevices) {
    ResizeDeviceList(2);
    ASSERT_EQ(gDevices.UBound(), 2);
    // Record 0 is left out because it existed before the resize; the loop looks at the records
    // that were added.
    for (int i = 1; i <= 2; ++i) {
        const DeviceRecord& d = gDevices[i];
        for (const DeviceParam& p : d.Params) {
            EXPECT_EQ(p.Type, 0);
            EXPECT_EQ(p.Steps.Count, 0);
            ASSERT_EQ(p.Steps.Items.Count(), 1u);
            EXPECT_EQ(p.Steps.Items[0].MaxLow, 0);
        }
    }

    DeviceRecord& d = gDevices[2];
    // Values are planted in fields on both sides of the line: some InitHex overwrites, such as
    // Name, and some it leaves, such as Id, HomeLow and the MinHigh of a step.
    d.Id = 42; // fields InitHex does not name stay
    d.Params[5].HomeLow = 9;
    d.Params[5].Steps.Items.ReDim(0, 2);
    d.Params[5].Steps.Items[2].MinHigh = 4;
    d.Name = u"old";
    InitHex(d);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(d.Name, u"");
    EXPECT_EQ(d.Flags, 1);
    EXPECT_EQ(d.ExternPar, 255);
    EXPECT_EQ(d.Id, 42);
    for (int s = 0; s < kParamSlots; ++s) {
        const DeviceParam& p = d.Params[s];
        EXPECT_EQ(p.Type, 255);
        EXPECT_EQ(p.InstanceMark, 255);
        EXPECT_EQ(p.Flags, 24);
        EXPECT_EQ(p.Steps.Count, 1);
        EXPECT_EQ(d.Offsets[s].Coarse, 255);
        EXPECT_EQ(d.Offsets[s].Fine, 255);
    }
    EXPECT_EQ(d.Params[5].HomeLow, 9);
    ASSERT_EQ(d.Params[5].Steps.Items.Count(), 3u) << "the step list is not resized";
    // The list has three items although Count is now 1, and InitHex resets the limits in the items
    // beyond Count as well. MinHigh is not among the fields it writes, so the planted 4 in item 2
    // survives.
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(d.Params[5].Steps.Items[j].MinLow, 0);
        EXPECT_EQ(d.Params[5].Steps.Items[j].MaxLow, 255);
        EXPECT_EQ(d.Params[5].Steps.Items[j].MaxHigh, 0);
    }
    EXPECT_EQ(d.Params[5].Steps.Items[2].MinHigh, 4);
    EXPECT_EQ(d.Control.Offset, 255);
    EXPECT_EQ(d.Control.Count, 1);
}

TEST_F(DeviceListTest, InitHexOnASlotWithoutStepsReportsAndKeepsWhatItDid) {
    // A record built on its own has unsized step lists; those in the table get one item per slot
    // when the table is resized.
    DeviceRecord d; // no step lists at all
    d.Control.Offset = 3;
    gErrorContext.clear();
    InitHex(d);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], u"Error Number: 9 Subscript out of range\r\nExtra Info :InitHex\r\nCheck ErrorLog.txt");
    EXPECT_EQ(d.Flags, 1);
    EXPECT_EQ(d.Params[0].Type, 255) << "slot 0 was set before its step list failed";
    EXPECT_EQ(d.Params[1].Type, 0);
    // The planted 3 would have become 255 had InitHex reached the control part, which it sets
    // after the parameter slots.
    EXPECT_EQ(d.Control.Offset, 3) << "nothing after the failure ran";
    EXPECT_TRUE(gErrorContext.empty());
}

TEST_F(DeviceListTest, ResizeKeepsSurvivorsAndReleasesDroppedRecords) {
    // The baseline includes the one record the fixture starts with, and its 128 step lists.
    const uint32_t arraysBefore = AutomationLiveArrays();
    ResizeDeviceList(4);
    for (int i = 0; i <= 4; ++i) {
        gDevices[i].Name = u"dev" + rt::FromUtf8(std::to_string(i));
        gDevices[i].Params[0].Steps.Items[0].Name = u"step";
    }
    // Of five records two remain, which is one more than at the start, hence 128 extra arrays. A
    // higher count would mean that dropped records still hold their step lists.
    ResizeDeviceList(1);
    ASSERT_EQ(gDevices.UBound(), 1);
    EXPECT_EQ(gDevices[0].Name, u"dev0");
    EXPECT_EQ(gDevices[1].Name, u"dev1");
    EXPECT_EQ(gDevices[1].Params[0].Steps.Items[0].Name, u"step");
    EXPECT_EQ(AutomationLiveArrays(), arraysBefore + 128u) << "one more record of 128 step lists than at the start";

    // Back to a single fresh record, so the array count must return exactly to the baseline.
    ResetDeviceList();
    EXPECT_EQ(gDevices.UBound(), 0);
    EXPECT_EQ(gDevices[0].Name, u"");
    EXPECT_EQ(gDevices[0].Params[127].Steps.Items.Count(), 1u);
    EXPECT_EQ(AutomationLiveArrays(), arraysBefore);
}

TEST_F(DeviceListTest, ResizeLimits) {
    struct Case {
        int n;
        int error;
        int ubound;
    };
    // 32767 is the largest int16_t and is refused with an overflow, whereas negative bounds give a
    // subscript error. After a refused call the table still has its single record with the name
    // intact.
    const Case cases[] = {
        {0, 0, 0}, {3, 0, 3}, {32767, rt::ErrOverflow, 0}, {-1, rt::ErrSubscript, 0}, {-5, rt::ErrSubscript, 0},
    };
    for (const Case& c : cases) {
        ResetDeviceList();
        gDevices[0].Name = u"kept";
        EXPECT_EQ(ErrorOf([&] { ResizeDeviceList(static_cast<std::int16_t>(c.n)); }), c.error) << c.n;
        EXPECT_EQ(gDevices.UBound(), c.ubound) << c.n;
        EXPECT_EQ(gDevices[0].Name, u"kept") << c.n;
    }
    gDevices.Erase();
    EXPECT_EQ(ErrorOf([] { ResizeDeviceList(2); }), rt::ErrSubscript) << "an unsized table";
    EXPECT_TRUE(Messages().empty()) << "nothing here traps";
}

// Clearing resets what marks a slot as used, its step list and its offsets. The other fields keep
// their old values, so code that reuses the slot has to overwrite them or it inherits them.
TEST_F(DeviceListTest, ClearParFreesTheSlotButKeepsNameHomeAndWheels) {
    DeviceRecord& d = gDevices[0];
    DeviceParam& p = d.Params[7];
    p.Type = 14;
    p.InstanceMark = 2;
    p.Flags = 33;
    p.HomeLow = 5;
    p.HomeHigh = 6;
    p.LibType = 1;
    p.Bank = 3;
    p.Instance = 2;
    p.Profile = 4;
    p.Name = u"Color Wheel 2";
    p.Wheels.Count = 1;
    p.Wheels.Slots[0] = {2, 1, 3, 3};
    p.Steps.Count = 3;
    // Three items, so that the check for one item below proves that ClearPar shrinks the list;
    // InitHex leaves the size alone.
    p.Steps.Items.ReDim(0, 2);
    p.Steps.Items[0].Name = u"open";
    d.Offsets[7] = {4, 5};

    ClearPar(d, 7);
    EXPECT_EQ(p.Type, 255);
    EXPECT_EQ(p.InstanceMark, 255);
    EXPECT_EQ(p.Flags, 24);
    EXPECT_EQ(p.Steps.Count, 1);
    ASSERT_EQ(p.Steps.Items.Count(), 1u);
    const ParamStep& s = p.Steps.Items[0];
    EXPECT_EQ(s.MinLow, 0);
    EXPECT_EQ(s.MaxLow, 255);
    EXPECT_EQ(s.MaxHigh, 0);
    EXPECT_EQ(s.Name, u"");
    EXPECT_EQ(d.Offsets[7].Coarse, 255);
    EXPECT_EQ(d.Offsets[7].Fine, 255);
    EXPECT_EQ(p.HomeLow, 5);
    EXPECT_EQ(p.HomeHigh, 6);
    EXPECT_EQ(p.LibType, 1);
    EXPECT_EQ(p.Bank, 3);
    EXPECT_EQ(p.Instance, 2);
    EXPECT_EQ(p.Profile, 4);
    EXPECT_EQ(p.Name, u"Color Wheel 2");
    EXPECT_EQ(p.Wheels.Count, 1);
    EXPECT_EQ(p.Wheels.Slots[0].Wheel, 3);
    EXPECT_TRUE(Messages().empty());

    // Slots run from 0 to 127. ClearPar traps the bad index itself, so the test looks for a
    // message and not for an error raised to the caller.
    for (int bad : {128, -1}) {
        prompter.Clear();
        ClearPar(d, static_cast<std::int16_t>(bad));
        ASSERT_EQ(Messages().size(), 1u) << bad;
        EXPECT_EQ(Messages()[0],
                  u"Error Number: 9 Subscript out of range\r\nExtra Info :ClearPar\r\nCheck ErrorLog.txt");
    }
}

// The family decides how long step names are and how many control steps get a blank name.
struct TemplateCase {
    bool talvek;
    std::size_t stepNameLength;
    int namedControlSteps;
};

void PrintTo(const TemplateCase& c, std::ostream* os) { *os << (c.talvek ? "Talvek" : "Orvalis"); }

class ReceiveTemplateTest : public ModelTest, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(ReceiveTemplateTest, PreparesEveryCapacityForTheFamily) {
    const TemplateCase c = GetParam();
    form.talvek = c.talvek;
    InitDeviceForLoadData();
    ASSERT_TRUE(Messages().empty());
    const DeviceRecord& b = gBlankDevice;
    // The strings are filled with blanks to a fixed length, not left empty, so tests compare the
    // lengths too. PicturePath is the exception and stays empty.
    EXPECT_EQ(b.Comment.Str(), Blanks(128));
    EXPECT_EQ(b.Name.Str(), Blanks(13));
    EXPECT_EQ(b.ShortName.Str(), Blanks(3));
    EXPECT_EQ(b.PicturePath, u"");
    EXPECT_EQ(b.Flags, 1);
    EXPECT_EQ(b.ExternPar, 255);
    EXPECT_EQ(b.Id, 0);
    for (int s = 0; s < kParamSlots; ++s) {
        const DeviceParam& p = b.Params[s];
        // ASSERT stops at the first mismatch. With 128 slots of 256 steps, EXPECT could print tens
        // of thousands of failures for one mistake.
        ASSERT_EQ(p.Name.Str(), Blanks(32));
        ASSERT_EQ(p.Type, 255);
        ASSERT_EQ(p.InstanceMark, 255);
        ASSERT_EQ(p.Flags, 24);
        ASSERT_EQ(p.Steps.Count, 1);
        ASSERT_EQ(p.Steps.Items.UBound(), 255);
        for (int j = 0; j < 256; ++j) {
            const ParamStep& st = p.Steps.Items[j];
            ASSERT_EQ(st.Name.Len(), c.stepNameLength);
            ASSERT_EQ(st.MaxLow, 255);
            ASSERT_EQ(st.MinLow, 0);
            ASSERT_EQ(st.MaxHigh, 0);
        }
        for (const auto& w : p.Wheels.Slots) ASSERT_EQ(w.Wheel, 10);
        ASSERT_EQ(p.Wheels.Count, 0);
        ASSERT_EQ(b.Offsets[s].Coarse, 255);
        ASSERT_EQ(b.Offsets[s].Fine, 255);
    }
    EXPECT_EQ(b.Control.ControlName.Str(), Blanks(32));
    EXPECT_EQ(b.Control.Offset, 255);
    EXPECT_EQ(b.Control.Count, 1);
    for (int k = 0; k < kControlSteps; ++k) {
        // Control steps past the family's number keep the empty name of a fresh record: for
        // Talvek, steps 0 to 7 have 6 blanks and step 8 onward has none.
        const std::u16string expected = k < c.namedControlSteps ? Blanks(c.stepNameLength) : u"";
        EXPECT_EQ(b.Control.Steps[k].Name.Str(), expected) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Families, ReceiveTemplateTest,
                         ::testing::Values(TemplateCase{true, 6, 8}, TemplateCase{false, 24, 24}));

// The template is reused between calls and not cleared first. The Talvek run rewrites control
// names 0 to 7, so step 8 still has the 24 blanks of the Orvalis run, while the parameter step
// names are rewritten up to index 255.
TEST_F(DeviceListTest, ReceiveTemplateKeepsOrvalisControlNamesAfterASwitchToTalvek) {
    form.talvek = false;
    InitDeviceForLoadData();
    form.talvek = true;
    InitDeviceForLoadData();
    EXPECT_EQ(gBlankDevice.Control.Steps[7].Name.Str(), Blanks(6));
    EXPECT_EQ(gBlankDevice.Control.Steps[8].Name.Str(), Blanks(24));
    EXPECT_EQ(gBlankDevice.Params[0].Steps.Items[255].Name.Str(), Blanks(6));
}

TEST_F(DeviceListTest, ReceiveTemplateWithoutAMainWindowIsReported) {
    gMainForm = nullptr;
    InitDeviceForLoadData();
    gMainForm = &form;
    ASSERT_EQ(Messages().size(), 1u);
    // A reverse search starting at position 0 can match only there, so this tests that the message
    // begins with the text.
    EXPECT_EQ(Messages()[0].rfind(u"Error Number: 91 ", 0), 0u);
    EXPECT_NE(Messages()[0].find(u"Extra Info :InitDeviceForLoadData\r\n"), std::u16string::npos);
    // The flag word is still 0, so the failure came before the template received its starting
    // values.
    EXPECT_EQ(gBlankDevice.Flags, 0);
}

TEST_F(DeviceListTest, StoredCopiesShareNothingVisibleWithTheTemplate) {
    form.talvek = false;
    InitDeviceForLoadData();
    ResizeDeviceList(1);
    gDevices[1].Flags = kNotLoadedFlag;
    StoreLoadedDevice(1);
    DeviceRecord& copy = gDevices[1];
    EXPECT_EQ(copy.Flags, 1) << "the template's flag word replaces the not-loaded mark";
    EXPECT_EQ(copy.Params[3].Steps.Items[200].Name.Str(), Blanks(24));

    // One change for each kind of nested storage: a plain string, a string inside a step list, the
    // list's size, a wheel slot and a control step. A shallow copy of one of them would show up in
    // the template.
    copy.Name = u"Spot";
    copy.Params[3].Steps.Items[200].Name = u"Red";
    copy.Params[3].Steps.Items.ReDimPreserve(5);
    copy.Params[3].Wheels.Slots[0].Wheel = 2;
    copy.Control.Steps[0].Name = u"Reset";
    EXPECT_EQ(gBlankDevice.Name.Str(), Blanks(13));
    EXPECT_EQ(gBlankDevice.Params[3].Steps.Items.UBound(), 255);
    EXPECT_EQ(gBlankDevice.Params[3].Steps.Items[200].Name.Str(), Blanks(24));
    EXPECT_EQ(gBlankDevice.Params[3].Wheels.Slots[0].Wheel, 10);
    EXPECT_EQ(gBlankDevice.Control.Steps[0].Name.Str(), Blanks(24));

    // The same independence in the other direction: later edits of the template do not reach a
    // record stored earlier.
    gBlankDevice.Params[4].Steps.Items[0].Name = u"changed later";
    EXPECT_EQ(gDevices[1].Params[4].Steps.Items[0].Name.Str(), Blanks(24));

    // The table's upper bound is 1, so 2 is the first index past it.
    for (int bad : {2, -1})
        EXPECT_EQ(ErrorOf([&] { StoreLoadedDevice(static_cast<std::int16_t>(bad)); }), rt::ErrSubscript) << bad;
    EXPECT_TRUE(Messages().empty());
}

} // namespace
} // namespace model::testing
