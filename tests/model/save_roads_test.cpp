// The roads of a device to the disk: the road table, the refusal of a name
// that would leave its folder, and the write through Stelvar, read back.
#include <gtest/gtest.h>

#include "ErrorOf.h"
#include "SaveFixture.h"
#include "model/InstanceMarks.h"

namespace model::testing {
namespace {

using SaveRoads = SaveRoadTest;

// The mode and the family are globals, set for each row before the call, and the target depends on
// them as well as on the arguments.
TEST_F(SaveRoads, TableGivesTargetFolderAndFileTypeForEveryModeAndRoad) {
    struct Case {
        const char* what;
        std::int32_t mode;
        bool talvek;
        bool toLibrary;
        bool saveAs;
        // Counts only together with saveAs: the first row passes 1 under Talvek and still gets
        // file type 0, while the Save In rows get the type given here.
        std::int32_t targetType;
        const char16_t* base;
        // True where the device folder is the target itself, as in the two plain saves to the show
        // folder; otherwise it is the device's folder below gWorkDirPath.
        bool deviceFolderIsTarget;
        std::uint8_t fileType;
        bool toShow;
    };
    const Case cases[] = {
        {"Save, normal start, Talvek", SM_NORMAL, true, false, false, 1, u"library", false, 0, false},
        {"Save, normal start, Orvalis", SM_NORMAL, false, false, false, 0, u"library", false, 1, false},
        {"Save, show start", SM_SHOW_DEVICE, false, false, false, 0, u"show", true, 1, true},
        {"Save, new-device start", SM_NEW_DEVICE, false, false, false, 0, u"show", true, 1, true},
        {"Save to library, show start", SM_SHOW_DEVICE, false, true, false, 0, u"library", false, 1, false},
        {"Save to library, normal start", SM_NORMAL, false, true, false, 0, u"library", false, 1, false},
        {"Save In, own family", SM_NORMAL, false, false, true, 1, u"elsewhere", false, 1, false},
        {"Save In, other family", SM_NORMAL, false, false, true, 0, u"elsewhere", false, 0, false},
        {"Save In wins over the show folder", SM_SHOW_DEVICE, false, false, true, 0, u"elsewhere", false, 0, false},
        {"Save In from Talvek to Orvalis", SM_NORMAL, true, false, true, 1, u"elsewhere", false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gLoadMode = c.mode;
        UseFamily(c.talvek);
        const WriteTarget t = SingleDeviceTarget(u"Spot", c.toLibrary, c.saveAs, c.targetType);
        EXPECT_EQ(t.targetPath, TempPath(c.base) + u"/Spot");
        EXPECT_EQ(t.folderPath, c.deviceFolderIsTarget ? t.targetPath : gWorkDirPath + u"/Spot");
        EXPECT_EQ(t.fileType, c.fileType);
        EXPECT_EQ(t.toShow, c.toShow);
    }
}

// A plain save from a show start goes to the show folder, a tree export does not: all three modes
// give the same library path, or the Save In path when the second argument is true.
TEST_F(SaveRoads, TreeExportNeverUsesTheShowFolder) {
    for (const std::int32_t mode : {SM_NORMAL, SM_SHOW_DEVICE, SM_NEW_DEVICE}) {
        gLoadMode = mode;
        EXPECT_EQ(TreeExportTarget(u"Spot", false, 0).targetPath, TempPath(u"library") + u"/Spot");
        EXPECT_EQ(TreeExportTarget(u"Spot", true, 0).targetPath, TempPath(u"elsewhere") + u"/Spot");
        EXPECT_EQ(TreeExportTarget(u"Spot", true, 0).fileType, kTalvekFileType);
    }
}

// The names cover the parent and the current folder, both kinds of slash and the empty name. The
// lambdas drop the result, since only the raised error is compared.
TEST_F(SaveRoads, NameThatIsNoPathComponentIsRefusedBeforeAnyPathIsFormed) {
    for (const char16_t* name : {u"..", u"a/b", u"..\\up", u"", u"."}) {
        EXPECT_EQ(ErrorOf([&] { SingleDeviceTarget(name, false, false, 0); }), rt::ErrBadFileName) << rt::ToUtf8(name);
        EXPECT_EQ(ErrorOf([&] { TreeExportTarget(name, true, 1); }), rt::ErrBadFileName) << rt::ToUtf8(name);
    }
}

TEST_F(SaveRoads, WriteNameStopsAtTheFirstNul) {
    // The explicit length of 6 keeps the NUL and the x in the string. Built from the literal alone
    // it would already end after Spot, and the test would prove nothing.
    Dev().Name = std::u16string(u"Spot\0x", 6);
    EXPECT_EQ(WriteName(Dev()), u"Spot");
}

TEST_F(SaveRoads, OnlyLoadedNamedRecordsAreDevicesToWrite) {
    DeviceRecord d;
    d.Name = u"Spot";
    EXPECT_TRUE(IsLoadedDevice(d));
    d.Flags = kNotLoadedFlag | 1;
    EXPECT_FALSE(IsLoadedDevice(d)) << "listed, never loaded";
    // With the flag cleared, only the blank name is left to refuse the record.
    d.Flags = 0;
    d.Name = u"   ";
    EXPECT_FALSE(IsLoadedDevice(d)) << "the placeholder of an empty library";
}

TEST_F(SaveRoads, WriteAlongTheRoadPutsTheDeviceWhereTheTableSays) {
    UseFamily(false);
    Place(kDimmer, 1);
    Place(kPan, 2);
    Dev().Id = 4711;
    gLoadMode = SM_NORMAL;
    WriteTarget t = SingleDeviceTarget(u"Spot", false, false, 0);
    ASSERT_EQ(WriteDeviceAlong(dev, t, false), 0);
    const DeviceRecord back = ReadBack(gDirPath, u"Spot", kOrvalisFileType);
    EXPECT_EQ(back.Id, 4711);
    EXPECT_EQ(back.ParCount, 2);
    EXPECT_TRUE(fs::is_directory(work / "Spot")) << "the device folder is made for Orvalis";
}

TEST_F(SaveRoads, WriteIntoAMissingFolderFailsWithTheLibrarysResult) {
    UseFamily(true);
    Place(kDimmer, 1);
    // This folder is not created, so the write has to fail. The result must also differ from
    // kConversionFailed, which tells a failed write from a failed conversion, and the missing
    // folder must not appear as a side effect.
    gSaveAsFolder = TempPath(u"nowhere");
    WriteTarget t = SingleDeviceTarget(u"Spot", false, true, 0);
    const std::int32_t r = WriteDeviceAlong(dev, t, false);
    EXPECT_NE(r, 0);
    EXPECT_NE(r, kConversionFailed);
    EXPECT_FALSE(fs::exists(fs::path(rt::ToUtf8(TempPath(u"nowhere")))));
}

} // namespace
} // namespace model::testing
