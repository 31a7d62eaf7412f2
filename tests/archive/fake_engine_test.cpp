// The library against a stand-in engine: the records byte for byte, the
// tokens behind their pointer fields, quoting, status texts and stopping.
#include <cstring>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "ArchiveTestSupport.h"
#include "FakeEngine.h"
#include "zipengine/ZipTokens.h"

namespace {

using namespace archive_test;

// Copied with memcpy because record fields need not be aligned: one token of the unpacking record
// sits at offset 130.
std::uint32_t U32(const std::vector<unsigned char>& r, std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, r.data() + at, 4);
    return v;
}
std::uint16_t U16(const std::vector<unsigned char>& r, std::size_t at) {
    std::uint16_t v;
    std::memcpy(&v, r.data() + at, 2);
    return v;
}

// Checks the fixed values of a record and that every byte outside the fields
// named is 0. pointers: fields that must hold a token; values: fields of
// fixed width and value.
void ExpectRecord(const std::vector<unsigned char>& r, std::size_t size, const std::set<std::size_t>& pointers,
                  const std::map<std::size_t, std::pair<int, std::uint32_t>>& values) {
    // Guards the reads below. A failed ASSERT leaves this helper only, and the calling test goes
    // on.
    ASSERT_EQ(r.size(), size);
    std::vector<bool> named(size, false);
    for (std::size_t at : pointers) {
        // Token numbers differ from call to call, so being non-zero is all that can be checked
        // here.
        EXPECT_NE(U32(r, at), 0u) << "pointer field at " << at;
        for (int i = 0; i < 4; ++i) named[at + i] = true;
    }
    for (const auto& [at, field] : values) {
        const auto [width, value] = field;
        // The key is the field's byte offset and the pair its width and value: {36, {4, 7}} means
        // that the four bytes at 36 hold 7.
        EXPECT_EQ(width == 2 ? U16(r, at) : U32(r, at), value) << "field at " << at;
        for (int i = 0; i < width; ++i) named[at + i] = true;
    }
    for (std::size_t i = 0; i < size; ++i) {
        // A field the library set but the test did not list shows up here as a non-zero byte.
        if (!named[i]) {
            EXPECT_EQ(r[i], 0) << "byte " << i;
        }
    }
}

class FakeEngineTest : public testing::Test {
protected:
    void SetUp() override {
        FakeDzip().Reset();
        FakeDunzip().Reset();
        liveBefore_ = ZipTokenLiveCount();
    }
    // No token outlives its call, and the record's are stale afterwards.
    void ExpectTokensGone(const std::vector<unsigned char>& record, std::initializer_list<std::size_t> fields) {
        EXPECT_EQ(ZipTokenLiveCount(), liveBefore_);
        for (std::size_t at : fields) {
            void* data = nullptr;
            // The number is still in the copied record, but it must no longer resolve, neither as
            // a text nor as a callback.
            EXPECT_EQ(ZipTokenGet(U32(record, at), ZIPTOKEN_TEXT, &data, nullptr), 0) << at;
            EXPECT_EQ(ZipTokenGetProc(U32(record, at)), nullptr) << at;
        }
    }

    TempDir dir_;
    std::uint32_t liveBefore_ = 0;
};

TEST_F(FakeEngineTest, ZipCmdHoldsExactlyItsFields) {
    Quillet q;
    // 7 and 9 are unusual values on purpose of tracing: they must turn up at offsets 36 and 68 of
    // the record.
    ASSERT_EQ(q.bZip((dir_ / "out.zip").c_str(), dir_.path().c_str(), "*.txt", 7, 9, 1), 1);
    const FakeEngineState& s = FakeDzip();
    ASSERT_EQ(s.calls, 1);
    ExpectRecord(s.record, 220, {8, 12, 16, 20, 24, 28, 88},
                 {{0, {4, 220}},
                  {4, {4, 4}},
                  {36, {4, 7}},
                  {40, {4, 5}},
                  {44, {4, 1}},
                  {56, {4, 1}},
                  {68, {4, 9}},
                  {84, {4, 1}},
                  {120, {4, 1}},
                  {156, {2, 0}},
                  {158, {2, 0x4003}},
                  {188, {4, 1}}});
    // Equal token numbers mean that one token was made and used twice.
    EXPECT_EQ(U32(s.record, 16), U32(s.record, 24)) << "one status callback in both fields";
    EXPECT_EQ(U32(s.record, 20), U32(s.record, 28)) << "the object in both user-value fields";
    EXPECT_TRUE(s.userResolved);
    EXPECT_EQ(s.archive, dir_ / "out.zip");
    // The library joins folder and pattern into one path for the engine.
    EXPECT_EQ(s.items, dir_ / "*.txt");
    EXPECT_EQ(s.comment, "Lumivane Pack File");
    // Offsets 24 and 28 are left out because they hold the same tokens as 16 and 20.
    ExpectTokensGone(s.record, {8, 12, 16, 20, 88});
}

TEST_F(FakeEngineTest, UnzipCmdToAFolder) {
    Quillet q;
    ASSERT_EQ(q.bUnZip((dir_ / "in.zip").c_str(), (dir_ / "dest").c_str(), "*.txt", 0), 1);
    // A reference to the shared state, so after the second call below s shows the new record.
    const FakeEngineState& s = FakeDunzip();
    // Offset 20 holds the item index; all bits set is -1, meaning no single item. Offset 52 holds
    // the last argument, here 0.
    ExpectRecord(s.record, 170, {8, 16, 24, 60, 64, 68, 72},
                 {{0, {4, 170}},
                  {4, {4, 8}},
                  {20, {4, 0xFFFFFFFF}},
                  {36, {4, 1}},
                  {40, {4, 1}},
                  {52, {4, 0}},
                  {108, {2, 0x4002}}});
    EXPECT_EQ(s.archive, dir_ / "in.zip");
    EXPECT_EQ(s.items, "*.txt");
    EXPECT_EQ(s.folder, dir_ / "dest");
    ExpectTokensGone(s.record, {8, 16, 24, 60, 64});

    // No pattern leaves its field empty; the option's default is 1.
    ASSERT_EQ(q.bUnZip((dir_ / "in.zip").c_str(), (dir_ / "dest").c_str(), nullptr), 1);
    EXPECT_EQ(U32(s.record, 16), 0u);
    EXPECT_EQ(U32(s.record, 52), 1u);
}

TEST_F(FakeEngineTest, UnzipCmdIntoMemory) {
    Quillet q;
    char buffer[77];
    ASSERT_EQ(q.bUnZipToMem((dir_ / "in.zip").c_str(), 3, buffer, sizeof buffer), 1);
    const FakeEngineState& s = FakeDunzip();
    // Offsets 16 and 24, pattern and folder, are not listed and so must be 0. The index 3 stands
    // at 20 and the buffer's size 77 at 134.
    ExpectRecord(s.record, 170, {8, 60, 64, 68, 72, 130},
                 {{0, {4, 170}},
                  {4, {4, 9}},
                  {20, {4, 3}},
                  {36, {4, 1}},
                  {40, {4, 1}},
                  {52, {4, 1}},
                  {108, {2, 0x4002}},
                  {134, {4, 77}},
                  {138, {4, 0}}});
    EXPECT_EQ(s.bufferExtent, 77u) << "the buffer's token carries its size";
    ExpectTokensGone(s.record, {8, 60, 64, 130});
}

TEST_F(FakeEngineTest, UnzipCmdForItemInformation) {
    // Set before the item is made, because its constructor already calls the engine.
    FakeDunzip().infoName = "dir/a.txt";
    FakeDunzip().infoValue = 1234;
    QuilletItem item((dir_ / "in.zip").c_str(), 5);
    const FakeEngineState& s = FakeDunzip();
    // No object: the callback is named, its user value is empty.
    ExpectRecord(
        s.record, 170, {8, 60, 68, 142},
        {{0, {4, 170}}, {4, {4, 7}}, {20, {4, 5}}, {36, {4, 1}}, {40, {4, 1}}, {52, {4, 1}}, {108, {2, 0x4002}}});
    ASSERT_EQ(s.infoAtCall.size(), 2150u);
    EXPECT_EQ(U32(s.infoAtCall, 0), 2150u);
    EXPECT_TRUE(std::all_of(s.infoAtCall.begin() + 4, s.infoAtCall.end(), [](unsigned char b) { return b == 0; }));
    EXPECT_STREQ(item.name, "dir/a.txt");
    EXPECT_EQ(item.value, 1234);
    ExpectTokensGone(s.record, {8, 60, 142});
}

TEST_F(FakeEngineTest, ItemPathWithABlankReachesTheEngineQuoted) {
    struct Case {
        std::string folder, pattern, items;
    };
    // A blank in the folder or in the pattern puts quotes around the whole joined path. Without
    // one there are no quotes: backslashes become slashes, a leading one does not double the
    // separator, and a final "/." is dropped.
    for (const Case& c : {Case{dir_ / "my data", "*.txt", "\"" + (dir_ / "my data/*.txt") + "\""},
                          Case{dir_ / "data", "a b.txt", "\"" + (dir_ / "data/a b.txt") + "\""},
                          Case{dir_ / "data", "\\sub\\a.txt", dir_ / "data/sub/a.txt"},
                          Case{dir_ / "data/.", "a.txt", dir_ / "data/a.txt"}}) {
        Quillet q;
        ASSERT_EQ(q.bZip((dir_ / "out.zip").c_str(), c.folder.c_str(), c.pattern.c_str(), 0, 0, 1), 1);
        EXPECT_EQ(FakeDzip().items, c.items);
    }
}

TEST_F(FakeEngineTest, PathsThatDoNotFitNeverReachTheEngine) {
    const std::string deep = "/" + std::string(240, 'd');
    Quillet q;
    // The folder has 241 characters, the slash 1 and the pattern 28: 270 together, more than the
    // 259 a path may have.
    EXPECT_EQ(q.bZip((dir_ / "out.zip").c_str(), deep.c_str(), "a file name that is long.txt"), 0);
    EXPECT_EQ(q.result, ZIPENGINE_E_ARGUMENT);
    // Quotes would make this one too long.
    const std::string nearly = "/" + std::string(254, 'd') + "/a b";
    // nearly has 1 + 254 + 4 = 259 characters, and the two quotes for its blank would bring it to
    // 261.
    EXPECT_EQ(q.bZip((dir_ / "out.zip").c_str(), nearly.c_str(), nullptr), 0);
    EXPECT_EQ(q.bUnZip("", "/tmp", nullptr), 0);
    EXPECT_EQ(q.bUnZipToMem(nullptr, 0, nullptr, 0), 0);
    // The mode is still the one of a new object, so a refused call does not count as an operation.
    EXPECT_EQ(q.mode, -1);
    EXPECT_EQ(FakeDzip().calls + FakeDunzip().calls, 0);
}

TEST_F(FakeEngineTest, StatusTextsReachTheObjectBetweenBeginAndDone) {
    // Each entry is a status text and the number sent with it, which comes back as the last field
    // of the notice.
    FakeDzip().script = {{"Item 1 of 2", 10}, {"a.txt", 10}, {"Item 2 of 2", 20}, {"sub/b.txt", 20}};
    FakeDzip().result = 0;
    RecordingQuillet q;
    ASSERT_EQ(q.bZip((dir_ / "out.zip").c_str(), dir_.path().c_str(), "*", 0, 0, 1), 1);
    // A Heard lists kind, text, two numbers and the value. In begin and done the first number is
    // the mode: 0 for packing, 1 for a folder, 2 for memory.
    EXPECT_EQ(q.heard, (std::vector<Heard>{{"begin", "", 0, 0, 0},
                                           {"progress", "", 1, 2, 10},
                                           {"file", "a.txt", 0, 0, 10},
                                           {"progress", "", 2, 2, 20},
                                           {"file", "sub/b.txt", 0, 0, 20},
                                           {"done", "", 0, 0, 0}}));
    EXPECT_EQ(FakeDzip().answers, (std::vector<std::int32_t>{0, 0, 0, 0}));

    // While unpacking, the file name is what follows the colon: "Unpacked: a.txt" gives a.txt,
    // "ends:" gives an empty name, and a text without a colon gives no notice.
    FakeDunzip().script = {{"Item 1 of 3", 5}, {"Unpacked: a.txt", 5}, {"no colon", 6}, {"ends:", 7}};
    q.heard.clear();
    ASSERT_EQ(q.bUnZip((dir_ / "out.zip").c_str(), dir_.path().c_str(), nullptr), 1);
    EXPECT_EQ(q.heard, (std::vector<Heard>{{"begin", "", 1, 0, 0},
                                           {"progress", "", 1, 3, 5},
                                           {"file", "a.txt", 0, 0, 5},
                                           {"file", "", 0, 0, 7},
                                           {"done", "", 1, 0, 0}}));

    q.heard.clear();
    char buffer[4];
    ASSERT_EQ(q.bUnZipToMem((dir_ / "out.zip").c_str(), 0, buffer, sizeof buffer), 1);
    // The same script is still set, but unpacking into memory passes on the progress text alone.
    EXPECT_EQ(q.heard, (std::vector<Heard>{{"begin", "", 2, 0, 0}, {"progress", "", 1, 3, 5}, {"done", "", 2, 0, 0}}));
}

TEST_F(FakeEngineTest, OnItemTranslatesByMode) {
    struct Case {
        std::int32_t mode;
        const char* text;
        std::vector<Heard> heard;
    };
    // "Item 3 of 10" becomes progress in each of the four modes. Other texts become file notices
    // in mode 0, whole, and in mode 1, from after the colon; modes 2 and -1 drop them.
    const std::vector<Case> cases = {
        {0, "Item 3 of 10", {{"progress", "", 3, 10, 55}}},
        {1, "Item 3 of 10", {{"progress", "", 3, 10, 55}}},
        {2, "Item 3 of 10", {{"progress", "", 3, 10, 55}}},
        {-1, "Item 3 of 10", {{"progress", "", 3, 10, 55}}},
        {0, "name: a.txt", {{"file", "name: a.txt", 0, 0, 55}}},
        {1, "name: a.txt", {{"file", "a.txt", 0, 0, 55}}},
        {1, "no colon", {}},
        {2, "name: a.txt", {}},
        {-1, "a.txt", {}},
    };
    for (const Case& c : cases) {
        RecordingQuillet q;
        q.mode = c.mode;
        // Called directly, without an engine, so the mode set above is the one that decides.
        q.OnItem(c.text, 55);
        EXPECT_EQ(q.heard, c.heard) << c.mode << " " << c.text;
    }
}

TEST_F(FakeEngineTest, StopAnswersTheEngineUntilTheNextOperation) {
    FakeDzip().script = {{"Item 1 of 3", 1}, {"a.txt", 1}, {"Item 2 of 3", 1}, {"b.txt", 1}};
    RecordingQuillet q;
    q.stopAtFile = 1;
    EXPECT_EQ(q.bZip((dir_ / "out.zip").c_str(), dir_.path().c_str(), "*", 0, 0, 1), 0);
    EXPECT_EQ(q.result, ZIPENGINE_E_STOPPED);
    // The progress text is answered with 0 and a.txt with 1; the last two texts of the script are
    // then not sent.
    EXPECT_EQ(FakeDzip().answers, (std::vector<std::int32_t>{0, 1}));
    // The flag outlives the operation it stopped and still answers 1 here.
    EXPECT_EQ(q.OnAskStop(), 1);
    // A stopped operation closes with its done notice too.
    EXPECT_EQ(q.heard.back().kind, "done");

    // The next operation starts with the flag cleared.
    q.stopAtFile = 0;
    EXPECT_EQ(q.bZip((dir_ / "out.zip").c_str(), dir_.path().c_str(), "*", 0, 0, 1), 1);
    EXPECT_EQ(FakeDzip().answers, (std::vector<std::int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(q.OnAskStop(), 0);
}

TEST_F(FakeEngineTest, StatusProcWithoutAUserValueReportsToNobody) {
    FakeDzip().script = {{"Item 1 of 1", 1}, {"a.txt", 1}};
    FakeDzip().passUser = false;
    RecordingQuillet q;
    q.Stop(); // would answer 1 if it were asked
    ASSERT_EQ(q.bZip((dir_ / "out.zip").c_str(), dir_.path().c_str(), "*", 0, 0, 1), 1);
    EXPECT_EQ(FakeDzip().answers, (std::vector<std::int32_t>{0, 0}));
    // These two come from bZip itself and not through the callback, so they arrive even without a
    // user value.
    EXPECT_EQ(q.heard.size(), 2u) << "only begin and done";
}

TEST_F(FakeEngineTest, MakingAnArchiveAnewKeepsTheOldOneUntilTheEngineSucceeds) {
    const std::string archive = dir_ / "out.zip";
    WriteFile(archive, "old archive");
    Quillet q;

    // The engine sees no archive to add to, and a failure brings the old one back.
    FakeDzip().result = ZIPENGINE_E_READ;
    EXPECT_EQ(q.bZip(archive.c_str(), dir_.path().c_str(), "*", 0, 0, 0), 0);
    // Noted during the engine's call: the old archive was out of its path by then, though it is
    // back after the failure.
    EXPECT_FALSE(FakeDzip().archiveExisted);
    EXPECT_EQ(ReadFile(archive), "old archive");
    // One entry means that the copy set aside did not stay behind.
    EXPECT_EQ(Listing(dir_.path()), std::vector<std::string>{"out.zip"});

    // Appending leaves the archive for the engine.
    FakeDzip().result = 0;
    EXPECT_EQ(q.bZip(archive.c_str(), dir_.path().c_str(), "*", 0, 0, 1), 1);
    EXPECT_TRUE(FakeDzip().archiveExisted);
    EXPECT_EQ(ReadFile(archive), "old archive");

    // Success without append: the old archive is gone.
    EXPECT_EQ(q.bZip(archive.c_str(), dir_.path().c_str(), "*", 0, 0, 0), 1);
    EXPECT_FALSE(FakeDzip().archiveExisted);
    EXPECT_TRUE(Listing(dir_.path()).empty());
}

TEST_F(FakeEngineTest, AnItemIsFilledOnlyFromAGoodAnswer) {
    QuilletItem empty;
    EXPECT_STREQ(empty.name, "");
    EXPECT_EQ(empty.value, 0);
    // Without an index the default is -1, which asks for nothing.
    QuilletItem noIndex((dir_ / "in.zip").c_str());
    EXPECT_EQ(noIndex.bGet(nullptr, 0), 0);
    EXPECT_EQ(FakeDunzip().calls, 0) << "no archive or index -1 never calls the engine";

    FakeDunzip().infoName = "first.txt";
    FakeDunzip().infoValue = 7;
    QuilletItem item((dir_ / "in.zip").c_str(), 0);
    // This filled item is the baseline: the failing calls below must leave its name and value
    // alone.
    ASSERT_STREQ(item.name, "first.txt");

    struct Case {
        const char* what;
        std::int32_t result;
        std::string name;
        bool unterminated;
    };
    // Three answers to refuse: an error code, a name one character too long, and a name field
    // without a NUL. In the last two the engine itself reports success, so the name has to be
    // checked.
    for (const Case& c :
         {Case{"engine failure", ZIPENGINE_E_OPEN, "other.txt", false},
          Case{"name of 260 characters", 0, std::string(260, 'n'), false}, Case{"name without its end", 0, "", true}}) {
        FakeDunzip().result = c.result;
        FakeDunzip().infoName = c.name;
        FakeDunzip().infoNameUnterminated = c.unterminated;
        FakeDunzip().infoValue = 99;
        EXPECT_EQ(item.bGet((dir_ / "in.zip").c_str(), 1), 0) << c.what;
        EXPECT_STREQ(item.name, "first.txt") << c.what;
        EXPECT_EQ(item.value, 7) << c.what;
    }
    // Clears the unterminated flag that the last case left set.
    FakeDunzip().Reset();
    // 259 characters is the longest name taken, one less than the 260 refused above.
    FakeDunzip().infoName = std::string(259, 'n');
    EXPECT_EQ(item.bGet((dir_ / "in.zip").c_str(), 1), 1);
    EXPECT_EQ(std::string(item.name), std::string(259, 'n'));

    QuilletItem copy = item;
    // Compares the whole object, so bytes of the name after its NUL must be copied as well.
    EXPECT_EQ(std::memcmp(&copy, &item, sizeof item), 0);
}

TEST_F(FakeEngineTest, CopiesCarryModeResultAndStopFlag) {
    Quillet a;
    a.mode = 1;
    a.result = 5;
    a.Stop();
    // Copy construction here and assignment below are separate paths, and both must carry all
    // three fields.
    Quillet b(a);
    Quillet c;
    c = a;
    for (const Quillet* q : {&b, &c}) {
        EXPECT_EQ(q->mode, 1);
        EXPECT_EQ(q->result, 5);
        EXPECT_EQ(q->stopFlag, 1);
    }
    // An object not yet used has mode -1, which belongs to no operation.
    Quillet fresh;
    EXPECT_EQ(fresh.mode, -1);
    EXPECT_EQ(fresh.result, 0);
    EXPECT_EQ(fresh.stopFlag, 0);
}

} // namespace
