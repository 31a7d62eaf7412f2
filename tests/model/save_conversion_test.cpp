// A Save In to the other family: the converted device reaches the disk, the
// device in memory stays byte for byte as it was, also when the conversion
// fails; the conversion's rules seen in the file written.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "SaveFixture.h"
#include "model/DeviceList.h"
#include "model/DevicePreparation.h"
#include "model/FamilyConversion.h"
#include "model/InstanceMarks.h"

namespace model::testing {
namespace {

using SaveConversion = SaveRoadTest;

// Any wheel number other than these three counts as a console wheel, so an unexpected number is
// checked for collisions and not skipped.
bool IsConsoleWheel(std::uint8_t w) { return w != kIntensityWheel && w != kTrackballPan && w != kTrackballTilt; }

TEST_F(SaveConversion, TalvekDeviceSavedAsOrvalisLeavesMemoryAsItWas) {
    UseFamily(true);
    dev = NewDevice(u"Wash");
    Place(kDimmer, 1);
    Place(kCyan, 2);
    Place(kGobo, 3);
    Place(kGobo, 4);
    // The record image is compared whole, so the marks are cleared before the snapshot and cannot
    // show up as a difference after the write.
    ClearParInstanceMarks(dev);
    const std::string before = RecordImage(Dev());
    const std::string wheelsBefore = WheelImage(Wheels());

    // The last argument picks the family of the file, 1 for Orvalis and 0 for Talvek. The true
    // before it sends the file to gSaveAsFolder and not to the library.
    WriteTarget t = SingleDeviceTarget(u"Wash", false, true, 1);
    ASSERT_EQ(WriteDeviceAlong(dev, t, true), 0);

    EXPECT_EQ(RecordImage(Dev()), before);
    EXPECT_EQ(WheelImage(Wheels()), wheelsBefore) << "the conversion ran the wheel rules on the live record";
    const DeviceRecord back = ReadBack(gSaveAsFolder, u"Wash", kOrvalisFileType);
    EXPECT_EQ(back.ParCount, 4);
    // The slots follow the order of the Place calls, so index 3 is the second Gobo. Its new name
    // shows that the written record was converted, while the image compared above shows that the
    // one in memory was not.
    EXPECT_EQ(back.Params[3].Name, u"Gobo Wheel 2") << "converted: Orvalis numbers the second Gobo";
    EXPECT_EQ(back.Params[1].Bank, gParamTypeBanks[kCyan]);
    std::int32_t r = 0;
    // The same name is looked up as a Talvek file, and the status goes into r because this read
    // has to fail.
    ReadBack(gSaveAsFolder, u"Wash", kTalvekFileType, &r);
    EXPECT_NE(r, 0) << "no Talvek entry was written";
}

TEST_F(SaveConversion, FailedConversionWritesNothingAndRestoresTheRecord) {
    UseFamily(false);
    Place(kDimmer, 1);
    Place(kPan, 2);
    // A damaged slot: a type beyond the table makes the conversion fail half-way.
    Par(1).Type = 0xC8;
    // 0xC8 is 0x48 with the 0x80 bit that a second parameter of a type carries, and Instance 1
    // agrees with that bit.
    Par(1).Instance = 1;
    // Taken after the slot is damaged: restoring means getting the damaged record back unchanged,
    // not a repaired one.
    const std::string before = RecordImage(Dev());
    const std::string wheelsBefore = WheelImage(Wheels());

    WriteTarget t = SingleDeviceTarget(u"Spot", false, true, 0);
    EXPECT_EQ(WriteDeviceAlong(dev, t, true), kConversionFailed);
    EXPECT_TRUE(Reported(u"UpdateOtherFileType"));
    EXPECT_EQ(RecordImage(Dev()), before);
    EXPECT_EQ(WheelImage(Wheels()), wheelsBefore);
    // is_empty throws when the folder does not exist, so this also needs the failed save to leave
    // the folder itself in place.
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
    // The line above follows the type table wherever it goes; the literal 3 also catches a change
    // of the table.
    EXPECT_EQ(back.Params[0].LibType, 3);
    EXPECT_EQ(back.Params[1].LibType, gParamTypes[kFocus].LibType);
}

TEST_F(SaveConversion, TowardTalvekFiveOfATypeAreReportedLeftUnmarkedAndWritten) {
    UseFamily(false);
    // The Gobos take slots 0 to 4 and the Cyans slots 5 and 6, which are the indexes read back
    // below.
    for (int offset = 1; offset <= 5; ++offset) Place(kGobo, offset);
    Place(kCyan, 6);
    Place(kCyan, 7);
    CheckParRepeats(dev);
    // Numbering the repeats may prompt as well. Clearing here leaves only what the write itself
    // reports for the exact comparison below.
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
    // The two tables are compared to find types that change bank, because a type with the same
    // bank in both families would pass even if its assignments were never moved. Four are enough.
    for (std::int16_t type = 3; type < kParamTypeCount && moving.size() < 4; ++type)
        if (gParamTypes[type].Bank != gParamTypeBanks[type]) moving.push_back(type);
    // With fewer than two such types the check for shared cells would have nothing to compare, so
    // a change of the tables fails here and does not empty the test.
    ASSERT_GE(moving.size(), 2u);
    int offset = 1;
    for (const std::int16_t type : moving) Place(type, offset++);
    WriteTarget t = SingleDeviceTarget(u"Wash", false, true, 1);
    ASSERT_EQ(WriteDeviceAlong(dev, t, true), 0);

    const DeviceRecord back = ReadBack(gSaveAsFolder, u"Wash", kOrvalisFileType);
    // Holds bank, layer and wheel of the console assignments seen so far, across all parameters,
    // so a second use of a cell makes insert return false.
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

// Talvek devices from the maker come with no wheel assignment: the rules
// place every parameter when the device is saved as Orvalis, on Orvalis's
// five console wheels, and name those that find no cell in one message.
TEST_F(SaveConversion, TowardOrvalisTheRulesPlaceParametersOnOrvalisWheels) {
    // The Orvalis bank with the most types, four parameters of each type at most.
    std::map<int, std::vector<std::int16_t>> typesOfBank;
    for (std::int16_t type = 3; type < kParamTypeCount; ++type) typesOfBank[gParamTypeBanks[type]].push_back(type);
    // On a tie max_element returns the first, so the lowest bank number wins. Both names refer
    // into typesOfBank, which has to outlive them.
    const auto& [bank, types] = *std::max_element(typesOfBank.begin(), typesOfBank.end(),
                                                  [](auto& a, auto& b) { return a.second.size() < b.second.size(); });
    // 32 parameters at four of a type need eight types. A fifth of one type would be left without
    // a number and bring a message of its own.
    ASSERT_GE(types.size() * 4, 32u);

    struct Case {
        const char* what;
        int params;
        int placed; // on wheels 1..5 of layers 0, 1, ... in that order
    };
    // Six layers of five wheels give 30 cells in a bank, so of 32 parameters those at index 30 and
    // 31 are left over.
    for (const Case c : {Case{"four of one type", 4, 4}, Case{"32 of one bank", 32, 30}}) {
        SCOPED_TRACE(c.what);
        UseFamily(true);
        dev = NewDevice(u"Wash");
        for (int i = 0; i < c.params; ++i) {
            const int slot = Place(types[static_cast<std::size_t>(i / 4)], i + 1);
            InitParamWheelsPatch(dev, static_cast<std::uint8_t>(slot));
            // The patch is set up first and then emptied, so the record reaches the file without
            // an assignment whatever the setup put there.
            Par(slot).Wheels.Count = 0;
        }
        gWriteDevices[0] = Dev();
        const std::u16string library = gDirPath + u"/Wash";
        ASSERT_EQ(
            WriteDevice(static_cast<std::int32_t>(library.size()), library, library, kTalvekFileType, gWriteDevices),
            0);
        // Opened as the Talvek editor opens it.
        InitDeviceForLoadData();
        StoreLoadedDevice(dev);
        ASSERT_EQ(LoadSingleDevice(gDirPath, gDirPath, u"Wash", kTalvekFileType, gDevices, dev), 0);
        // The grid is kept apart from the record. It is emptied before the preparation and rebuilt
        // afterwards from what was loaded, so cells taken by the Place calls above do not count as
        // occupied.
        gWheelCells[dev] = WheelGrid{};
        PrepareDeviceAfterLoadData(dev);
        BuildMyWheelGrid(dev);
        prompter.Clear();

        CheckParRepeats(dev);
        WriteTarget t = SingleDeviceTarget(u"Wash", false, true, 1);
        ASSERT_EQ(WriteDeviceAlong(dev, t, true), 0);
        ClearParInstanceMarks(dev);

        const DeviceRecord back = ReadBack(gSaveAsFolder, u"Wash", kOrvalisFileType);
        ASSERT_EQ(back.ParCount, c.params);
        // Collects the names without a cell in slot order, joined as the single message joins
        // them.
        std::u16string unplaced;
        for (int i = 0; i < c.params; ++i) {
            const DeviceParam& p = back.Params[i];
            SCOPED_TRACE(i);
            if (i >= c.placed) {
                EXPECT_EQ(p.Wheels.Count, 0);
                unplaced += (unplaced.empty() ? u"" : u", ") + p.Name.Str();
                continue;
            }
            ASSERT_EQ(p.Wheels.Count, 1);
            const WheelAssignSlot& a = p.Wheels.Slots[0];
            EXPECT_EQ(a.Bank, bank);
            // Cells fill wheel by wheel, then layer by layer: index 7 lies on layer 1, wheel 3.
            EXPECT_EQ(a.Layer, i / 5);
            EXPECT_EQ(a.Wheel, i % 5 + 1);
        }
        if (unplaced.empty()) {
            EXPECT_TRUE(Messages().empty());
        } else {
            EXPECT_EQ(Messages(),
                      std::vector<std::u16string>{u"Can't assign parameter to wheel \r\nWash: " + unplaced});
            EXPECT_EQ(prompter.Shown()[0].title, QStringLiteral("Error"));
        }
    }
}

// Talvek's grid shows 48 offsets: a device that uses one beyond them is not
// converted, and nothing is written.
TEST_F(SaveConversion, TowardTalvekAnOffsetBeyond48IsRefusedBeforeAnythingIsWritten) {
    struct Case {
        const char* what;
        int coarse;  // 1-based
        int fine;    // 1-based, 0 for 8 bit
        int control; // 1-based, 0 for none
        int refused; // the offset named, 0 when written
    };
    // The third case has two offsets beyond 48, and the message names just the control channel's
    // 55. The last one uses 48 itself as its fine part, the highest offset still accepted.
    const Case cases[] = {
        {"a parameter on 60", 60, 0, 0, 60},
        {"the fine part on 49", 48, 49, 0, 49},
        {"the control channel on 55, a parameter on 70", 70, 0, 55, 55},
        {"everything within 48", 47, 48, 46, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseFamily(false);
        dev = NewDevice(u"Spot");
        Place(kDimmer, 1);
        const int slot = Place(kPan, c.coarse);
        if (c.fine) {
            // The flag and the offset go together: 32 marks the parameter as having a fine part.
            // Offsets are stored from zero, so 49 is stored as 48.
            Par(slot).Flags |= 32;
            Off(slot).Fine = static_cast<std::uint8_t>(c.fine - 1);
        }
        if (c.control) {
            Dev().UseControl = 1;
            Dev().Control.Offset = static_cast<std::uint8_t>(c.control - 1);
        }
        const std::string before = RecordImage(Dev());
        prompter.Clear();
        // The folder is made anew for each case, so a file from another case cannot be taken for
        // this one's result.
        fs::remove_all(fs::path(rt::ToUtf8(gSaveAsFolder)));
        fs::create_directories(fs::path(rt::ToUtf8(gSaveAsFolder)));

        WriteTarget t = SingleDeviceTarget(u"Spot", false, true, 0);
        const std::int32_t r = WriteDeviceAlong(dev, t, true);
        EXPECT_EQ(RecordImage(Dev()), before);
        if (!c.refused) {
            EXPECT_EQ(r, 0);
            EXPECT_TRUE(Messages().empty());
            EXPECT_EQ(ReadBack(gSaveAsFolder, u"Spot", kTalvekFileType).ParCount, 2);
            continue;
        }
        // A refusal returns the same code as a failed conversion; the message shown and the empty
        // report list tell the two apart.
        EXPECT_EQ(r, kConversionFailed);
        EXPECT_EQ(Messages(), std::vector<std::u16string>{u"Can't save the device as Talvek: offset " +
                                                          rt::CStr(c.refused) + u" is beyond its 48 offsets."});
        EXPECT_TRUE(Reports().empty()) << "a refusal, not a failure";
        EXPECT_TRUE(fs::is_empty(fs::path(rt::ToUtf8(gSaveAsFolder)))) << "nothing written";
    }
}

} // namespace
} // namespace model::testing
