// A Save In toward another folder leaves the library device's step icons as
// its file refers to them: the file written gets copies under its own numbers
// in its own device folder, and toward Talvek no icon moves at all. Only the
// library's own save renames them.
#include <gtest/gtest.h>

#include <map>

#include "SaveFixture.h"
#include "model/DeviceList.h"
#include "model/DevicePreparation.h"
#include "model/InstanceMarks.h"

namespace model::testing {
namespace {

class SaveInIcons : public SaveRoadTest {
protected:
    void SetUp() override {
        SaveRoadTest::SetUp();
        UseFamily(false);
        elsewhere = fs::path(rt::ToUtf8(gSaveAsFolder));
        WriteLibraryDevice();
    }
    void TearDown() override {
        gLoadMode = SM_NORMAL;
        SaveRoadTest::TearDown();
    }

    // A library device whose stored instances are not the editor's own
    // numbering: two Gobos with their numbers traded and a lone Dimmer
    // numbered 2, each with an icon of its own on step 1. Written through
    // Stelvar, then opened as a click opens it.
    void WriteLibraryDevice() {
        Place(kGobo, 1);
        Place(kGobo, 2);
        Place(kDimmer, 3);
        const std::uint8_t stored[] = {1, 0, 2};
        for (int slot = 0; slot < 3; ++slot) {
            Par(slot).Instance = stored[slot];
            const fs::path file = Folder() / IconName(IconNumber(Par(slot).Type, stored[slot]), 1, "bmp");
            WriteImage(file, "BMP", 3 + 2 * slot);
            Par(slot).Steps.Items[0].IconFile = rt::FromUtf8(file.filename().string());
        }
        gWriteDevices[0] = Dev();
        const std::u16string target = gDirPath + u"/Spot";
        ASSERT_EQ(
            WriteDevice(static_cast<std::int32_t>(target.size()), target, U(Folder()), kOrvalisFileType, gWriteDevices),
            0);
        Open(gDirPath);
    }
    // Loads the device Spot of folder into the device's slot and prepares it
    // as the editor does after a load.
    void Open(const std::u16string& folder) {
        InitDeviceForLoadData();
        StoreLoadedDevice(dev);
        ASSERT_EQ(LoadSingleDevice(folder, gWorkDirPath, u"Spot", kOrvalisFileType, gDevices, dev), 0);
        gWheelCells[dev] = WheelGrid{};
        PrepareDeviceAfterLoadData(dev);
        ClearParInstanceMarks(dev);
    }
    // The written device as a show start opens it, from its own folder.
    std::vector<std::string> ShownFromElsewhere() {
        gLoadMode = SM_SHOW_DEVICE;
        gShowDevicePath = gSaveAsFolder;
        Open(gSaveAsFolder);
        std::vector<std::string> shown = Shown(elsewhere / "Spot");
        gLoadMode = SM_NORMAL;
        gShowDevicePath = TempPath(u"show");
        Open(gDirPath);
        return shown;
    }
    // A bitmap of the fixture by its width, the one thing its icons differ in.
    static std::string Label(const std::string& bytes) {
        if (bytes.size() < 22 || bytes.compare(0, 2, "BM") != 0) return "not a bitmap";
        return std::to_string(static_cast<unsigned char>(bytes[18])) + " wide";
    }
    // What step 1 of each parameter shows: its icon, by its width.
    std::vector<std::string> Shown(const fs::path& folder) {
        std::vector<std::string> shown;
        for (int slot = 0; slot < Dev().ParCount; ++slot) {
            const std::u16string_view file = Par(slot).Steps.Items[0].IconFile.View();
            shown.push_back(file.empty() ? std::string() : Label(ReadFile(folder / rt::ToUtf8(file))));
        }
        return shown;
    }
    static std::map<std::string, std::string> Files(const fs::path& folder) {
        std::map<std::string, std::string> files;
        if (!fs::exists(folder)) return files;
        for (const auto& e : fs::directory_iterator(folder))
            files[e.path().filename().string()] = Label(ReadFile(e.path()));
        return files;
    }
    std::vector<std::u16string> IconNames() {
        std::vector<std::u16string> names;
        for (int slot = 0; slot < Dev().ParCount; ++slot) names.push_back(Par(slot).Steps.Items[0].IconFile.Str());
        return names;
    }
    // A write as the save roads make it: repeated parameters numbered first.
    std::int32_t Write(WriteTarget t, bool convert) {
        CheckParRepeats(dev);
        const std::int32_t r = WriteDeviceAlong(dev, t, convert);
        ClearParInstanceMarks(dev);
        return r;
    }

    fs::path elsewhere;
};

TEST_F(SaveInIcons, LibraryDeviceKeepsItsIconsAndTheFileWrittenGetsCopies) {
    struct Case {
        const char* what;
        bool tree;
        std::int32_t targetType;
        bool convert;
        bool intoWorkFolder; // whose device folder is the library's own
    };
    const Case cases[] = {
        {"Save In, own family", false, 1, false, false},
        {"whole-tree Save In, own family", true, 1, false, false},
        {"Save In as Talvek", false, 0, true, false},
        {"Save In into the work folder", false, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gSaveAsFolder = c.intoWorkFolder ? gWorkDirPath : U(elsewhere);
        const auto libraryFiles = Files(Folder());
        const auto shownBefore = Shown(Folder());
        const auto namesBefore = IconNames();
        ASSERT_EQ(libraryFiles.size(), 3u);

        const std::u16string name = WriteName(Dev());
        WriteTarget t =
            c.tree ? TreeExportTarget(name, true, c.targetType) : SingleDeviceTarget(name, false, true, c.targetType);
        ASSERT_EQ(Write(t, c.convert), 0);

        EXPECT_EQ(Files(Folder()), libraryFiles) << "the library's device folder is untouched";
        EXPECT_EQ(IconNames(), namesBefore) << "memory keeps the names of the library's files";
        Open(gDirPath);
        EXPECT_EQ(Shown(Folder()), shownBefore) << "the library device, opened again, shows its own icons";
        if (c.convert) {
            EXPECT_FALSE(fs::exists(elsewhere / "Spot")) << "a Talvek file keeps no step icons";
        } else if (!c.intoWorkFolder) {
            EXPECT_EQ(Files(elsewhere / "Spot").size(), 3u);
            EXPECT_EQ(ShownFromElsewhere(), shownBefore) << "the file written finds the same icons under its numbers";
        }
        EXPECT_TRUE(Reports().empty());
        fs::remove_all(elsewhere);
        fs::create_directories(elsewhere);
    }
}

TEST_F(SaveInIcons, ChangedIconsReachTheLibraryOnlyWithItsOwnSave) {
    const auto libraryFiles = Files(Folder());
    const auto shownBefore = Shown(Folder());
    WriteImage(pick / "new.bmp", "BMP", 17);
    Par(0).Steps.Items[0].IconFile = U(pick / "new.bmp");
    Par(2).Steps.Items[0].IconFile = u""; // taken away

    WriteTarget in = SingleDeviceTarget(u"Spot", false, true, 1);
    ASSERT_EQ(Write(in, false), 0);
    EXPECT_EQ(Files(Folder()), libraryFiles);
    EXPECT_EQ(Par(0).Steps.Items[0].IconFile.Str(), U(pick / "new.bmp")) << "still to be placed in the library";
    EXPECT_EQ(Files(elsewhere / "Spot").size(), 2u) << "the taken icon is not copied";

    WriteTarget save = SingleDeviceTarget(u"Spot", false, false, 0);
    ASSERT_EQ(Write(save, false), 0);
    Open(gDirPath);
    EXPECT_EQ(Shown(Folder()), (std::vector<std::string>{"17 wide", shownBefore[1], ""}))
        << "the library's own save places and renumbers in place";
    EXPECT_TRUE(Reports().empty());
}

} // namespace
} // namespace model::testing
