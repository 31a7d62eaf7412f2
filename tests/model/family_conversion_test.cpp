/*
 * Checks the conversion of a device between the Talvek and Orvalis families, in both directions.
 * The direction follows from the family selected in the fixture, and UpdateOtherFileType then
 * rewrites the used parameter slots in place. The same facts are stored differently on each side:
 * a repeated parameter type is numbered by a mark plus bit 7 of Type, or by an Instance field, and
 * step behaviour sits in a flag bit or in a mode. Most tests plant one form, convert, and read the
 * other, together with the fields that have to stay as they were.
 */
#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "model/FamilyConversion.h"

namespace model::testing {
namespace {

using FamilyConversionTest = RulesTest;

// Count and the list's bounds are set together, so the conversion finds an item for every step it
// counts.
void SetSteps(DeviceParam& p, std::initializer_list<std::pair<std::int32_t, std::uint8_t>> flagsAndModes) {
    p.Steps.Items.ReDim(0, static_cast<std::int32_t>(flagsAndModes.size()) - 1);
    p.Steps.Count = static_cast<std::int32_t>(flagsAndModes.size());
    int k = 0;
    for (auto [flags, mode] : flagsAndModes) {
        p.Steps.Items[k].Flags = flags;
        p.Steps.Items[k].Mode = mode;
        ++k;
    }
}

TEST_F(FamilyConversionTest, TalvekInstancesBecomeOrvalisInstances) {
    UseFamily(true);
    dev = NewDevice(u"Talvek");
    struct Case {
        std::uint8_t mark;
        bool bit7;
        int instance;
        const char16_t* name;
    };
    // The instance is twice the mark, plus one when bit 7 is set, with 3 as the limit. Mark 1 with
    // the bit gives 2 + 1 = 3, and mark 7 with the bit would give 15 and is held at 3. From
    // instance 1 on, the name receives the instance plus one, so instance 3 is "Dimmer 4".
    const Case cases[] = {
        {0, false, 0, u"Dimmer"},  {0, true, 1, u"Dimmer 2"}, {1, false, 2, u"Dimmer 3"},
        {1, true, 3, u"Dimmer 4"}, {7, true, 3, u"Dimmer 4"},
    };
    int slot = 0;
    for (const Case& c : cases) {
        DeviceParam& p = Par(slot);
        // This copies the whole type entry over the slot, so the name, mark and bit 7 have to be
        // set after it.
        p = gParamTypes[kDimmer];
        p.Name = u"Dimmer";
        p.InstanceMark = c.mark;
        if (c.bit7) p.Type |= 0x80;
        ++slot;
    }
    Dev().ParCount = static_cast<std::uint8_t>(slot);
    UpdateOtherFileType(dev);
    for (int i = 0; i < slot; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Par(i).Instance, cases[i].instance);
        EXPECT_EQ(Par(i).Name, cases[i].name);
        EXPECT_EQ(Par(i).InstanceMark, cases[i].mark) << "Type and InstanceMark are left";
        EXPECT_EQ(Par(i).Bank, gParamTypeBanks[kDimmer]);
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(FamilyConversionTest, TowardOrvalisNamesProfilesAndModes) {
    UseFamily(true);
    dev = NewDevice(u"Talvek");
    Par(0) = gParamTypes[kGobo];
    Par(0).Name = u" 2 "; // no letters: the type's name
    Par(0).Flags |= 1;    // jump at start
    // The pairs are flags and old mode. The new mode depends on bit 0 of the flags alone: set
    // gives 2 and clear gives 1, whatever mode was there before.
    SetSteps(Par(0), {{1, 0}, {0, 2}, {1, 1}});
    Par(1) = gParamTypes[kCyan];
    Par(1).Name = u" "; // one character: stays
    // With the jump bit clear the planted profile 5 must become 0, while slot 0 with the bit set
    // gets profile 1.
    Par(1).Flags &= ~1;
    Par(1).Profile = 5;
    SetSteps(Par(1), {{1, 2}});
    Dev().ParCount = 2;
    UpdateOtherFileType(dev);
    EXPECT_EQ(Par(0).Name, u"Gobo Wheel");
    EXPECT_EQ(Par(0).Profile, 1);
    EXPECT_EQ(Par(0).Bank, gParamTypeBanks[kGobo]);
    EXPECT_EQ(Par(0).Steps.Items[0].Mode, 2);
    EXPECT_EQ(Par(0).Steps.Items[1].Mode, 1);
    EXPECT_EQ(Par(0).Steps.Items[2].Mode, 2);
    EXPECT_EQ(Par(1).Name, u" ");
    EXPECT_EQ(Par(1).Profile, 0);
    EXPECT_EQ(Par(1).Steps.Items[0].Mode, 0) << "a single step is one value";

    // The converted device gets its wheel assignments, special wheels included.
    EXPECT_EQ(Par(0).Wheels.Count, 1);
    EXPECT_EQ(Par(0).Wheels.Slots[0].Bank, gParamTypeBanks[kGobo]);
}

TEST_F(FamilyConversionTest, TowardTalvekInstancesBanksAndSteps) {
    struct Case {
        std::uint8_t instance;
        std::uint8_t type;
        std::uint8_t mark;
    };
    // Four of a type: Talvek's two marks number them all.
    const Case cases[] = {{0, kFocus, 0}, {1, kFocus | 0x80, 0}, {2, kFocus, 1}, {3, kFocus | 0x80, 1}};
    int slot = 0;
    for (const Case& c : cases) {
        Par(slot) = gParamTypes[kFocus];
        Par(slot).Instance = c.instance;
        // Flags and profile are planted so that they disagree, so the jump bit has to change in
        // every slot: set for slot 0 and cleared for the others.
        Par(slot).Profile = slot == 0 ? 1 : 2;
        Par(slot).Flags = slot == 0 ? 0 : 1;
        ++slot;
    }
    // Mode 2 becomes flag bit 0. Mode 1 belongs to a range step, whose mode drops to 0 while its
    // flag value 4 is untouched.
    SetSteps(Par(0), {{0, 2}, {4, 1}, {0, 0}});
    // Names longer than six characters are cut, so "Open position" ends as "Open p"; "Closed" has
    // exactly six and stays whole.
    Par(0).Steps.Items[0].Name = u"Open position";
    Par(0).Steps.Items[1].Name = u"Closed";
    Par(0).Steps.Items[2].Name = u"Strobe fast";
    Dev().ParCount = static_cast<std::uint8_t>(slot);
    UpdateOtherFileType(dev);
    for (int i = 0; i < slot; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Par(i).Type, cases[i].type);
        EXPECT_EQ(Par(i).InstanceMark, cases[i].mark);
        EXPECT_EQ(Par(i).Bank, gParamTypes[kFocus].Bank);
        EXPECT_EQ(Par(i).LibType, gParamTypes[kFocus].LibType) << "the type's own library type";
        EXPECT_EQ(Par(i).Flags & 1, i == 0 ? 1 : 0) << "profile 1 is the jump at start";
    }
    const auto& steps = Par(0).Steps.Items;
    EXPECT_EQ(steps[0].Name, u"Open p");
    EXPECT_EQ(steps[0].Flags & 1, 1) << "a discrete step";
    EXPECT_EQ(steps[1].Name, u"Closed");
    EXPECT_EQ(steps[1].Mode, 0) << "a range step loses bit 0 of its mode";
    EXPECT_EQ(steps[1].Flags, 4) << "its flags stay";
    EXPECT_EQ(steps[2].Name, u"Strobe");
    EXPECT_EQ(Par(0).Wheels.Count, 0) << "no wheel rule runs toward Talvek";
}

TEST_F(FamilyConversionTest, AllStepsOfAWideParameterAreConverted) {
    Par(0) = gParamTypes[kGobo];
    Par(0).Steps.Items.ReDim(0, 255);
    // 256 does not fit in a byte, where it would wrap to 0, so a byte-sized count or index would
    // miss steps. The checks look at the last item, 255.
    Par(0).Steps.Count = 256;
    for (int k = 0; k < 256; ++k) {
        Par(0).Steps.Items[k].Mode = 2;
        Par(0).Steps.Items[k].Name = u"Gobo position";
    }
    Dev().ParCount = 1;
    UpdateOtherFileType(dev);
    EXPECT_EQ(Par(0).Steps.Items[255].Name, u"Gobo p");
    EXPECT_EQ(Par(0).Steps.Items[255].Flags & 1, 1);
}

// While a device is edited, used slots may lie above ParCount and free ones
// below it: every used slot is converted, free ones are left alone.
TEST_F(FamilyConversionTest, EveryUsedSlotIsConvertedAndFreeOnesAreSkipped) {
    const int a = Place(kFocus, 1);
    const int b = Place(kFocus, 2);
    const int c = Place(kFocus, 3);
    // Instance 1 leaves a visible trace when a slot is converted, because it sets bit 7 of the
    // type, as slot c shows below.
    Par(b).Instance = 1;
    Par(c).Instance = 1;
    Remove(1);          // slot b freed in place, Instance 1 kept
    Dev().ParCount = 2; // as the details page recounts it
    UpdateOtherFileType(dev);
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(Par(b).Type, kFreeType);
    EXPECT_EQ(Par(c).Type, kFocus | 0x80) << "above ParCount, converted all the same";
    EXPECT_EQ(Par(a).Type, kFocus);
}

TEST_F(FamilyConversionTest, ConvertBankType) {
    // The first argument picks the direction and with it the table the bank is read from:
    // gParamTypeBanks for true and gParamTypes for false.
    for (std::uint8_t t : {0, 6, 18, 68}) {
        EXPECT_EQ(ConvertBankType(true, t), gParamTypeBanks[t]) << int(t);
        EXPECT_EQ(ConvertBankType(false, t), gParamTypes[t].Bank) << int(t);
    }
    EXPECT_TRUE(Reports().empty());
    // 68 is still accepted and 69 is past the end. The function traps that error itself, reports
    // it and returns 0, so callers get a bank value even for a bad type.
    EXPECT_EQ(ConvertBankType(true, 69), 0);
    EXPECT_TRUE(Reported(u"ConvertBankType"));
}

} // namespace
} // namespace model::testing
