/*
 * Checks the global tables that describe the 69 parameter types: names, default records and banks,
 * all indexed by type number. The fixture rebuilds the tables before a test, so one test may
 * enlarge or erase them without affecting the next. Sampled rows pin exact values, while loops
 * over the whole table check the rules that the rows share.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ModelFixture.h"
#include "model/DeviceChecks.h"
#include "model/ParamTypes.h"

namespace model::testing {
namespace {

class ParamTypesTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        InitParamTypeNames();
        InitParamTypes();
    }
};

// Spellings such as "Dimmmer spd" and "Efw RT" are part of the data: GetParTypeByName compares
// exactly, so a corrected name would no longer be found.
TEST_F(ParamTypesTest, NamesKeepTheirOddSpellings) {
    struct Case {
        int type;
        const char16_t* name;
    };
    const Case cases[] = {
        {0, u"Dimmer"},      {1, u"Pan"},     {2, u"Tilt"},      {3, u"Dimmmer spd"}, {21, u"RotGb"},
        {22, u"Rot Gb Rt"},  {27, u"Efw RT"}, {36, u"Beam Shp"}, {52, u"User Def"},   {59, u"Clr Mix Macro"},
        {68, u"Mixer Mode"},
    };
    for (const Case& c : cases) EXPECT_EQ(gParamTypeNames[c.type], c.name) << c.type;
    // A repeated name would shrink the set, and the lookup by name could then return only one of
    // the two types.
    std::set<std::u16string> distinct(gParamTypeNames.begin(), gParamTypeNames.end());
    EXPECT_EQ(distinct.size(), 69u);
    EXPECT_EQ(gBlankName7, Blanks(7));
}

TEST_F(ParamTypesTest, TemplatesFollowTheTable) {
    struct Case {
        int type;
        int home;
        int lib;
        int bank;
        int flags;
        int orvalisBank;
    };
    // Type 0 is the exception in two ways: its LibType 3 differs from its Bank 0, and its flags
    // are 16 where the other types have 24 or 25.
    const Case cases[] = {
        {0, 255, 3, 0, 16, 1},  {1, 128, 0, 0, 24, 2},  {3, 255, 2, 2, 25, 1}, {5, 1, 0, 0, 24, 2},
        {9, 255, 1, 1, 24, 3},  {15, 1, 1, 1, 25, 3},   {18, 1, 2, 2, 24, 5},  {31, 1, 2, 2, 24, 6},
        {43, 128, 2, 2, 24, 4}, {47, 255, 2, 2, 25, 1}, {52, 1, 0, 0, 24, 4},  {61, 1, 0, 0, 25, 1},
        {68, 1, 2, 2, 25, 5},
    };
    for (const Case& c : cases) {
        const DeviceParam& p = gParamTypes[c.type];
        EXPECT_EQ(p.HomeLow, c.home) << c.type;
        EXPECT_EQ(p.LibType, c.lib) << c.type;
        EXPECT_EQ(p.Bank, c.bank) << c.type;
        EXPECT_EQ(p.Flags, c.flags) << c.type;
        EXPECT_EQ(gParamTypeBanks[c.type], c.orvalisBank) << c.type;
    }

    // Counts how many types share a home value. The totals 52, 4 and 13 add up to 69, so a wrong
    // home in a type missing from the sampled rows still shows.
    std::map<int, int> homes;
    for (int t = 0; t < kParamTypeCount; ++t) {
        SCOPED_TRACE(t);
        const DeviceParam& p = gParamTypes[t];
        EXPECT_EQ(p.Type, t);
        EXPECT_EQ(p.HomeHigh, 0);
        EXPECT_EQ(p.InstanceMark, 0);
        EXPECT_EQ(p.Instance, 0);
        EXPECT_EQ(p.Profile, 0);
        EXPECT_EQ(p.Name, u"");
        if (t != 0) {
            EXPECT_EQ(p.LibType, p.Bank);
        }
        EXPECT_TRUE(p.Flags == 24 || p.Flags == 25 || t == 0);
        EXPECT_GE(gParamTypeBanks[t], 1);
        EXPECT_LE(gParamTypeBanks[t], 6);
        ++homes[p.HomeLow];
        // A fresh type has one step that covers 1 to 255, held in a list whose bounds are both 0.
        EXPECT_EQ(p.Steps.Count, 1);
        ASSERT_EQ(p.Steps.Items.LBound(), 0);
        ASSERT_EQ(p.Steps.Items.UBound(), 0);
        const ParamStep& s = p.Steps.Items[0];
        EXPECT_EQ(s.MinLow, 1);
        EXPECT_EQ(s.MinHigh, 0);
        EXPECT_EQ(s.MaxLow, 255);
        EXPECT_EQ(s.MaxHigh, 0);
        EXPECT_EQ(s.Flags, 0);
        EXPECT_EQ(s.Mode, 0);
        EXPECT_EQ(s.Name, u" ");
        EXPECT_EQ(s.IconFile, u"");
        EXPECT_EQ(p.Wheels.Count, 0);
        for (const auto& w : p.Wheels.Slots) EXPECT_EQ(w.Bank + w.Layer + w.Wheel + w.Sensitivity, 0);
    }
    EXPECT_EQ(homes, (std::map<int, int>{{1, 52}, {128, 4}, {255, 13}}));
}

TEST_F(ParamTypesTest, RebuildingReplacesTheStepListAndErasingEmpties) {
    // Makes a list of ten steps with a matching count, which a rebuild has to shrink to one in
    // both places.
    gParamTypes[4].Steps.Items.ReDim(0, 9);
    gParamTypes[4].Steps.Count = 10;
    InitParamTypes();
    EXPECT_EQ(gParamTypes[4].Steps.Items.Count(), 1u);
    EXPECT_EQ(gParamTypes[4].Steps.Count, 1);

    // Erasing frees the step list and resets the record, so Type becomes 0 and no longer equals
    // the index 4.
    EraseParamTypes();
    EXPECT_FALSE(gParamTypes[4].Steps.Items.IsAllocated());
    EXPECT_EQ(gParamTypes[4].Type, 0);
    EXPECT_EQ(gParamTypeNames[4], u"Mov Spd") << "names stay while the library is loaded";
}

TEST_F(ParamTypesTest, TalvekInstanceBitIsClearedBeforeLookup) {
    // Bit 0x80 marks an instance and is no part of the type: 129 is 0x80 + 1 and gives 1, "Pan".
    // Used uncleared, 129 would index past the 69 names.
    EXPECT_EQ(gParamTypeNames[TypeProper(129)], u"Pan");
    EXPECT_EQ(gParamTypeNames[TypeProper(0x80 | 68)], u"Mixer Mode");
    EXPECT_EQ(TypeProper(14), 14);
}

TEST_F(ParamTypesTest, GetParTypeByNameIsExact) {
    // Each name must lead back to its own index, which also depends on the names being distinct.
    for (int t = 0; t < kParamTypeCount; ++t) EXPECT_EQ(GetParTypeByName(gParamTypeNames[t]), t);
    struct Case {
        const char16_t* name;
        int type;
    };
    // No match gives 255, which cannot be a type because the last one is 68. Letter case, a
    // trailing blank or a tidied spelling is enough to miss.
    const Case cases[] = {
        {u"pan", 255}, {u"PAN", 255}, {u"Pan ", 255}, {u"", 255}, {u"Dimmer spd", 255}, {u"Efw Rt", 255},
    };
    for (const Case& c : cases) EXPECT_EQ(GetParTypeByName(c.name), c.type) << rt::ToUtf8(c.name);
}

} // namespace
} // namespace model::testing
