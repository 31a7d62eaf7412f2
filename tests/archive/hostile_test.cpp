// Archives made to harm: names that leave the destination, links, damaged
// data, sizes that lie. They are refused and write nothing, inside the folder
// or outside. Packing follows no link either.
#include <cstring>
#include <tuple>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include "ArchiveTestSupport.h"
#include "zipengine/ZipEngine.h"

namespace {

using namespace archive_test;

// The fields are filled by position, so their order matters: in Entry{"link", "../..", true} the
// third value marks a link, and bytes then holds the text of its target instead of file data.
struct Entry {
    std::string name;
    std::string bytes;
    bool link = false;
    bool deflate = false;
};

// An archive of entries as given, stored without compression unless deflated.
void MakeArchive(const std::string& path, const std::vector<Entry>& entries) {
    int error = 0;
    // ZIP_TRUNCATE starts from an empty archive even when the path already exists.
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(za, nullptr);
    for (const Entry& e : entries) {
        // The last argument 0 leaves the bytes owned by the caller. libzip reads them when the
        // archive is closed, so entries must stay alive and unchanged until zip_close returns.
        zip_source_t* src = zip_source_buffer(za, e.bytes.data(), e.bytes.size(), 0);
        const zip_int64_t index = zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_RAW);
        // A failed add gives -1. It has to be caught here, because the casts below would turn it
        // into a huge index.
        ASSERT_GE(index, 0) << e.name;
        // The method is set even for stored items, since libzip may otherwise compress them.
        // DamagedArchive needs its text to stand in the file byte for byte.
        zip_set_file_compression(za, static_cast<zip_uint64_t>(index), e.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
        if (e.link) {
            // On Unix the file mode sits in the upper 16 bits of the attributes: S_IFLNK | 0777 is
            // 0xA1FF, so the value becomes 0xA1FF0000. The item's data then counts as the link's
            // target.
            zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
        }
    }
    // The archive reaches the disk only here. A failed ASSERT leaves this helper alone, and the
    // calling test runs on with the failure recorded.
    ASSERT_EQ(zip_close(za), 0);
}

class HostileTest : public testing::TestWithParam<Entry> {
protected:
    TempDir dir_;
};

// Each name runs as its own test in a fresh folder. The result must be a refused name, and the
// tree on disk must look exactly as it did before the call.
TEST_P(HostileTest, IsRefusedBeforeAnythingIsWritten) {
    Entry hostile = GetParam();
    // The temporary folder is not known when the parameter list is built, so a placeholder stands
    // there and becomes a real absolute path now.
    if (hostile.name == "<absolute>") hostile.name = dir_ / "abs-evil.txt";
    const std::string archive = dir_ / "hostile.zip";
    // The bad item stands between two good ones. An engine that checked names one at a time while
    // unpacking would already have written good.txt when it met the second.
    MakeArchive(archive, {{"good.txt", "fine"}, hostile, {"later.txt", "fine"}});
    // Taken after the archive is made, so that the archive itself appears in both listings.
    const auto before = Listing(dir_.path());
    RecordingQuillet q;
    // The destination lies two levels down and does not exist yet. "../../evil.txt" would
    // therefore land directly in dir_, where the listing sees it, and even creating the empty
    // destination would count as a change.
    EXPECT_EQ(q.bUnZip(archive.c_str(), (dir_ / "dest/inner").c_str(), nullptr), 0);
    EXPECT_EQ(q.result, ZIPENGINE_E_NAME);
    EXPECT_TRUE(q.Files().empty());
    EXPECT_EQ(Listing(dir_.path()), before);
    // A file of this name that was there for other reasons does not fail the test; its content
    // must also be the one packed here.
    EXPECT_FALSE(fs::exists("/evil.txt") && ReadFile("/evil.txt") == "evil");
}

// Backslashes and drive letters are listed beside slashes because the names must be refused on
// this platform too, where a backslash is an ordinary character. For the two links the second
// value is the target, and their own names are harmless.
INSTANTIATE_TEST_SUITE_P(Names, HostileTest,
                         testing::Values(Entry{"../evil.txt", "evil"}, Entry{"sub/../../evil.txt", "evil"},
                                         Entry{"../../evil.txt", "evil"}, Entry{"..\\evil.txt", "evil"},
                                         Entry{"sub\\..\\..\\evil.txt", "evil"}, Entry{"<absolute>", "evil"},
                                         Entry{"/evil.txt", "evil"}, Entry{"\\evil.txt", "evil"},
                                         Entry{"C:evil.txt", "evil"}, Entry{"c:/evil.txt", "evil"},
                                         Entry{"link", "../..", true}, Entry{"sub/link", "/etc", true},
                                         Entry{"..", ""}));

// The counterpart to the refusals above: a dot part and a doubled slash drop out, a trailing slash
// makes an empty folder, and two dots inside a longer name are not a step upwards.
TEST(Hostile, HarmlessOddNamesStayBelowTheFolder) {
    TempDir dir;
    const std::string archive = dir / "odd.zip";
    MakeArchive(archive, {{"./a.txt", "a"}, {"sub//b.txt", "b"}, {"folder/", ""}, {"dots..txt", "c"}});
    Quillet q;
    ASSERT_EQ(q.bUnZip(archive.c_str(), (dir / "dest").c_str(), nullptr), 1) << q.result;
    EXPECT_EQ(Listing(dir / "dest"), (std::vector<std::string>{"a.txt", "dots..txt", "folder", "sub", "sub/b.txt"}));
}

// The item's name is harmless in itself; what leads outside is the link already on disk. Checking
// the text of the name cannot find this, so the destination has to be looked at as well.
TEST(Hostile, ALinkedFolderInTheDestinationIsNotFollowed) {
    TempDir dir;
    fs::create_directories(dir / "outside");
    fs::create_directories(dir / "dest");
    fs::create_directory_symlink(dir / "outside", dir / "dest/sub");
    const std::string archive = dir / "a.zip";
    MakeArchive(archive, {{"sub/evil.txt", "evil"}});
    Quillet q;
    EXPECT_EQ(q.bUnZip(archive.c_str(), (dir / "dest").c_str(), nullptr), 0);
    EXPECT_EQ(q.result, ZIPENGINE_E_NAME);
    EXPECT_TRUE(Listing(dir / "outside").empty());
}

// An archive whose second item's data no longer matches its checksum.
std::string DamagedArchive(const TempDir& dir) {
    const std::string archive = dir / "damaged.zip";
    MakeArchive(archive, {{"first.txt", "whole and sound"}, {"second.txt", "these bytes will be changed"}});
    std::string bytes = ReadFile(archive);
    // The text can be found because MakeArchive stored it uncompressed.
    const auto at = bytes.find("these bytes");
    EXPECT_NE(at, std::string::npos);
    // One letter changes and the length stays, so headers and offsets still fit and only the
    // checksum disagrees.
    bytes[at] = 'T';
    WriteFile(archive, bytes);
    return archive;
}

// Unlike a bad name, damage shows only once the data is read, so the items before it have already
// been written and stay.
TEST(Hostile, AChecksumErrorIsAFailureAndLeavesNoPartialFile) {
    TempDir dir;
    const std::string archive = DamagedArchive(dir);
    RecordingQuillet q;
    EXPECT_EQ(q.bUnZip(archive.c_str(), (dir / "dest").c_str(), nullptr), 0);
    EXPECT_EQ(q.result, ZIPENGINE_E_CHECKSUM);
    // The first file is whole; the damaged one stands nowhere, not even half.
    EXPECT_EQ(q.Files(), std::vector<std::string>{"first.txt"});
    EXPECT_EQ(Listing(dir / "dest"), std::vector<std::string>{"first.txt"});

    // Items are numbered from 0, so 1 is the damaged one. The last call shows that the sound item
    // can still be read from the same archive after the failure.
    char buffer[64];
    EXPECT_EQ(q.bUnZipToMem(archive.c_str(), 1, buffer, sizeof buffer), 0);
    EXPECT_EQ(q.result, ZIPENGINE_E_CHECKSUM);
    EXPECT_EQ(q.bUnZipToMem(archive.c_str(), 0, buffer, sizeof buffer), 1);
}

// Item name's size, as its local header and the central directory declare it,
// made to lie; its data and checksum stay true.
void DeclareSize(const std::string& archive, const std::string& name, std::uint32_t size) {
    std::string bytes = ReadFile(archive);
    int patched = 0;
    // signature, offset of the name's length, of the name, of the size
    for (const auto& [signature, lengthAt, nameAt, sizeAt] :
         {std::tuple{"PK\x03\x04", 26, 30, 22}, std::tuple{"PK\x01\x02", 28, 46, 24}}) {
        // Each occurrence of the signature is tried, and the search goes on four bytes later, past
        // the signature just seen.
        for (auto at = bytes.find(signature); at != std::string::npos; at = bytes.find(signature, at + 4)) {
            std::uint16_t length = 0;
            // memcpy is used because the field may lie at an odd address. The bytes are taken in
            // the machine's own order, which has to be little-endian like the ZIP format.
            std::memcpy(&length, &bytes[at + lengthAt], 2);
            // Passes over the headers of other items, and over a signature that happens to occur
            // within compressed data.
            if (length != name.size() || bytes.compare(at + nameAt, length, name) != 0) continue;
            // Only the uncompressed size is replaced. The compressed size is left alone, so the
            // item's data can still be located and read to its end.
            std::memcpy(&bytes[at + sizeAt], &size, 4);
            ++patched;
        }
    }
    // Patching just one of the two places would make the headers contradict each other, which is a
    // different kind of damage from the one meant here.
    ASSERT_EQ(patched, 2) << "one local header and one central entry";
    WriteFile(archive, bytes);
}

struct Lie {
    const char* what;
    std::uint32_t declared;
};
// GoogleTest prints a parameter through this operator, so a failure shows the description instead
// of raw bytes.
std::ostream& operator<<(std::ostream& os, const Lie& lie) { return os << lie.what; }

class LyingSizeTest : public testing::TestWithParam<Lie> {};

TEST_P(LyingSizeTest, FailsTheItemAndWritesNothingPastTheDeclaredSize) {
    TempDir dir;
    // This makes 303000 bytes. The random part hardly shrinks while the run of z shrinks to very
    // little, so the item unpacks to far more than its packed size. The cases 302999 and 303001
    // miss the true size by one byte.
    const std::string held = RandomBytes(3000, 4) + std::string(300000, 'z');
    const std::string archive = dir / "liar.zip";
    MakeArchive(archive, {{"first.txt", "whole and sound"}, {"liar.bin", held, false, true}});
    DeclareSize(archive, "liar.bin", GetParam().declared);

    RecordingQuillet q;
    EXPECT_EQ(q.bUnZip(archive.c_str(), (dir / "dest").c_str(), nullptr), 0);
    EXPECT_EQ(q.result, ZIPENGINE_E_CHECKSUM);
    EXPECT_EQ(q.Files(), std::vector<std::string>{"first.txt"});
    EXPECT_EQ(Listing(dir / "dest"), std::vector<std::string>{"first.txt"}) << "no temporary file stays";

    // Room for more than either size: still nothing lands past the declared one.
    std::vector<char> buffer(2 * held.size(), '\x5A');
    // The buffer holds 606000 bytes, more than the largest declared 400000, so the call cannot
    // fail for lack of room.
    EXPECT_EQ(q.bUnZipToMem(archive.c_str(), 1, buffer.data(), static_cast<std::uint32_t>(buffer.size())), 0);
    EXPECT_EQ(q.result, ZIPENGINE_E_CHECKSUM);
    // Everything from the declared size on must still hold the filler. With 0 declared that is the
    // whole buffer, with 100 all but the first hundred bytes.
    EXPECT_TRUE(std::all_of(buffer.begin() + GetParam().declared, buffer.end(), [](char c) { return c == '\x5A'; }));
}

// Test names may hold only letters, digits and underscores, so they are built from the number, as
// in "Declares302999", and not from the description with its spaces.
INSTANTIATE_TEST_SUITE_P(Sizes, LyingSizeTest,
                         testing::Values(Lie{"nothing", 0}, Lie{"less than it holds", 100},
                                         Lie{"one byte less", 302999}, Lie{"one byte more", 303001},
                                         Lie{"more than it holds", 400000}),
                         [](const auto& info) { return "Declares" + std::to_string(info.param.declared); });

struct PackedLink {
    const char* what;
    const char* link; // below data
    const char* target;
    const char* pattern;
    int recurse;
    const char* named; // in the status
};
std::ostream& operator<<(std::ostream& os, const PackedLink& link) { return os << link.what; }

class PackedLinkTest : public testing::TestWithParam<PackedLink> {};

// A first archive is packed before the link exists; each later attempt must then fail, name the
// link in the status and leave that archive byte for byte as it was.
TEST_P(PackedLinkTest, IsRefusedAndNamedAndTheOldArchiveStays) {
    const PackedLink& c = GetParam();
    TempDir dir;
    WriteFile(dir / "outside/secret.txt", "secret");
    WriteFile(dir / "data/a.txt", "a");
    WriteFile(dir / "data/sub/b.txt", "b");
    const std::string archive = dir / "out.zip";
    Quillet first;
    ASSERT_EQ(first.bZip(archive.c_str(), (dir / "data").c_str(), "a.txt"), 1);
    const std::string before = ReadFile(archive);
    // The target need not exist: "nowhere" gives a link to nothing, which must be refused like the
    // others.
    fs::create_symlink(dir / c.target, dir / ("data/" + std::string(c.link)));
    const auto folderBefore = Listing(dir.path());

    // Once replacing the archive and once appending to it. Both runs start from the same files,
    // since the first must have changed nothing.
    for (int append : {0, 1}) {
        RecordingQuillet q;
        EXPECT_EQ(q.bZip(archive.c_str(), (dir / "data").c_str(), c.pattern, c.recurse, 0, append), 0) << c.what;
        EXPECT_EQ(q.result, ZIPENGINE_E_NAME) << c.what;
        EXPECT_EQ(q.Files(), std::vector<std::string>{"Link refused: " + std::string(c.named)}) << c.what;
        EXPECT_TRUE(ReadFile(archive) == before) << c.what << ": the archive changed";
        // The listing also shows that no half-written archive was left beside the old one.
        EXPECT_EQ(Listing(dir.path()), folderBefore) << c.what;
    }
}

// "sub/away" does not match "*.txt", yet it is refused because the recursive walk would have to
// enter it.
INSTANTIATE_TEST_SUITE_P(
    Links, PackedLinkTest,
    testing::Values(PackedLink{"a file link", "secret.txt", "outside/secret.txt", "*", 0, "secret.txt"},
                    PackedLink{"a link named alone", "secret.txt", "outside/secret.txt", "secret.txt", 0, "secret.txt"},
                    PackedLink{"a file link below", "sub/secret.txt", "outside/secret.txt", "*.txt", 1,
                               "sub/secret.txt"},
                    PackedLink{"a folder link below", "sub/away", "outside", "*.txt", 1, "sub/away"},
                    PackedLink{"a link to nothing", "gone.txt", "nowhere", "*", 0, "gone.txt"}));

// Neither link matters to this call: secret.bin does not match the pattern, and the folder link
// would be entered only by a recursive walk. Refusing them would make the whole folder impossible
// to pack.
TEST(Hostile, ALinkThatWouldNeitherBePackedNorWalkedIsLeftAlone) {
    TempDir dir;
    WriteFile(dir / "outside/secret.bin", "secret");
    WriteFile(dir / "data/a.txt", "a");
    fs::create_symlink(dir / "outside/secret.bin", dir / "data/secret.bin");
    fs::create_directory_symlink(dir / "outside", dir / "data/away");
    RecordingQuillet q;
    ASSERT_EQ(q.bZip((dir / "archive.zip").c_str(), (dir / "data").c_str(), "*.txt"), 1) << q.result;
    EXPECT_EQ(q.Files(), std::vector<std::string>{"a.txt"});
}

TEST(Hostile, AFileThatIsNoArchiveIsRefused) {
    TempDir dir;
    // The text begins with the letters PK but lacks the two bytes that complete a ZIP signature.
    WriteFile(dir / "not.zip", "PK but not really an archive at all");
    Quillet q;
    EXPECT_EQ(q.bUnZip((dir / "not.zip").c_str(), (dir / "dest").c_str(), nullptr), 0);
    EXPECT_EQ(q.result, ZIPENGINE_E_OPEN);
    // An item read from such a file reports its failure through an empty name.
    QuilletItem item((dir / "not.zip").c_str(), 0);
    EXPECT_STREQ(item.name, "");
    // Appending to it fails and leaves it alone.
    WriteFile(dir / "data/a.txt", "a");
    EXPECT_EQ(q.bZip((dir / "not.zip").c_str(), (dir / "data").c_str(), "*", 0, 0, 1), 0);
    EXPECT_EQ(ReadFile(dir / "not.zip"), "PK but not really an archive at all");
}

} // namespace
