// A Save In toward another folder or family leaves the library device's
// picture as its file refers to it: a new choice and a removal reach the
// file written, in its own device folder, and wait in memory for the
// library's own save.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "SaveFixture.h"
#include "model/DeviceList.h"
#include "model/DevicePictures.h"
#include "model/DevicePreparation.h"
#include "model/InstanceMarks.h"

namespace model::testing {
namespace {

using Files = std::map<std::string, std::string>;

class SaveInPicture : public SaveRoadTest {
protected:
    // A library device of the work family with a picture of its own, written
    // through Stelvar and opened as a click opens it. Talvek keeps its device
    // folders in the library folder itself.
    void MakeLibraryDevice(bool talvek) {
        UseFamily(talvek);
        if (talvek) gDirPath = gWorkDirPath;
        family = talvek ? kTalvekFileType : kOrvalisFileType;
        Place(kDimmer, 1);
        WriteImage(Folder() / "Device.bmp", "BMP", 5);
        gWriteDevices[0] = Dev();
        const std::u16string target = gDirPath + u"/Spot";
        ASSERT_EQ(WriteDevice(static_cast<std::int32_t>(target.size()), target, U(Folder()), family, gWriteDevices), 0);
        Open();
    }
    void Open() {
        InitDeviceForLoadData();
        StoreLoadedDevice(dev);
        ASSERT_EQ(LoadSingleDevice(gDirPath, gWorkDirPath, u"Spot", family, gDevices, dev), 0);
        gWheelCells[dev] = WheelGrid{};
        PrepareDeviceAfterLoadData(dev);
        ClearParInstanceMarks(dev);
    }
    std::int32_t Write(WriteTarget t, bool convert) {
        CheckParRepeats(dev);
        const std::int32_t r = WriteDeviceAlong(dev, t, convert);
        ClearParInstanceMarks(dev);
        return r;
    }
    // A file by its width (the one thing the fixture's pictures differ in)
    // and a digest of all its bytes.
    static std::string Label(const std::string& bytes) {
        const std::string wide = bytes.size() > 18 && bytes.compare(0, 2, "BM") == 0
                                     ? std::to_string(static_cast<unsigned char>(bytes[18]))
                                     : "?";
        return wide + " wide #" + std::to_string(std::hash<std::string>{}(bytes));
    }
    static Files Read(const fs::path& folder) {
        Files files;
        if (!fs::exists(folder)) return files;
        for (const auto& e : fs::directory_iterator(folder))
            files[e.path().filename().string()] = Label(ReadFile(e.path()));
        return files;
    }
    // The picture the library device shows, as the details page finds it.
    std::string LibraryPicture() {
        const std::u16string path = GetDevPicPath(GetDeviceFolder(u"Spot"));
        return path.empty() ? std::string() : Label(ReadFile(fs::path(rt::ToUtf8(path))));
    }

    std::uint8_t family = kOrvalisFileType;
};

struct Case {
    const char* what;
    bool talvekWork;
    std::int32_t targetType;
    bool tree;
    bool removed;        // the picture taken away, else another one chosen
    bool intoWorkFolder; // whose device folders are the library's own
};

class SaveInPictureCases : public SaveInPicture, public ::testing::WithParamInterface<Case> {};

TEST_P(SaveInPictureCases, LibraryKeepsItsPictureUntilItsOwnSave) {
    const Case& c = GetParam();
    MakeLibraryDevice(c.talvekWork);
    const fs::path elsewhere = fs::path(rt::ToUtf8(gSaveAsFolder));
    // What an earlier Save In left in the target's device folder.
    WriteImage(elsewhere / "Spot" / "Device.bmp", "BMP", 9);
    WriteImage(pick / "new.bmp", "BMP", 17);
    const std::string chosen = Label(ReadFile(pick / "new.bmp"));
    // A device folder that holds the choice: the new picture or none.
    const Files choice = c.removed ? Files{} : Files{{"Device.bmp", chosen}};
    const Files library = Read(Folder());
    const std::string before = LibraryPicture();
    ASSERT_FALSE(before.empty());

    if (c.removed) {
        Dev().PicturePath = u"";
        form.delDevPic = true;
    } else {
        Dev().PicturePath = U(pick / "new.bmp");
    }
    if (c.intoWorkFolder) gSaveAsFolder = gWorkDirPath;
    const std::u16string name = WriteName(Dev());
    WriteTarget t =
        c.tree ? TreeExportTarget(name, true, c.targetType) : SingleDeviceTarget(name, false, true, c.targetType);
    ASSERT_EQ(Write(t, t.fileType != family), 0);

    EXPECT_EQ(Read(Folder()), library) << "the library's device folder, byte for byte";
    EXPECT_EQ(Dev().PicturePath.Str(), c.removed ? u"" : U(pick / "new.bmp")) << "the choice waits in memory";
    EXPECT_EQ(form.delDevPic, c.removed) << "so does the removal";
    if (!c.intoWorkFolder) {
        EXPECT_EQ(Read(elsewhere / "Spot"), choice) << "the file written has its picture in its own device folder";
        ReadBack(gSaveAsFolder, u"Spot", t.fileType);
    }
    EXPECT_EQ(LibraryPicture(), before) << "the library device still shows its own picture";

    // Then the device is saved to the library, still holding the choice.
    ASSERT_EQ(Write(SingleDeviceTarget(name, false, false, 0), false), 0);
    EXPECT_EQ(LibraryPicture(), c.removed ? std::string() : chosen) << "the library's own save places it";
    EXPECT_TRUE(Dev().PicturePath.IsEmpty());
    EXPECT_FALSE(form.delDevPic);

    // Opened again in a later session and saved elsewhere once more: the
    // file written gets the library's picture as it is now.
    Open();
    if (!c.intoWorkFolder) {
        WriteImage(elsewhere / "Spot" / "Device.bmp", "BMP", 9);
        WriteTarget again =
            c.tree ? TreeExportTarget(name, true, c.targetType) : SingleDeviceTarget(name, false, true, c.targetType);
        ASSERT_EQ(Write(again, again.fileType != family), 0);
        EXPECT_EQ(Read(elsewhere / "Spot"), choice);
    }
    EXPECT_EQ(Read(Folder()), choice);
    EXPECT_TRUE(Reports().empty());
}

const Case kCases[] = {
    {"OrvalisNewPicture", false, 1, false, false, false},
    {"OrvalisPictureRemoved", false, 1, false, true, false},
    {"OrvalisWholeTreeNewPicture", false, 1, true, false, false},
    {"OrvalisAsTalvekNewPicture", false, 0, false, false, false},
    {"OrvalisAsTalvekPictureRemoved", false, 0, false, true, false},
    {"TalvekPictureRemoved", true, 0, false, true, false},
    {"TalvekAsOrvalisNewPicture", true, 1, false, false, false},
    {"TalvekAsOrvalisPictureRemoved", true, 1, false, true, false},
    {"OrvalisIntoWorkFolderNewPicture", false, 1, false, false, true},
};

INSTANTIATE_TEST_SUITE_P(SaveIn, SaveInPictureCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

} // namespace
} // namespace model::testing
