// A device written and loaded again comes back field for field, through
// every load the editor makes: the single load, the show load and the header
// list load.
#include <gtest/gtest.h>

#include "StelvarTestSupport.h"

namespace stelvar_test {
namespace {

// Each test body runs once per Family passed to INSTANTIATE_TEST_SUITE_P below. GoogleTest builds
// a new fixture object for every run, so dir is a new folder each time and no entry carries over
// from one test to the next.
class RoundTrip : public ::testing::TestWithParam<Family> {
protected:
    Family family() const { return GetParam(); }
    // Entry name as it stands on disk: an Orvalis device is one file and a Talvek device is a
    // folder, so "Spot" becomes "Spot.kfx" or "Spot.dev".
    std::string EntryOf(const std::string& name) const {
        return family() == Family::Orvalis ? name + ".kfx" : name + ".dev";
    }
    TempDir dir;
};

TEST_P(RoundTrip, FullyPopulatedDeviceComesBackIntoTheReceiveTemplate) {
    DeviceRecord written = PopulatedDevice(family());
    ASSERT_EQ(Write(written, dir.str(), family()), STELVAR_OK);

    Devices loaded = ArrayOf(ReceiveTemplate(family()));
    // The name passed here must equal the one inside the populated record, because the entry is
    // looked up by it.
    ASSERT_EQ(LoadOne(loaded, 0, dir.str(), u"Projecteur \u00C9t\u00E9", family()), STELVAR_OK);

    ExpectSameDevice(written, loaded[0]);
    EXPECT_EQ(loaded[0].ParCount, 128);
    EXPECT_TRUE(loaded[0].Name == u"Projecteur \u00C9t\u00E9");
    // The picture to copy is the editor's own business; the load leaves it.
    EXPECT_TRUE(loaded[0].PicturePath == u"");
}

TEST_P(RoundTrip, LoadIntoEmptyRecordCreatesTheStepLists) {
    DeviceRecord written = PopulatedDevice(family());
    ASSERT_EQ(Write(written, dir.str(), family()), STELVAR_OK);

    // Bounds 0 to 2 give three default records. Filling the last one leaves two untouched
    // neighbours, which would show a write at a wrong offset.
    Devices loaded(0, 2);
    ASSERT_EQ(LoadOne(loaded, 2, dir.str(), u"Projecteur \u00C9t\u00E9", family()), STELVAR_OK);
    ExpectSameDevice(written, loaded[2]);
    EXPECT_EQ(loaded[2].Params[5].Steps.Items.Count(), 256u);
    // The neighbours stay as they were.
    EXPECT_EQ(Image(loaded[0]), Image(DeviceRecord{}));
    EXPECT_EQ(Image(loaded[1]), Image(DeviceRecord{}));

    // Copies of the filled record own their lists.
    DeviceRecord copy = loaded[2];
    // The array goes away while the copy is still in use. If the copy shared its step lists with
    // the array, the next line would read released data.
    loaded.Erase();
    EXPECT_TRUE(copy.Params[5].Steps.Items[255].Name == written.Params[5].Steps.Items[255].Name);
}

TEST_P(RoundTrip, ShowLoadFillsEveryRecordByItsName) {
    DeviceRecord a = PopulatedDevice(family());
    DeviceRecord b = SmallDevice(u"Wash", 7, 3);
    ASSERT_EQ(Write(a, dir.str(), family()), STELVAR_OK);
    ASSERT_EQ(Write(b, dir.str(), family()), STELVAR_OK);

    std::vector<DeviceRecord> preset{ReceiveTemplate(family()), ReceiveTemplate(family())};
    // The preset names end in a NUL character. The load has to find the entry in spite of it, and
    // the name checked afterwards is "Wash" without the NUL.
    preset[0].Name = std::u16string(u"Projecteur \u00C9t\u00E9") + u'\0';
    preset[0].Id = 0;
    preset[1].Name = std::u16string(u"Wash") + u'\0';
    preset[1].Id = 1;
    Devices devices = ArrayOf(std::move(preset));

    ProgressLog log;
    // The last part of this path matches neither device. Only its folder matters, and each record
    // is found by the name preset in it.
    Arg path(dir.str() + "/Projecteur");
    ASSERT_EQ(LoadDevice(path.get(), path.get(), static_cast<std::int32_t>(family()), devices.RefSlot()), STELVAR_OK);
    ExpectSameDevice(a, devices[0]);
    ExpectSameDevice(b, devices[1]);
    EXPECT_TRUE(devices[1].Name == u"Wash");
    // A call holds the record's index and its status. Both records load, so the status is 0 for
    // index 0 and for index 1.
    EXPECT_EQ(log.calls, (std::vector<ProgressLog::Call>{{0, 0}, {1, 0}}));
}

TEST_P(RoundTrip, HeaderListSetsIdAndFamilyOnly) {
    ASSERT_EQ(Write(SmallDevice(u"Alpha", 301, 10), dir.str(), family()), STELVAR_OK);
    ASSERT_EQ(Write(SmallDevice(u"beam", 302, 11), dir.str(), family()), STELVAR_OK);

    std::vector<DeviceRecord> listed(3);
    listed[0].Name = u"Alpha";
    listed[1].Name = u"missing";
    listed[2].Name = u"beam";
    // The preset Ids are the positions 0 to 2, far from the stored 301 and 302, so a replaced Id
    // can be told from one left alone.
    for (int i = 0; i < 3; ++i) {
        listed[i].Id = i;
        listed[i].Flags = model::kNotLoadedFlag;
    }
    Devices devices = ArrayOf(listed);

    ProgressLog log;
    Arg path(dir.str() + "/" + EntryOf("beam"));
    // One missing name decides the result of the whole call but does not stop it: the log shows
    // status 1 for index 1 and then status 0 for index 2.
    EXPECT_EQ(LoadDeviceList(path.get(), static_cast<std::int32_t>(family()), devices.RefSlot()), STELVAR_E_NOT_FOUND);
    EXPECT_EQ(log.calls, (std::vector<ProgressLog::Call>{{0, 0}, {1, 1}, {2, 0}}));

    EXPECT_EQ(devices[0].Id, 301);
    EXPECT_EQ(devices[0].FamilyId, 10);
    EXPECT_EQ(devices[2].Id, 302);
    EXPECT_EQ(devices[2].FamilyId, 11);
    // Still listed but not loaded; nothing else filled in.
    for (int i = 0; i < 3; ++i) {
        // The expected record is the listed one with just the two header fields taken from the
        // result, so a change to any other field makes the images differ. Taking the Id over would
        // also hide a change in the missing record, which is why its Id is checked separately
        // after the loop.
        DeviceRecord expected = listed[i];
        expected.Id = devices[i].Id;
        expected.FamilyId = devices[i].FamilyId;
        EXPECT_EQ(Image(devices[i]), Image(expected)) << i;
    }
    EXPECT_EQ(devices[1].Id, 1);
}

TEST_P(RoundTrip, EntryOnDiskHasTheFamilysShape) {
    ASSERT_EQ(Write(SmallDevice(u"Spot", 1, 1), dir.str(), family()), STELVAR_OK);
    fs::path entry = dir.path() / EntryOf("Spot");
    if (family() == Family::Orvalis) {
        EXPECT_TRUE(fs::is_regular_file(entry));
    } else {
        EXPECT_TRUE(fs::is_directory(entry));
        // The Talvek folder is only the container. The record itself is in Device.json, which the
        // failure tests read and damage by that path.
        EXPECT_TRUE(fs::is_regular_file(entry / "Device.json"));
    }
    // The library table lies beside the entries for both families, so listings of the folder
    // contain more than the devices.
    EXPECT_TRUE(fs::is_regular_file(dir.path() / "StelvarLibrary.json"));
}

TEST_P(RoundTrip, EntryWhoseExtensionDiffersInCaseIsReadAndWrittenInPlace) {
    ASSERT_EQ(Write(SmallDevice(u"Spot", 55, 4), dir.str(), family()), STELVAR_OK);
    std::string upper = family() == Family::Orvalis ? "Spot.KFX" : "Spot.DEV";
    // Where file names are case-sensitive, the usual entry name no longer exists after this, and a
    // lookup by exact name would fail.
    fs::rename(dir.path() / EntryOf("Spot"), dir.path() / upper);

    // The listing presets the whole entry as the name when the extension differs in case.
    std::vector<DeviceRecord> listed(1);
    // Widening each char to a UTF-16 unit is correct here because the name is plain ASCII.
    listed[0].Name = std::u16string(upper.begin(), upper.end());
    Devices devices = ArrayOf(listed);
    Arg path(dir.str() + "/" + upper);
    EXPECT_EQ(LoadDeviceList(path.get(), static_cast<std::int32_t>(family()), devices.RefSlot()), STELVAR_OK);
    EXPECT_EQ(devices[0].Id, 55);

    Devices one = ArrayOf(ReceiveTemplate(family()));
    EXPECT_EQ(LoadOne(one, 0, dir.str(), std::u16string(upper.begin(), upper.end()), family()), STELVAR_OK);
    EXPECT_EQ(one[0].Id, 55);
    // The import passes the base name of the chosen file.
    Devices imported = ArrayOf(ReceiveTemplate(family()));
    EXPECT_EQ(LoadOne(imported, 0, dir.str(), u"Spot", family()), STELVAR_OK);
    EXPECT_EQ(imported[0].Id, 55);

    // Saving either record back replaces that entry: one device, one entry
    // (beside the library's own table and journal).
    auto devicesThere = [&] {
        std::vector<std::string> names = Listing(dir.path());
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. It drops the library's own files and leaves the device entries.
        std::erase_if(names, [](const std::string& n) { return n.rfind("StelvarLibrary.", 0) == 0; });
        return names;
    };
    const std::vector<std::string> before = devicesThere();
    for (Devices* saved : {&one, &imported}) {
        (*saved)[0].Id += 1;
        ASSERT_EQ(Write(*saved, dir.str(), family()), STELVAR_OK);
        // A save that ignored the case of the extension would add "Spot.kfx" beside "Spot.KFX",
        // and the listing would grow by one name.
        EXPECT_EQ(devicesThere(), before);
        Devices again = ArrayOf(ReceiveTemplate(family()));
        ASSERT_EQ(LoadOne(again, 0, dir.str(), u"Spot", family()), STELVAR_OK);
        EXPECT_EQ(again[0].Id, (*saved)[0].Id);
    }
}

TEST_P(RoundTrip, RewriteReplacesTheDevice) {
    DeviceRecord d = SmallDevice(u"Spot", 10, 1);
    ASSERT_EQ(Write(d, dir.str(), family()), STELVAR_OK);
    d.Id = 11;
    // Only Count is lowered and the list keeps its items, so the second save differs from the
    // first in the header and in the number of steps.
    d.Params[2].Steps.Count = 2;
    ASSERT_EQ(Write(d, dir.str(), family()), STELVAR_OK);
    Devices loaded = ArrayOf(ReceiveTemplate(family()));
    ASSERT_EQ(LoadOne(loaded, 0, dir.str(), u"Spot", family()), STELVAR_OK);
    ExpectSameDevice(d, loaded[0]);
}

// The lambda supplies the test name suffix, so a failure reads ".../Talvek" or ".../Orvalis"
// instead of ".../0" or ".../1". GoogleTest requires these names to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Families, RoundTrip, ::testing::Values(Family::Talvek, Family::Orvalis), [](const auto& info) {
    return info.param == Family::Talvek ? std::string("Talvek") : std::string("Orvalis");
});

TEST(RoundTripFamilies, FileOfOneFamilyIsNotLoadedAsTheOther) {
    TempDir dir;
    ASSERT_EQ(Write(SmallDevice(u"Spot", 1, 1), dir.str(), Family::Orvalis), STELVAR_OK);
    // A Talvek entry of that name holding the Orvalis file.
    fs::create_directories(dir.path() / "Spot.dev");
    // The copy puts Orvalis content exactly where a Talvek load looks. The path is right in every
    // respect, so only the content can give the mismatch away.
    fs::copy_file(dir.path() / "Spot.kfx", dir.path() / "Spot.dev" / "Device.json");
    Devices loaded = ArrayOf(ReceiveTemplate(Family::Talvek));
    std::string before = Image(loaded[0]);
    EXPECT_EQ(LoadOne(loaded, 0, dir.str(), u"Spot", Family::Talvek), STELVAR_E_FOREIGN);
    DeviceRecord expected = ReceiveTemplate(Family::Talvek);
    // The refused load still leaves the requested name in the record. Everything else must equal a
    // new template.
    expected.Name = u"Spot";
    EXPECT_EQ(Image(loaded[0]), Image(expected));
}

} // namespace
} // namespace stelvar_test
