// Replays the inputs kept in tests/fixtures/stelvar/regressions (crashes the
// fuzz targets found, and hand-made hard cases) through the entry points that
// read them: each must end with one of the library's results.
#include <algorithm>

#include <gtest/gtest.h>

#include "StelvarTestSupport.h"

namespace stelvar_test {
namespace {

// Plants each stored input in a fresh temporary folder, under the file name the library itself
// would use, and calls the entry points on it. Device and header inputs go in as a device of each
// family, table inputs as the library table. A test passes when every call returns a value in the
// expected range; which one is not checked.
const fs::path kRegressions = fs::path(QUORBEL_FIXTURES) / "stelvar" / "regressions";

std::vector<fs::path> FilesOf(const std::string& kind) {
    std::vector<fs::path> files;
    // Iterating a folder that does not exist would throw, so a missing kind gives an empty list;
    // EveryKindHasItsInputs turns that into a failure.
    if (fs::is_directory(kRegressions / kind)) {
        for (const auto& e : fs::directory_iterator(kRegressions / kind)) {
            if (e.is_regular_file()) files.push_back(e.path());
        }
    }
    // Directory order is unspecified; sorting replays the inputs in the same order on every run.
    std::sort(files.begin(), files.end());
    return files;
}

// Relies on the result codes lying between STELVAR_OK and STELVAR_E_INTERNAL; a code outside that
// range fails here.
void ExpectResult(std::int32_t r) {
    EXPECT_GE(r, STELVAR_OK);
    EXPECT_LE(r, STELVAR_E_INTERNAL);
}

// A device entry holding the input, loaded every way the editor loads.
void ReplayAsDevice(const fs::path& input) {
    SCOPED_TRACE(input.filename().string());
    std::string bytes = ReadBytes(input);
    for (Family family : {Family::Orvalis, Family::Talvek}) {
        TempDir dir;
        if (family == Family::Orvalis) {
            WriteBytes(dir.path() / "R.kfx", bytes);
        } else {
            // A Talvek device is a folder with Device.json in it, an Orvalis device a single file.
            fs::create_directories(dir.path() / "R.dev");
            WriteBytes(dir.path() / "R.dev" / "Device.json", bytes);
        }
        Devices into = ArrayOf(ReceiveTemplate(family));
        ExpectResult(LoadOne(into, 0, dir.str(), u"R", family));
        // Bounds 0 to 0 hold one record, here left as constructed instead of filled from the
        // receive template.
        Devices empty(0, 0);
        ExpectResult(LoadOne(empty, 0, dir.str(), u"R", family));
        std::vector<DeviceRecord> listed(1);
        listed[0].Name = u"R";
        Devices list = ArrayOf(listed);
        Arg path(dir.str() + "/R");
        ExpectResult(LoadDeviceList(path.get(), static_cast<std::int32_t>(family), list.RefSlot()));
        Arg folder(dir.str());
        Arg other(u"Other");
        // Asked as "Other", because the check skips the named device and would otherwise pass over
        // R.
        ExpectResult(CheckIdExist(folder.get(), 0, other.get()));
    }
}

TEST(Regressions, DeviceInputs) {
    for (const fs::path& f : FilesOf("device")) ReplayAsDevice(f);
}

TEST(Regressions, HeaderInputs) {
    for (const fs::path& f : FilesOf("header")) ReplayAsDevice(f);
}

TEST(Regressions, TableInputs) {
    for (const fs::path& input : FilesOf("table")) {
        SCOPED_TRACE(input.filename().string());
        TempDir dir;
        WriteBytes(dir.path() / "StelvarLibrary.json", ReadBytes(input));
        Arg folder(dir.str());
        Arg name(u"Spot");
        ExpectResult(CheckNameExist(folder.get(), name.get()));
        ExpectResult(CheckIdExist(folder.get(), 1, name.get()));
        // The calls share one folder, so each one meets whatever the calls before it left of the
        // table.
        ExpectResult(DeleteDeviceFromTable(folder.get(), name.get()));
        ExpectResult(Write(SmallDevice(u"Spot", 1, 1), dir.str(), Family::Orvalis));
        automation::SafeArray<std::int32_t> ids(0, 1);
        // This returns a count of IDs and not a result code, so ExpectResult does not apply.
        EXPECT_GE(SendDeviceToRt(0, folder.get(), ids.RefSlot()), 0);
    }
}

TEST(Regressions, EveryKindHasItsInputs) {
    for (const char* kind : {"device", "header", "table"}) EXPECT_FALSE(FilesOf(kind).empty()) << kind;
}

} // namespace
} // namespace stelvar_test
