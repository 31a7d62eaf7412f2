// The library table and the checks made against it: names compared without
// regard to case, IDs of other devices, deletion, devices that reached the
// folder without Stelvar, names that are not one path component, the send
// record, and the type-number mapping.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "StelvarTestSupport.h"

namespace stelvar_test {
namespace {

// Exercises the name and ID checks, deletion, writing and sending against a folder on disk. Each
// Library test gets its own fixture and so its own empty temporary folder. Devices enter it
// through Write or as files placed by hand; the entry points are then asked about them, and the
// table bytes or the folder listing show what was or was not touched. For the checks STELVAR_OK
// means free and STELVAR_IN_USE means taken, so a change of state shows as a change between the
// two. The type-number and argument tests at the end stand apart from the fixture.
class Library : public ::testing::Test {
protected:
    // Takes no family, since one folder's names are shared by both kinds of device.
    std::int32_t NameUsed(std::u16string_view name) {
        Arg f(dir.str());
        Arg n(name);
        return CheckNameExist(f.get(), n.get());
    }
    // The name is the device asking, and its own entry is left out of the search. Tests pass a
    // name no device has, such as "Other", to ask about every device in the folder.
    std::int32_t IdUsed(std::int32_t id, std::u16string_view name) {
        Arg f(dir.str());
        Arg n(name);
        return CheckIdExist(f.get(), id, n.get());
    }
    std::int32_t Delete(std::u16string_view name) {
        Arg f(dir.str());
        Arg n(name);
        return DeleteDeviceFromTable(f.get(), n.get());
    }
    // Reads the table file alone. An entry that is still only in the journal does not show up
    // here, so a test that searches these bytes must first know that the entry has reached the
    // table.
    std::string Table() const { return ReadBytes(dir.path() / "StelvarLibrary.json"); }
    TempDir dir;
};

TEST_F(Library, NamesCompareWithoutLetterCase) {
    ASSERT_EQ(Write(SmallDevice(u"Spot", 10, 1), dir.str(), Family::Orvalis), STELVAR_OK);
    ASSERT_EQ(Write(SmallDevice(u"\u00C9clair", 11, 1), dir.str(), Family::Orvalis), STELVAR_OK);
    EXPECT_EQ(NameUsed(u"Spot"), STELVAR_IN_USE);
    EXPECT_EQ(NameUsed(u"SPOT"), STELVAR_IN_USE);
    EXPECT_EQ(NameUsed(u"sPoT"), STELVAR_IN_USE);
    // The stored name begins with a capital E acute and the question with the small one, so case
    // folding has to reach beyond ASCII.
    EXPECT_EQ(NameUsed(u"\u00E9CLAIR"), STELVAR_IN_USE);
    // Whole names are compared: a shorter or a longer name is free, and so is one that differs
    // only by the accent.
    EXPECT_EQ(NameUsed(u"Spo"), STELVAR_OK);
    EXPECT_EQ(NameUsed(u"Spot2"), STELVAR_OK);
    EXPECT_EQ(NameUsed(u"Eclair"), STELVAR_OK);
}

// Saving a device again under its own ID must pass, in whatever letter case its name is given; the
// same ID asked for by another name is taken.
TEST_F(Library, IdCheckIgnoresTheNamedDevice) {
    ASSERT_EQ(Write(SmallDevice(u"Spot", 10, 1), dir.str(), Family::Orvalis), STELVAR_OK);
    EXPECT_EQ(IdUsed(10, u"Spot"), STELVAR_OK);
    EXPECT_EQ(IdUsed(10, u"SPOT"), STELVAR_OK);
    EXPECT_EQ(IdUsed(10, u"Wash"), STELVAR_IN_USE);
    EXPECT_EQ(IdUsed(11, u"Wash"), STELVAR_OK);
}

TEST_F(Library, BothFamiliesOfAFolderCount) {
    ASSERT_EQ(Write(SmallDevice(u"Spot", 10, 1), dir.str(), Family::Orvalis), STELVAR_OK);
    ASSERT_EQ(Write(SmallDevice(u"Bar", 12, 0), dir.str(), Family::Talvek), STELVAR_OK);
    EXPECT_EQ(NameUsed(u"bar"), STELVAR_IN_USE);
    // Spot is an Orvalis device and ID 12 belongs to the Talvek one, so an ID is taken across
    // families as well.
    EXPECT_EQ(IdUsed(12, u"Spot"), STELVAR_IN_USE);
}

TEST_F(Library, DeleteRemovesTheEntryFromTheTable) {
    ASSERT_EQ(Write(SmallDevice(u"Spot", 10, 1), dir.str(), Family::Orvalis), STELVAR_OK);
    ASSERT_EQ(Write(SmallDevice(u"Wash", 11, 1), dir.str(), Family::Orvalis), STELVAR_OK);
    // Without this the search after the delete could succeed simply because the entry had never
    // been in the table file.
    ASSERT_NE(Table().find("Spot.kfx"), std::string::npos);
    // Deletion matches the name without letter case too: "spot" removes the entry Spot.kfx and
    // leaves its neighbour.
    EXPECT_EQ(Delete(u"spot"), STELVAR_OK);
    EXPECT_EQ(Table().find("Spot.kfx"), std::string::npos);
    EXPECT_NE(Table().find("Wash.kfx"), std::string::npos);
    // The editor then removes the file; the ID is free again.
    fs::remove(dir.path() / "Spot.kfx");
    // Asked only after the file is gone. The delete takes out the entry but not the device file,
    // and a check made while the file is still there would find the device again.
    EXPECT_EQ(IdUsed(10, u"Other"), STELVAR_OK);
    EXPECT_EQ(NameUsed(u"Spot"), STELVAR_OK);
}

TEST_F(Library, DeleteOfAnUnknownNameChangesNothing) {
    // No table yet: none is created.
    EXPECT_EQ(Delete(u"Ghost"), STELVAR_OK);
    // An empty listing rules out a journal or a leftover temporary file as well as a table.
    EXPECT_TRUE(Listing(dir.path()).empty());

    ASSERT_EQ(Write(SmallDevice(u"Spot", 10, 1), dir.str(), Family::Orvalis), STELVAR_OK);
    auto before = fs::last_write_time(dir.path() / "StelvarLibrary.json");
    std::string bytes = Table();
    EXPECT_EQ(Delete(u"Ghost"), STELVAR_OK);
    EXPECT_EQ(Table(), bytes);
    // Equal bytes would also result from rewriting the table with the same content; the unchanged
    // time shows that no rewrite took place.
    EXPECT_EQ(fs::last_write_time(dir.path() / "StelvarLibrary.json"), before);
}

TEST_F(Library, DevicesThatReachedTheFolderOtherwiseAreKnown) {
    // The devices are made in a second library, so that their files exist without this folder's
    // table or journal having heard of them.
    TempDir other;
    ASSERT_EQ(Write(SmallDevice(u"Spot", 10, 1), other.str(), Family::Orvalis), STELVAR_OK);
    ASSERT_EQ(Write(SmallDevice(u"Wash", 20, 1), other.str(), Family::Orvalis), STELVAR_OK);
    // Copied in by hand, without a table.
    fs::copy_file(other.path() / "Spot.kfx", dir.path() / "Spot.kfx");
    EXPECT_EQ(IdUsed(10, u"Other"), STELVAR_IN_USE);
    EXPECT_EQ(NameUsed(u"spot"), STELVAR_IN_USE);
    // Replaced behind the table's back by another device's file.
    fs::copy_file(other.path() / "Wash.kfx", dir.path() / "Spot.kfx", fs::copy_options::overwrite_existing);
    // The entry is still called Spot.kfx but now holds the device with ID 20. The check must
    // follow the file's present content: 10 becomes free and 20 is taken, though nothing was
    // written through the library.
    EXPECT_EQ(IdUsed(10, u"Other"), STELVAR_OK);
    EXPECT_EQ(IdUsed(20, u"Other"), STELVAR_IN_USE);
    // Removed.
    fs::remove(dir.path() / "Spot.kfx");
    EXPECT_EQ(IdUsed(20, u"Other"), STELVAR_OK);
}

TEST_F(Library, DeviceFileThatCannotBeReadStillHoldsItsName) {
    WriteBytes(dir.path() / "Broken.kfx", "{ not a device");
    EXPECT_EQ(NameUsed(u"broken"), STELVAR_IN_USE);
    // A file that cannot be parsed has no ID. It must not count as holding 0, or it would block
    // that number for other devices.
    EXPECT_EQ(IdUsed(0, u"Other"), STELVAR_OK);
}

TEST_F(Library, DamagedOrNewerTableStopsChecksAndWrites) {
    ASSERT_EQ(Write(SmallDevice(u"Spot", 10, 1), dir.str(), Family::Orvalis), STELVAR_OK);
    std::string good = Table();
    // In order: an empty file, text that is not JSON, JSON whose root is not an object, a higher
    // version, an entry that points out of the folder, and a real table cut in half.
    const std::string tables[] = {
        "",
        "garbage",
        "[]",
        "{\"format\": \"Stelvar library\", \"version\": 2, \"devices\": []}",
        "{\"format\": \"Stelvar library\", \"version\": 1, \"devices\": [{\"entry\": \"../x.kfx\"}]}",
        good.substr(0, good.size() / 2)};
    for (const std::string& t : tables) {
        SCOPED_TRACE(t.substr(0, 40));
        WriteBytes(dir.path() / "StelvarLibrary.json", t);
        std::string deviceBefore = ReadBytes(dir.path() / "Spot.kfx");
        EXPECT_EQ(NameUsed(u"Spot"), STELVAR_E_TABLE);
        EXPECT_EQ(IdUsed(10, u"Other"), STELVAR_E_TABLE);
        EXPECT_EQ(Delete(u"Spot"), STELVAR_E_TABLE);
        // The ID differs from the stored 10, so a write that got through in spite of the table
        // would change the bytes compared below.
        DeviceRecord changed = SmallDevice(u"Spot", 99, 1);
        EXPECT_EQ(Write(changed, dir.str(), Family::Orvalis), STELVAR_E_TABLE);
        EXPECT_EQ(Write(SmallDevice(u"New", 98, 1), dir.str(), Family::Orvalis), STELVAR_E_TABLE);
        EXPECT_EQ(ReadBytes(dir.path() / "Spot.kfx"), deviceBefore);
        EXPECT_FALSE(fs::exists(dir.path() / "New.kfx"));
        // The bad table itself must survive every call, including the writes, so that whatever can
        // still be recovered from it is not lost.
        EXPECT_EQ(ReadBytes(dir.path() / "StelvarLibrary.json"), t);
    }
    // Without the table, it is built again from the device files.
    fs::remove(dir.path() / "StelvarLibrary.json");
    EXPECT_EQ(IdUsed(10, u"Other"), STELVAR_IN_USE);
}

// A folder that is not there holds no device: a new device can still be
// named (an unset work folder is the empty text); the write then fails.
TEST_F(Library, MissingFolderHoldsNoDevice) {
    for (const std::string& folder : {dir.str() + "/absent", std::string()}) {
        SCOPED_TRACE(folder);
        Arg f(folder);
        Arg n(u"Spot");
        EXPECT_EQ(CheckNameExist(f.get(), n.get()), STELVAR_OK);
        EXPECT_EQ(CheckIdExist(f.get(), 1, n.get()), STELVAR_OK);
        // Deletion differs from the checks here: a missing folder is an error for it, not an empty
        // library.
        EXPECT_EQ(DeleteDeviceFromTable(f.get(), n.get()), STELVAR_E_NOT_FOUND);
        Arg bad(u"a/b");
        // The name is judged before the folder, so a bad name is reported even where there is no
        // folder to look in.
        EXPECT_EQ(CheckNameExist(f.get(), bad.get()), STELVAR_E_NAME);
    }
    // Asking about a folder must not create it.
    EXPECT_FALSE(fs::exists(dir.path() / "absent"));
    EXPECT_EQ(Write(SmallDevice(u"Spot", 1, 1), dir.str() + "/absent", Family::Orvalis), STELVAR_E_NOT_FOUND);
}

TEST_F(Library, NameThatIsNotOnePathComponentTouchesNothing) {
    // This folder really exists, so a name such as "a/b" taken as a path would have somewhere to
    // land, and the listing at the end would show it.
    const std::string sub = dir.Sub("a");
    const std::u16string names[] = {u"",     u".",         u"..",         u"a/b",       u"../a",
                                    u"a\\b", u"tab\tname", u"line\nname", u"del\u007F", u"/abs"};
    for (const std::u16string& name : names) {
        // Narrowing each unit to a char loses nothing, because all these names stay within ASCII.
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        EXPECT_EQ(NameUsed(name), STELVAR_E_NAME);
        EXPECT_EQ(IdUsed(1, name), STELVAR_E_NAME);
        EXPECT_EQ(Delete(name), STELVAR_E_NAME);
        Devices devices = ArrayOf(ReceiveTemplate(Family::Orvalis));
        EXPECT_EQ(LoadOne(devices, 0, dir.str(), name, Family::Orvalis), STELVAR_E_NAME);
        DeviceRecord d = SmallDevice(name, 5, 1);
        // Only a refusal is required of the write; which result it gives is left open.
        EXPECT_NE(Write(d, dir.str(), Family::Orvalis), STELVAR_OK);
        EXPECT_NE(Write(d, dir.str(), Family::Talvek), STELVAR_OK);
    }
    // An unassigned code-page byte stands for a C1 control character.
    Arg folder(dir.str());
    Arg c1(std::string("c1\x81"));
    EXPECT_EQ(CheckNameExist(folder.get(), c1.get()), STELVAR_E_NAME);
    // The one subfolder made above is all there is: no device, table or journal came from any of
    // the refused calls.
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"a"});
    EXPECT_TRUE(Listing(sub).empty());
}

TEST_F(Library, CharacterOutsideTheCodePageIsOneQuestionMarkInTheName) {
    // The editor's path carries one '?' for it; the record's name must agree.
    ASSERT_EQ(Write(SmallDevice(u"Spot \U0001F600", 10, 1), dir.str(), Family::Orvalis), STELVAR_OK);
    EXPECT_TRUE(fs::exists(dir.path() / "Spot ?.kfx"));
    EXPECT_EQ(NameUsed(u"Spot ?"), STELVAR_IN_USE);
}

TEST_F(Library, WritePathMustEndInTheRecordsName) {
    Devices devices = ArrayOf(SmallDevice(u"Spot", 5, 1));
    Arg path(dir.str() + "/Other");
    // The record is called Spot but the path ends in Other, so the write is refused rather than
    // stored under either name.
    EXPECT_EQ(WriteDevice(path.size(), path.get(), path.get(), STELVAR_ORVALIS, devices.RefSlot()), STELVAR_E_NAME);
    // Only the first path1Len characters count.
    Arg longer(dir.str() + "/Spot/../../escape");
    // The 5 is the length of "/Spot". The path therefore ends right after the record's name, and
    // the "/../../escape" behind it must have no effect.
    std::int32_t len = static_cast<std::int32_t>(dir.str().size() + 5);
    EXPECT_EQ(WriteDevice(len, longer.get(), longer.get(), STELVAR_ORVALIS, devices.RefSlot()), STELVAR_OK);
    EXPECT_TRUE(fs::exists(dir.path() / "Spot.kfx"));
    EXPECT_EQ(WriteDevice(-1, path.get(), path.get(), STELVAR_ORVALIS, devices.RefSlot()), STELVAR_E_ARGUMENT);
}

TEST_F(Library, SendCountsTheIdsNotInTheLibraryAndRecordsTheRest) {
    ASSERT_EQ(Write(SmallDevice(u"Alpha", 1, 1), dir.str(), Family::Orvalis), STELVAR_OK);
    ASSERT_EQ(Write(SmallDevice(u"Beta", 2, 1), dir.str(), Family::Orvalis), STELVAR_OK);
    // The bounds are inclusive, so 0 to 2 gives three elements.
    automation::SafeArray<std::int32_t> ids(0, 2);
    ids[0] = 2;
    ids[1] = 99;
    ids[2] = 1;
    Arg folder(dir.str());
    // The answer is the number of IDs that were not found: 2 and 1 are in the library, 99 is not,
    // hence 1.
    EXPECT_EQ(SendDeviceToRt(1, folder.get(), ids.RefSlot()), 1);

    auto sent = nlohmann::json::parse(ReadBytes(dir.path() / "StelvarSend.json"));
    EXPECT_EQ(sent["format"], "Stelvar send");
    EXPECT_EQ(sent["version"], 1);
    EXPECT_EQ(sent["addToExisting"], true);
    ASSERT_EQ(sent["devices"].size(), 2u);
    // The record keeps the order of the request, 2 before 1, not the order of IDs or names.
    EXPECT_EQ(sent["devices"][0]["id"], 2);
    EXPECT_EQ(sent["devices"][0]["entry"], "Beta.kfx");
    EXPECT_EQ(sent["devices"][1]["id"], 1);
    EXPECT_EQ(sent["notInLibrary"], nlohmann::json::array({99}));

    // An upper bound below the lower one makes an array with no elements; nothing is missing then,
    // so the answer is 0.
    automation::SafeArray<std::int32_t> none(0, -1);
    EXPECT_EQ(SendDeviceToRt(0, folder.get(), none.RefSlot()), 0);
}

TEST_F(Library, FailedSendCountsEveryId) {
    automation::SafeArray<std::int32_t> ids(0, 2);
    Arg missing(dir.str() + "/absent");
    // The folder cannot be read, so all three IDs count as not sent.
    EXPECT_EQ(SendDeviceToRt(0, missing.get(), ids.RefSlot()), 3);
    Arg folder(dir.str());
    automation::SafeArray<std::int16_t> wrongKind(0, 4);
    // An array of the wrong element type is not counted by its five elements. Like a null array it
    // gives 1, which still differs from the 0 of a complete send.
    EXPECT_EQ(SendDeviceToRt(0, folder.get(), wrongKind.RefSlot()), 1);
    EXPECT_EQ(SendDeviceToRt(0, folder.get(), nullptr), 1);
    WriteBytes(dir.path() / "StelvarLibrary.json", "damaged");
    EXPECT_EQ(SendDeviceToRt(0, folder.get(), ids.RefSlot()), 3);
    EXPECT_FALSE(fs::exists(dir.path() / "StelvarSend.json"));
}

TEST(TypeNumbers, TalvekTypesMapOntoTheOrvalisNumbering) {
    // The cases follow one path: keep the low byte, drop its top bit, then leave 0 to 50 as they
    // are, move 51 to 68 up by one and answer 255 for the rest. So 128 + 51 = 179 becomes 51 and
    // then 52, while 254 becomes 126 and ends as 255.
    const std::pair<std::int32_t, int> cases[] = {{0, 0},
                                                  {1, 1},
                                                  {50, 50},
                                                  {51, 52},
                                                  {68, 69},
                                                  {69, 255},
                                                  {127, 255},
                                                  {128, 0},
                                                  {129, 1},
                                                  {128 + 51, 52},
                                                  {128 + 68, 69},
                                                  {128 + 69, 255},
                                                  {254, 255},
                                                  {255, 255},
                                                  // Only the low byte of the slot counts.
                                                  {0x7A00 + 51, 52},
                                                  {-1, 255}};
    for (auto [in, out] : cases) EXPECT_EQ(ConvertTalvekToOrvalisId(in), out) << in;

    // One number per type, and never the control channel's 51.
    std::vector<int> seen;
    // Walks the whole mapped range, which the cases above only sample: 0 to 50 stay, 51 to 68
    // become 52 to 69, and 51 is left as a gap.
    for (int t = 0; t <= 68; ++t) {
        int n = ConvertTalvekToOrvalisId(t);
        EXPECT_NE(n, 51);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), n), 0) << t;
        seen.push_back(n);
    }
}

TEST(Arguments, NullTextsAndUnknownFamiliesAreRefused) {
    TempDir dir;
    Devices devices = ArrayOf(SmallDevice(u"Spot", 5, 1));
    Arg folder(dir.str());
    Arg name(u"Spot");
    EXPECT_EQ(LoadDeviceList(nullptr, 1, devices.RefSlot()), STELVAR_E_ARGUMENT);
    EXPECT_EQ(LoadDeviceList(folder.get(), 7, devices.RefSlot()), STELVAR_E_ARGUMENT);
    EXPECT_EQ(LoadDevice(nullptr, nullptr, 1, devices.RefSlot()), STELVAR_E_ARGUMENT);
    EXPECT_EQ(LoadSingleDevice(folder.get(), folder.get(), nullptr, 1, devices.RefSlot(), 0), STELVAR_E_ARGUMENT);
    EXPECT_EQ(CheckNameExist(nullptr, name.get()), STELVAR_E_ARGUMENT);
    EXPECT_EQ(CheckIdExist(folder.get(), 1, nullptr), STELVAR_E_ARGUMENT);
    EXPECT_EQ(DeleteDeviceFromTable(nullptr, nullptr), STELVAR_E_ARGUMENT);
    Arg path(dir.str() + "/Spot");
    // The family 2 is what gets refused. The null third argument is not the cause, as the next
    // call passes it too and succeeds.
    EXPECT_EQ(WriteDevice(path.size(), path.get(), nullptr, 2, devices.RefSlot()), STELVAR_E_ARGUMENT);
    // Undefined upper bytes of a byte argument are ignored.
    EXPECT_EQ(WriteDevice(path.size(), path.get(), nullptr, 0x5500 | STELVAR_ORVALIS, devices.RefSlot()), STELVAR_OK);
    EXPECT_TRUE(fs::exists(dir.path() / "Spot.kfx"));
}

} // namespace
} // namespace stelvar_test
