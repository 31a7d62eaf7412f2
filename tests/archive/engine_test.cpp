// The library with the real engine in temporary folders: round trips, item
// information, unpacking into memory, stopping and appending.
#include <cstring>
#include <map>

#include <gtest/gtest.h>
#include <zip.h>

#include "ArchiveTestSupport.h"
#include "zipengine/ZipEngine.h"

namespace {

using namespace archive_test;

// The names and methods of an archive's items, read with libzip itself.
std::map<std::string, int> ItemsOf(const std::string& archive) {
    std::map<std::string, int> out;
    int error = 0;
    zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY, &error);
    // An archive that does not open gives an empty map, which a check on the size or on expected
    // names then reports.
    if (!za) return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st);
        // Keyed by name: the string is copied before the archive closes, and two items of one name
        // would count once, with the later one's method.
        out[st.name] = st.comp_method;
    }
    // Closes the archive without writing anything back.
    zip_discard(za);
    return out;
}

// Gives each test a temporary folder with six known files under data and a hidden one beside them.
// files_ maps a name relative to data to its bytes, so tests compare archives and unpacked folders
// with it; .hidden is missing from it because "*" must not pack it.
class EngineTest : public testing::Test {
protected:
    void SetUp() override {
        // The set covers an empty file, an upper-case name, two levels of folders and content of
        // different kinds; d.dat is 140000 bytes, half of them one repeated letter. The map sorts
        // by byte, so B.TXT comes before a.txt, and expected lists follow that order.
        files_ = {{"a.txt", "alpha\n"},
                  {"empty.bin", ""},
                  {"big.bin", RandomBytes(300000, 1)},
                  {"B.TXT", "upper case"},
                  {"sub/c.txt", RandomBytes(5000, 2)},
                  {"sub/deeper/d.dat", RandomBytes(70000, 3) + std::string(70000, 'z')}};
        for (const auto& [name, bytes] : files_) WriteFile(data(name), bytes);
        WriteFile(data(".hidden"), "not by *");
    }
    // Without a name this is the packed folder itself; data("sub") is its subfolder.
    std::string data(const std::string& name = "") const {
        return name.empty() ? dir_ / "data" : dir_ / ("data/" + name);
    }
    std::string archive() const { return dir_ / "out.zip"; }

    TempDir dir_;
    std::map<std::string, std::string> files_;
};

TEST_F(EngineTest, RoundTripGivesBackEveryByte) {
    RecordingQuillet packer;
    // The numbers after the pattern are, in order: take subfolders in, store without compressing,
    // and append to an existing archive.
    ASSERT_EQ(packer.bZip(archive().c_str(), data().c_str(), "*", 1, 0, 0), 1) << packer.result;
    std::vector<std::string> packed = packer.Files();
    // Notices come in packing order; names, taken from the map, is already sorted.
    std::sort(packed.begin(), packed.end());
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files_) names.push_back(name);
    EXPECT_EQ(packed, names) << "hidden files are left out";

    RecordingQuillet unpacker;
    ASSERT_EQ(unpacker.bUnZip(archive().c_str(), (dir_ / "out").c_str(), nullptr), 1) << unpacker.result;
    for (const auto& [name, bytes] : files_) EXPECT_EQ(ReadFile(dir_ / ("out/" + name)), bytes) << name;
    std::vector<std::string> unpacked = unpacker.Files();
    std::sort(unpacked.begin(), unpacked.end());
    EXPECT_EQ(unpacked, names);
    // Listing names folders as well as files, so sub and sub/deeper appear here though they are
    // not among the six items.
    EXPECT_EQ(Listing(dir_ / "out"), (std::vector<std::string>{"B.TXT", "a.txt", "big.bin", "empty.bin", "sub",
                                                               "sub/c.txt", "sub/deeper", "sub/deeper/d.dat"}));
    // Progress counts every item.
    const auto last = std::find_if(unpacker.heard.rbegin(), unpacker.heard.rend(),
                                   [](const Heard& h) { return h.kind == "progress"; });
    // The search ran from the back, so last is the final progress notice and must read item 6 of
    // 6.
    ASSERT_NE(last, unpacker.heard.rend());
    EXPECT_EQ(last->a, 6);
    EXPECT_EQ(last->b, 6);
}

// All steps use one archive path, and each bZip here leaves append at its default, so ItemsOf
// shows the items of the latest call alone.
TEST_F(EngineTest, PatternsAndOptionsChooseWhatIsPacked) {
    Quillet q;
    // With the options left out, sub/c.txt stays out and the two files are deflated. B.TXT matches
    // "*.txt", so letters match in either case.
    ASSERT_EQ(q.bZip(archive().c_str(), data().c_str(), "*.txt"), 1);
    EXPECT_EQ(ItemsOf(archive()), (std::map<std::string, int>{{"B.TXT", ZIP_CM_DEFLATE}, {"a.txt", ZIP_CM_DEFLATE}}));

    // The first 1 brings in sub/c.txt, the second changes the method from deflated to stored.
    ASSERT_EQ(q.bZip(archive().c_str(), data().c_str(), "*.txt", 1, 1), 1);
    EXPECT_EQ(ItemsOf(archive()), (std::map<std::string, int>{
                                      {"B.TXT", ZIP_CM_STORE}, {"a.txt", ZIP_CM_STORE}, {"sub/c.txt", ZIP_CM_STORE}}));

    // The pattern is looked for in the folder given, here data/sub.
    ASSERT_EQ(q.bZip(archive().c_str(), data("sub").c_str(), "c.txt"), 1);
    EXPECT_EQ(ItemsOf(archive()).size(), 1u);
    // A hidden file is packed when the pattern names it, although "*" passes over it.
    ASSERT_EQ(q.bZip(archive().c_str(), data().c_str(), ".hidden"), 1);
    EXPECT_EQ(ItemsOf(archive()).count(".hidden"), 1u);

    // Unpacking picks items by name, letters in any case.
    ASSERT_EQ(q.bZip(archive().c_str(), data().c_str(), "*", 1), 1);
    // A pattern without a folder part also picks items in subfolders: sub/c.txt comes out with its
    // folder.
    ASSERT_EQ(q.bUnZip(archive().c_str(), (dir_ / "txt").c_str(), "*.TXT"), 1);
    EXPECT_EQ(Listing(dir_ / "txt"), (std::vector<std::string>{"B.TXT", "a.txt", "sub", "sub/c.txt"}));
    // The backslash stands for the slash in item names, and "*" reaches across further slashes,
    // which brings in sub/deeper/d.dat too.
    ASSERT_EQ(q.bUnZip(archive().c_str(), (dir_ / "sub").c_str(), "sub\\*"), 1);
    EXPECT_EQ(Listing(dir_ / "sub"), (std::vector<std::string>{"sub", "sub/c.txt", "sub/deeper", "sub/deeper/d.dat"}));
}

TEST_F(EngineTest, NothingToPackFailsAndKeepsTheArchive) {
    Quillet q;
    ASSERT_EQ(q.bZip(archive().c_str(), data().c_str(), "a.txt"), 1);
    const std::string before = ReadFile(archive());
    // The listing covers the whole temporary folder, so a work file or a renamed old archive left
    // behind would show up below.
    const auto folderBefore = Listing(dir_.path());
    EXPECT_EQ(q.bZip(archive().c_str(), data().c_str(), "*.none"), 0);
    EXPECT_EQ(q.result, ZIPENGINE_E_NOTHING);
    EXPECT_EQ(ReadFile(archive()), before);
    EXPECT_EQ(Listing(dir_.path()), folderBefore);
    // An archive that cannot be opened has a code of its own, apart from the one for no match.
    EXPECT_EQ(q.bUnZip((dir_ / "missing.zip").c_str(), (dir_ / "x").c_str(), nullptr), 0);
    EXPECT_EQ(q.result, ZIPENGINE_E_OPEN);
}

TEST_F(EngineTest, AFolderInTheArchivesPlaceStaysWhereItIs) {
    // This is the path archive() returns, so the file makes a folder stand where the new archive
    // would go.
    WriteFile(dir_ / "out.zip/inside.txt", "kept");
    Quillet q;
    EXPECT_EQ(q.bZip(archive().c_str(), data().c_str(), "*"), 0);
    EXPECT_EQ(ReadFile(dir_ / "out.zip/inside.txt"), "kept");
    // A name starting with a dot sorts before "data", so a hidden leftover would be the first
    // entry.
    EXPECT_EQ(Listing(dir_.path()).front(), "data") << "nothing hidden beside it";
}

TEST_F(EngineTest, ThePackedArchiveDoesNotHoldItsOwnOldSelf) {
    // The archive lies among the files it packs: made anew, it holds the files only.
    const std::string inside = data("pack.zip");
    Quillet q;
    // The first call creates pack.zip inside data; by the second call it matches "*" itself and
    // has to be passed over.
    ASSERT_EQ(q.bZip(inside.c_str(), data().c_str(), "*"), 1);
    ASSERT_EQ(q.bZip(inside.c_str(), data().c_str(), "*"), 1);
    EXPECT_EQ(ItemsOf(inside).count("pack.zip"), 0u);
    // The four are B.TXT, a.txt, big.bin and empty.bin: subfolders are not asked for, and "*" does
    // not take .hidden.
    EXPECT_EQ(ItemsOf(inside).size(), 4u);
    // Appending keeps the old archive in place, and it must still not pack itself.
    ASSERT_EQ(q.bZip(inside.c_str(), data().c_str(), "*", 0, 0, 1), 1);
    EXPECT_EQ(ItemsOf(inside).count("pack.zip"), 0u);
}

TEST_F(EngineTest, ItemInformationNamesEveryItemAndItsSize) {
    Quillet q;
    ASSERT_EQ(q.bZip(archive().c_str(), data().c_str(), "*", 1), 1);
    std::map<std::string, std::string> seen;
    // Nothing fixes which file has which index, so sizes are looked up by the reported name; at()
    // throws if the name is not one of the six.
    for (int i = 0; i < 6; ++i) {
        QuilletItem item(archive().c_str(), i);
        ASSERT_NE(item.name[0], '\0') << i;
        EXPECT_EQ(item.value, static_cast<std::int32_t>(files_.at(item.name).size())) << item.name;
        // Inserts an empty entry just to collect distinct names: if two indexes gave the same
        // item, seen would end up smaller than files_.
        seen[item.name];
    }
    EXPECT_EQ(seen.size(), files_.size());
    // Indexes run from 0 to 5, so 6 is the first one past the end and leaves the name empty.
    QuilletItem past(archive().c_str(), 6);
    EXPECT_STREQ(past.name, "");
    // A negative index fails as well and does not count from the end.
    EXPECT_EQ(past.bGet(archive().c_str(), -2), 0);
    EXPECT_EQ(past.bGet((dir_ / "missing.zip").c_str(), 0), 0);
}

TEST_F(EngineTest, UnpackingIntoMemoryNeedsRoomForTheWholeItem) {
    Quillet q;
    ASSERT_EQ(q.bZip(archive().c_str(), data().c_str(), "big.bin"), 1);
    const std::string& bytes = files_.at("big.bin");
    // size is the room offered to the call, ok the expected return value and result the expected
    // code.
    struct Case {
        const char* what;
        std::size_t size;
        int ok;
        std::int32_t result;
    };
    // big.bin has 300000 bytes, so the room offered is 300000, 299999, 301000 and 0; one byte too
    // few must fail just as no room does.
    for (const Case& c : {Case{"exact", bytes.size(), 1, 0}, Case{"small", bytes.size() - 1, 0, ZIPENGINE_E_BUFFER},
                          Case{"large", bytes.size() + 1000, 1, 0}, Case{"none", 0, 0, ZIPENGINE_E_BUFFER}}) {
        // A guard zone past the size given must stay as it was.
        std::vector<char> buffer(c.size + 64, '\x5A');
        RecordingQuillet r;
        EXPECT_EQ(r.bUnZipToMem(archive().c_str(), 0, buffer.data(), static_cast<std::uint32_t>(c.size)), c.ok)
            << c.what;
        EXPECT_EQ(r.result, c.result) << c.what;
        // On success the bytes after the item keep their filler, both the spare room and the guard
        // zone: 1000 + 64 bytes in the "large" case.
        if (c.ok) {
            EXPECT_EQ(std::memcmp(buffer.data(), bytes.data(), bytes.size()), 0) << c.what;
            EXPECT_TRUE(std::all_of(buffer.begin() + static_cast<std::ptrdiff_t>(bytes.size()), buffer.end(),
                                    [](char ch) { return ch == '\x5A'; }))
                << c.what;
        } else {
            // A failed call writes nothing at all, not even the part that would have fitted.
            EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](char ch) { return ch == '\x5A'; })) << c.what;
        }
    }
    char one;
    // The archive holds one item, so index 1 is past the end. It reports the same code as a
    // pattern that matches nothing.
    EXPECT_EQ(q.bUnZipToMem(archive().c_str(), 1, &one, 1), 0);
    EXPECT_EQ(q.result, ZIPENGINE_E_NOTHING);
}

// Runs the stop both for an archive made anew and for one added to, since each must leave the old
// bytes untouched.
TEST_F(EngineTest, StoppingKeepsTheOldArchive) {
    Quillet q;
    ASSERT_EQ(q.bZip(archive().c_str(), data().c_str(), "a.txt"), 1);
    const std::string before = ReadFile(archive());
    const auto folderBefore = Listing(dir_.path());
    for (int append : {0, 1}) {
        RecordingQuillet stopper;
        // The stop is asked for at the second file notice, so two names are heard and packing is
        // already under way.
        stopper.stopAtFile = 2;
        EXPECT_EQ(stopper.bZip(archive().c_str(), data().c_str(), "*", 1, 0, append), 0) << append;
        EXPECT_EQ(stopper.result, ZIPENGINE_E_STOPPED);
        EXPECT_EQ(stopper.Files().size(), 2u);
        EXPECT_EQ(ReadFile(archive()), before) << append;
        EXPECT_EQ(Listing(dir_.path()), folderBefore) << "nothing left beside it";
    }
}

TEST_F(EngineTest, AppendingKeepsEarlierItems) {
    Quillet q;
    ASSERT_EQ(q.bZip(archive().c_str(), data().c_str(), "a.txt"), 1);
    // With data/sub as the folder, the item is named c.txt and not sub/c.txt, which is why it
    // unpacks to out/c.txt below.
    ASSERT_EQ(q.bZip(archive().c_str(), data("sub").c_str(), "c.txt", 0, 0, 1), 1);
    EXPECT_EQ(ItemsOf(archive()).size(), 2u);
    ASSERT_EQ(q.bUnZip(archive().c_str(), (dir_ / "out").c_str(), nullptr), 1);
    EXPECT_EQ(ReadFile(dir_ / "out/a.txt"), files_.at("a.txt"));
    EXPECT_EQ(ReadFile(dir_ / "out/c.txt"), files_.at("sub/c.txt"));
    // Without append the archive is made anew.
    ASSERT_EQ(q.bZip(archive().c_str(), data().c_str(), "B.TXT"), 1);
    EXPECT_EQ(ItemsOf(archive()), (std::map<std::string, int>{{"B.TXT", ZIP_CM_DEFLATE}}));
}

TEST_F(EngineTest, StoppedUnpackingLeavesOnlyWholeFiles) {
    Quillet q;
    ASSERT_EQ(q.bZip(archive().c_str(), data().c_str(), "*", 1), 1);
    RecordingQuillet stopper;
    stopper.stopAtProgress = 2; // stops before the second item is written
    EXPECT_EQ(stopper.bUnZip(archive().c_str(), (dir_ / "out").c_str(), nullptr), 0);
    EXPECT_EQ(stopper.result, ZIPENGINE_E_STOPPED);
    // One notice for one finished file: the item at which the stop came is not announced.
    ASSERT_EQ(stopper.Files().size(), 1u);
    // Which item is first depends on the packing order, so its name is taken from the notice.
    const std::string first = stopper.Files()[0];
    // Listing also names folders, so this matches when the first item lies at the top of data and
    // not in sub.
    EXPECT_EQ(Listing(dir_ / "out"), std::vector<std::string>{first});
    EXPECT_EQ(ReadFile(dir_ / ("out/" + first)), files_.at(first));
}

TEST_F(EngineTest, ExistingFilesAreReplacedOrKeptByTheOption) {
    Quillet q;
    ASSERT_EQ(q.bZip(archive().c_str(), data().c_str(), "a.txt"), 1);
    // Different content under the same name tells a kept file from a replaced one.
    WriteFile(dir_ / "out/a.txt", "mine");
    RecordingQuillet keep;
    // With the last argument 0, a kept file still counts as success, but no file notice is sent
    // for it.
    ASSERT_EQ(keep.bUnZip(archive().c_str(), (dir_ / "out").c_str(), nullptr, 0), 1);
    EXPECT_EQ(ReadFile(dir_ / "out/a.txt"), "mine");
    EXPECT_TRUE(keep.Files().empty());
    ASSERT_EQ(q.bUnZip(archive().c_str(), (dir_ / "out").c_str(), nullptr, 1), 1);
    EXPECT_EQ(ReadFile(dir_ / "out/a.txt"), files_.at("a.txt"));
}

TEST_F(EngineTest, NamesTravelInTheCodePage) {
    // The file system has the UTF-8 form, two bytes for the accented letter; the library's own
    // interface uses one byte, \xe9, in notices, item names and patterns. The escapes end at the
    // next character because '.' and '*' are not hex digits; a letter from a to f there would be
    // read into them.
    WriteFile(dir_ / "cp/caf\xc3\xa9.txt", "accent");
    const std::string folder = dir_ / "cp";
    RecordingQuillet q;
    ASSERT_EQ(q.bZip(archive().c_str(), folder.c_str(), "*"), 1);
    EXPECT_EQ(q.Files(), std::vector<std::string>{"caf\xe9.txt"});
    QuilletItem item(archive().c_str(), 0);
    EXPECT_STREQ(item.name, "caf\xe9.txt");
    // Here the pattern is in the code page too, and the file written must get its UTF-8 name back.
    ASSERT_EQ(q.bUnZip(archive().c_str(), (dir_ / "out").c_str(), "CAF\xe9*"), 1);
    EXPECT_EQ(ReadFile(dir_ / "out/caf\xc3\xa9.txt"), "accent");
}

} // namespace

// Names up to the file system's 255 bytes: items unpack, and archives are
// made anew or added to, with nothing left beside them.
TEST(LongNames, ItemsAndArchivesOfTheLongestNamesWork) {
    // A short folder, so that the archive's full path fits the library's paths.
    std::string folder = "/tmp/pkXXXXXX";
    // mkdtemp replaces the X's in place, so folder holds the real name from here on.
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    // The folder has 13 characters, so a path limit of 259 leaves 259 - 13 - 1 = 245 for the name,
    // with the 1 for the slash; that is below the 255 a file name may have.
    const std::size_t longest = std::min<std::size_t>(255, 259 - folder.size() - 1);
    // The loop below starts at 241 and must not go past what fits.
    ASSERT_GE(longest, 241u);
    const std::string item241(241, 'i'), item255(255, 'j');
    const std::string data = folder + "/data";
    WriteFile(data + "/" + item241, "two hundred forty-one");
    WriteFile(data + "/" + std::string(255, 'f') + "/" + item255, "two hundred fifty-five");
    WriteFile(folder + "/more/short.txt", "short");

    for (std::size_t length : {std::size_t{241}, longest}) {
        // The length counts ".zip", so 241 means 237 letters and the extension.
        const std::string name = std::string(length - 4, 'a') + ".zip";
        const std::string archive = folder + "/" + name;
        Quillet q;
        // Three calls cover three ways to write: a new archive, one that replaces an existing
        // archive, and one that adds to it.
        ASSERT_EQ(q.bZip(archive.c_str(), data.c_str(), "*", 1), 1) << length << ": " << q.result;
        ASSERT_EQ(q.bZip(archive.c_str(), data.c_str(), "*", 1), 1) << length << " anew: " << q.result;
        ASSERT_EQ(q.bZip(archive.c_str(), (folder + "/more").c_str(), "short.txt", 0, 0, 1), 1)
            << length << " appended: " << q.result;
        // Two files from data and the appended short.txt.
        EXPECT_EQ(ItemsOf(archive).size(), 3u);
        // The full listing also proves that no work file lies beside the archive. The archive's
        // name begins with 'a' and so sorts before "data".
        EXPECT_EQ(Listing(folder), (std::vector<std::string>{name, "data", "data/" + std::string(255, 'f'),
                                                             "data/" + std::string(255, 'f') + "/" + item255,
                                                             "data/" + item241, "more", "more/short.txt"}));
        const std::string out = folder + "/out";
        RecordingQuillet unpacker;
        ASSERT_EQ(unpacker.bUnZip(archive.c_str(), out.c_str(), nullptr), 1) << length << ": " << unpacker.result;
        EXPECT_EQ(ReadFile(out + "/" + item241), "two hundred forty-one");
        EXPECT_EQ(ReadFile(out + "/" + std::string(255, 'f') + "/" + item255), "two hundred fifty-five");
        // The four are the two long-named files, the folder of 255 letters and short.txt.
        EXPECT_EQ(Listing(out).size(), 4u) << "no temporary file stays";
        // Both must go before the next round, whose listing expects one archive and no out folder.
        fs::remove_all(out);
        fs::remove(archive);
    }
    fs::remove_all(folder);
}
