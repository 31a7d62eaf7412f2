// Writes are atomic and refuse what they cannot store; loads never reach
// outside the arrays they are given, whatever their shape.
#include <csignal>
#include <cstring>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "StelvarTestSupport.h"

namespace stelvar_test {
namespace {

// Files may not grow beyond a limit while it lives: writes past it fail as on
// a full disk.
class FileSizeLimit {
public:
    // By default SIGXFSZ ends the process when a write passes the limit. With the signal ignored,
    // the write fails with an error that the library can report. Only the soft limit is lowered,
    // because an unprivileged process could not raise a lowered hard limit again.
    explicit FileSizeLimit(rlim_t bytes) {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit lim = old_;
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    // The limit is lifted before the signal handler comes back. In the other order, an oversized
    // write in between could end the test process. Both settings hold for the whole process, so an
    // instance should live just around the write under test.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    // Keeps the soft and the hard limit as found, so the destructor can put back exactly that
    // pair.
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST(AtomicWrite, FailedWriteLeavesTheOldFileAndTableWhole) {
    for (Family family : {Family::Orvalis, Family::Talvek}) {
        TempDir dir;
        ASSERT_EQ(Write(SmallDevice(u"Spot", 1, 1), dir.str(), family), STELVAR_OK);
        fs::path file = family == Family::Orvalis ? dir.path() / "Spot.kfx" : dir.path() / "Spot.dev" / "Device.json";
        std::string old = ReadBytes(file);
        std::string table = ReadBytes(dir.path() / "StelvarLibrary.json");
        // This is the folder in which the device file lies: the library itself for Orvalis,
        // "Spot.dev" for Talvek. A temporary file left by the failed write would show up in it.
        auto folderBefore = Listing(file.parent_path());

        DeviceRecord bigger = PopulatedDevice(family);
        bigger.Name = u"Spot";
        {
            // The limit applies to each file separately. The old size plus 100 bytes is too little
            // for the populated device, so its write breaks off partway. The inner block ends the
            // limit before the checks, so that the test's own output is not subject to it.
            FileSizeLimit limit(old.size() + 100);
            EXPECT_EQ(Write(bigger, dir.str(), family), STELVAR_E_WRITE);
        }
        EXPECT_EQ(ReadBytes(file), old);
        EXPECT_EQ(ReadBytes(dir.path() / "StelvarLibrary.json"), table);
        EXPECT_EQ(Listing(file.parent_path()), folderBefore); // no temporary file left

        Devices loaded = ArrayOf(ReceiveTemplate(family));
        // Equal bytes are not the whole proof: the old device must also still load through the
        // table, with its Id of 1.
        ASSERT_EQ(LoadOne(loaded, 0, dir.str(), u"Spot", family), STELVAR_OK);
        EXPECT_EQ(loaded[0].Id, 1);
    }
}

TEST(AtomicWrite, FailedFirstWriteOfATalvekDeviceLeavesNoEntry) {
    TempDir dir;
    // Storing another device first creates the library table, so the listing taken next already
    // contains it and any new name must come from the failed write.
    ASSERT_EQ(Write(SmallDevice(u"Old", 1, 0), dir.str(), Family::Talvek), STELVAR_OK);
    auto before = Listing(dir.path());
    DeviceRecord big = PopulatedDevice(Family::Talvek);
    big.Name = u"New";
    {
        // 2000 bytes cannot hold the populated device. The write therefore fails after work on the
        // new entry has begun, and the listing shows whether a "New.dev" or a temporary folder
        // stays behind.
        FileSizeLimit limit(2000);
        EXPECT_EQ(Write(big, dir.str(), Family::Talvek), STELVAR_E_WRITE);
    }
    EXPECT_EQ(Listing(dir.path()), before);
}

// Writes that were killed leave their temporary files (and a Talvek entry
// made under a temporary name, or one moved aside by a delete): the next process that writes into the
// library removes those whose process has ended, and leaves a running one's.
TEST(AtomicWrite, TemporariesOfEndedProcessesGoWhenTheLibraryIsWrittenAgain) {
    TempDir dir;
    // "Bar" is written in a child process so that this process has not yet touched the library.
    // The entry must exist beforehand, because one of the stale files is placed inside its folder.
    ASSERT_EQ(InFreshProcess([&] {
                  return Write(SmallDevice(u"Bar", 2, 1), dir.str(), Family::Talvek) == STELVAR_OK ? "" : "not written";
              }),
              "");
    // The child exits at once and is then waited for. Until it is reaped, an ended child still
    // occupies its process id and would look alive, so the wait has to come before the id is used
    // as that of an ended process.
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string gone = std::to_string(ended);
    // The parent of the test process is sure to be running during the test and is neither this
    // process nor the child that does the cleaning.
    const std::string running = std::to_string(::getppid());
    // A temporary name is a dot, the final name, ".tmp-", the process id and a number. The three
    // files cover the places where one can lie: an Orvalis entry and the table in the library
    // folder, and Device.json inside a Talvek folder.
    const std::vector<fs::path> stale = {dir.path() / (".Spot.kfx.tmp-" + gone + "-0"),
                                         dir.path() / (".StelvarLibrary.json.tmp-" + gone + "-12"),
                                         dir.path() / "Bar.dev" / (".Device.json.tmp-" + gone + "-3")};
    for (const fs::path& p : stale) WriteBytes(p, "half");
    const fs::path staleEntry = dir.path() / (".Pole.dev.tmp-" + gone + "-1");
    fs::create_directories(staleEntry);
    WriteBytes(staleEntry / "Device.json", "{}");
    // A folder moved aside by a delete carries the process id without a number after it. It is
    // filled with a file and a subfolder, so removing it takes a recursive delete.
    const fs::path deletedEntry = dir.path() / (".Wash.dev.deleting-" + gone);
    fs::create_directories(deletedEntry / "pictures");
    WriteBytes(deletedEntry / "Device.json", "{}");
    WriteBytes(deletedEntry / "pictures" / "Device.bmp", "BM");
    const fs::path deletingNow = dir.path() / (".Wash.dev.deleting-" + running);
    fs::create_directories(deletingNow);
    // Each of these misses one condition for removal: the first belongs to a running process, the
    // second has no process id, and the third does not begin with a dot.
    const std::vector<fs::path> kept = {dir.path() / (".Spot.kfx.tmp-" + running + "-0"), dir.path() / ".tmp-notes",
                                        dir.path() / "Lamp.kfx.tmp-1-2"};
    for (const fs::path& p : kept) WriteBytes(p, "someone else's");
    // Both families are written because the stale files lie in two places: the library folder, and
    // the "Bar.dev" folder that the second write goes into. The child starts without any knowledge
    // of the library, as a later session would.
    InFreshProcess([&] {
        Write(SmallDevice(u"Spot", 1, 1), dir.str(), Family::Orvalis);
        Write(SmallDevice(u"Bar", 2, 1), dir.str(), Family::Talvek);
        return std::string();
    });
    for (const fs::path& p : stale) EXPECT_FALSE(fs::exists(p)) << p;
    EXPECT_FALSE(fs::exists(staleEntry));
    EXPECT_FALSE(fs::exists(deletedEntry)) << "with all it held";
    EXPECT_TRUE(fs::exists(deletingNow));
    for (const fs::path& p : kept) EXPECT_TRUE(fs::exists(p)) << p;
}

TEST(AtomicWrite, EntryOfAnotherKindInTheWayIsLeftAlone) {
    TempDir dir;
    // The folder holds something, so the check afterwards shows that neither it nor its content
    // was removed to make room for the file.
    fs::create_directories(dir.path() / "Spot.kfx" / "inside");
    EXPECT_EQ(Write(SmallDevice(u"Spot", 1, 1), dir.str(), Family::Orvalis), STELVAR_E_WRITE);
    EXPECT_TRUE(fs::is_directory(dir.path() / "Spot.kfx" / "inside"));
    WriteBytes(dir.path() / "Wash.dev", "a file");
    EXPECT_EQ(Write(SmallDevice(u"Wash", 2, 0), dir.str(), Family::Talvek), STELVAR_E_WRITE);
    EXPECT_EQ(ReadBytes(dir.path() / "Wash.dev"), "a file");
    // A library folder that does not exist gives a different code from an entry that is blocked,
    // so a caller can tell the two apart.
    EXPECT_EQ(Write(SmallDevice(u"Bar", 3, 1), dir.str() + "/absent", Family::Orvalis), STELVAR_E_NOT_FOUND);
}

// What a listed record holds before its first click: a header and nothing
// else. A whole-library save hands it over with the rest; it never replaces
// a device by an empty one.
TEST(WriteChecks, RecordListedButNotLoadedIsNeverWrittenOverADevice) {
    struct Case {
        const char* what;
        std::int32_t id; // the listed record's header
        std::uint8_t familyId;
        bool deviceFolderIsLibrary; // path2 lies in the target folder
        const char* target;         // "" the library, else a subfolder
        std::int32_t expected;
    };
    // The stored device has Id 1 and family 1. The first header matches it, so the save succeeds
    // without writing. The second does not match (7, 0) but is accepted because path2 lies in the
    // target folder. The same header with another work folder is refused. The last two fail
    // because "other" has no such device and "stranger" holds one with Id 55 and family 4.
    const Case cases[] = {
        {"Orvalis listing, saved back to the library", 1, 1, false, "", STELVAR_OK},
        {"Talvek listing (id = position), library is also the work folder", 7, 0, true, "", STELVAR_OK},
        {"header of another device, other work folder", 7, 0, false, "", STELVAR_E_NOT_LOADED},
        {"to another folder without the device", 1, 1, false, "other", STELVAR_E_NOT_LOADED},
        {"to another folder holding another device of the name", 1, 1, false, "stranger", STELVAR_E_NOT_LOADED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (Family family : {Family::Orvalis, Family::Talvek}) {
            TempDir dir;
            const std::string work = dir.Sub("work");
            const std::string other = dir.Sub("other");
            const std::string stranger = dir.Sub("stranger");
            ASSERT_EQ(Write(SmallDevice(u"Spot", 1, 1), dir.str(), family), STELVAR_OK);
            ASSERT_EQ(Write(SmallDevice(u"Spot", 55, 4), stranger, family), STELVAR_OK);
            // An empty target appended to the path still means the library folder, so one
            // expression serves all the cases. For "other", where no entry exists, the unchanged
            // listing is what shows that none was made.
            const std::vector<std::string> before = Listing(dir.path() / c.target);
            const std::string file = family == Family::Orvalis ? "Spot.kfx" : "Spot.dev/Device.json";
            const std::string old = ReadBytes(dir.path() / c.target / file.c_str());

            DeviceRecord listed;
            listed.Name = u"Spot";
            listed.Id = c.id;
            listed.FamilyId = c.familyId;
            listed.Flags = model::kNotLoadedFlag;
            Devices devices = ArrayOf(listed);
            const std::string folder = *c.target ? dir.str() + "/" + c.target : dir.str();
            Arg path1(folder + "/Spot");
            // path2 is either the same place as path1 or the separate work folder. This is the one
            // difference between the second and the third case.
            Arg path2((c.deviceFolderIsLibrary ? folder : work) + "/Spot");
            EXPECT_EQ(WriteDevice(path1.size(), path1.get(), path2.get(), static_cast<std::int32_t>(family),
                                  devices.RefSlot()),
                      c.expected);
            EXPECT_EQ(Listing(dir.path() / c.target), before);
            EXPECT_EQ(ReadBytes(dir.path() / c.target / file.c_str()), old);
        }
    }
}

TEST(WriteChecks, StepCountsAreTakenWithinTheList) {
    TempDir dir;
    DeviceRecord d = SmallDevice(u"Spot", 1, 1);
    // The count is limited to what the list holds, so 10 becomes 5. The negative count below is
    // stored as 0. Neither makes the write fail.
    d.Params[2].Steps.Count = 10; // the list holds 5
    d.Params[1].Steps.Count = -4;
    ASSERT_EQ(Write(d, dir.str(), Family::Orvalis), STELVAR_OK);
    Devices loaded = ArrayOf(ReceiveTemplate(Family::Orvalis));
    ASSERT_EQ(LoadOne(loaded, 0, dir.str(), u"Spot", Family::Orvalis), STELVAR_OK);
    EXPECT_EQ(loaded[0].Params[2].Steps.Count, 5);
    EXPECT_EQ(loaded[0].Params[1].Steps.Count, 0);

    // Bounds 0 to 299 give 300 real items, so this count does agree with its list. The record is
    // refused for its size, while the populated device elsewhere in these tests is written with
    // 256 steps.
    d.Params[2].Steps.Items.ReDim(0, 299);
    d.Params[2].Steps.Count = 300;
    EXPECT_EQ(Write(d, dir.str(), Family::Orvalis), STELVAR_E_RECORD);
}

TEST(Bounds, ArraysOfAnotherShapeAreRefused) {
    TempDir dir;
    ASSERT_EQ(Write(SmallDevice(u"Spot", 1, 1), dir.str(), Family::Orvalis), STELVAR_OK);
    Arg folder(dir.str());
    Arg path(dir.str() + "/Spot");
    Arg name(u"Spot");
    automation::SafeArray<std::int32_t> ints(0, 9);
    Devices unallocated;
    // Three wrong references: an allocated array of another element type, an array variable that
    // was never dimensioned, and no reference at all. Every entry point must answer with the array
    // error before it reads a record.
    for (SAFEARRAY* ref : {ints.RefSlot(), unallocated.RefSlot(), static_cast<SAFEARRAY*>(nullptr)}) {
        EXPECT_EQ(LoadDeviceList(path.get(), 1, ref), STELVAR_E_ARRAY);
        EXPECT_EQ(LoadDevice(path.get(), path.get(), 1, ref), STELVAR_E_ARRAY);
        EXPECT_EQ(LoadSingleDevice(folder.get(), folder.get(), name.get(), 1, ref, 0), STELVAR_E_ARRAY);
        EXPECT_EQ(WriteDevice(path.size(), path.get(), path.get(), 1, ref), STELVAR_E_ARRAY);
    }
    // An upper bound of -1 makes an allocated array without elements. A write has no record to
    // take and refuses it, while the list load has nothing to do and succeeds.
    Devices empty(0, -1);
    EXPECT_EQ(WriteDevice(path.size(), path.get(), path.get(), 1, empty.RefSlot()), STELVAR_E_ARRAY);
    EXPECT_EQ(LoadDeviceList(path.get(), 1, empty.RefSlot()), STELVAR_OK);

    Devices one(0, 0);
    // The array has the single index 0, so these are one below, one above, and the largest 16-bit
    // value.
    for (std::int32_t index : {-1, 1, 32767}) {
        EXPECT_EQ(LoadSingleDevice(folder.get(), folder.get(), name.get(), 1, one.RefSlot(), index), STELVAR_E_ARGUMENT)
            << index;
    }
    // A 16-bit index: only the low half of the slot counts.
    EXPECT_EQ(LoadSingleDevice(folder.get(), folder.get(), name.get(), 1, one.RefSlot(), 0x10000), STELVAR_OK);
    EXPECT_EQ(one[0].Id, 1);
}

TEST(Bounds, ArrayWithAnotherLowerBoundIsIndexedByItsBounds) {
    TempDir dir;
    ASSERT_EQ(Write(SmallDevice(u"Spot", 8, 1), dir.str(), Family::Orvalis), STELVAR_OK);
    Devices devices(5, 6);
    ProgressLog log;
    EXPECT_EQ(LoadOne(devices, 6, dir.str(), u"Spot", Family::Orvalis), STELVAR_OK);
    EXPECT_EQ(devices[6].Id, 8);
    EXPECT_EQ(devices[5].Id, 0);
    // The callback reports the index in the array's own bounds: 6 for the second record, not its
    // offset 1.
    EXPECT_EQ(log.calls, (std::vector<ProgressLog::Call>{{6, 0}}));
    // 4 lies just below the lower bound. Without the check, it would address memory in front of
    // the first record.
    EXPECT_EQ(LoadOne(devices, 4, dir.str(), u"Spot", Family::Orvalis), STELVAR_E_ARGUMENT);
}

TEST(Bounds, ShortStepListsGrowToTheFilesSteps) {
    TempDir dir;
    DeviceRecord d = PopulatedDevice(Family::Orvalis);
    d.Name = u"Spot";
    ASSERT_EQ(Write(d, dir.str(), Family::Orvalis), STELVAR_OK);
    DeviceRecord small = SmallDevice(u"x", 0, 0); // one-step lists
    Devices loaded = ArrayOf(small);
    // The one-step list at parameter 5 has to grow to 256 items before the file's steps are copied
    // in.
    ASSERT_EQ(LoadOne(loaded, 0, dir.str(), u"Spot", Family::Orvalis), STELVAR_OK);
    EXPECT_EQ(loaded[0].Params[5].Steps.Count, 256);
    EXPECT_EQ(loaded[0].Params[5].Steps.Items.Count(), 256u);
    EXPECT_TRUE(loaded[0].Params[5].Steps.Items[255].Name == d.Params[5].Steps.Items[255].Name);
    // The template the record came from is not changed through shared lists.
    EXPECT_EQ(small.Params[5].Steps.Items.Count(), 1u);
}

TEST(Bounds, DamagedReferencesInsideARecordAreRefused) {
    TempDir dir;
    ASSERT_EQ(Write(SmallDevice(u"Spot", 1, 1), dir.str(), Family::Orvalis), STELVAR_OK);
    const BSTR bogus = 0x7FFFFF01u;
    // In both halves the real reference is detached first and put back after the call, so that the
    // record again holds its own list and text when the array is destroyed.
    Devices devices = ArrayOf(ReceiveTemplate(Family::Orvalis));
    // A damaged step list reference: nothing is filled.
    SAFEARRAY saved = devices[0].Params[40].Steps.Items.Detach();
    *devices[0].Params[40].Steps.Items.RefSlot() = bogus;
    EXPECT_EQ(LoadOne(devices, 0, dir.str(), u"Spot", Family::Orvalis), STELVAR_E_ARRAY);
    EXPECT_EQ(devices[0].Id, 0);
    // Parameter 0 comes before the damaged parameter 40. That it is still free shows that the
    // references are checked before the first field is filled, not one by one during the load.
    EXPECT_EQ(devices[0].Params[0].Type, model::kFreeType);
    *devices[0].Params[40].Steps.Items.RefSlot() = saved;
    // A damaged text reference in a record to write.
    BSTR comment = devices[0].Comment.Detach();
    *devices[0].Comment.RefSlot() = bogus;
    // With a name set, the damaged comment is what the write has to stumble over.
    devices[0].Name = u"Spot";
    EXPECT_EQ(Write(devices, dir.str(), Family::Orvalis), STELVAR_E_ARRAY);
    *devices[0].Comment.RefSlot() = comment;
}

// A callback that empties the table in the middle of a load.
Devices* gShrinking = nullptr;
// The callback is a plain function pointer and cannot carry data, so the array reaches it through
// a global. An upper bound of -1 removes every record and releases what they held.
void Shrink(std::int32_t, std::int16_t) {
    if (gShrinking) gShrinking->ReDimPreserve(-1);
}

TEST(Bounds, CallbackThatShrinksTheArrayEndsTheLoad) {
    TempDir dir;
    ASSERT_EQ(Write(SmallDevice(u"A", 1, 1), dir.str(), Family::Orvalis), STELVAR_OK);
    std::vector<DeviceRecord> three(3);
    for (auto& r : three) r.Name = u"A";
    Devices devices = ArrayOf(three);
    gShrinking = &devices;
    SetLoadStatusFunc(&Shrink);
    Arg path(dir.str() + "/A");
    // The first record's callback empties the array, so the loop must look at the bounds again
    // before it goes on to the second. Running out of records this way counts as success. The list
    // load that follows starts with the array already empty.
    EXPECT_EQ(LoadDevice(path.get(), path.get(), 1, devices.RefSlot()), STELVAR_OK);
    EXPECT_EQ(LoadDeviceList(path.get(), 1, devices.RefSlot()), STELVAR_OK);
    // The callback is removed before the array goes out of scope. Left in place, it would let a
    // later test's load reach a destroyed array through the global.
    SetLoadStatusFunc(nullptr);
    gShrinking = nullptr;
    EXPECT_EQ(devices.Count(), 0u);
}

} // namespace
} // namespace stelvar_test
