// The entry points refuse records they cannot trust, before any file is
// touched, and take whatever names the file system takes.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "zipengine/ZipEngine.h"
#include "zipengine/ZipTokens.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a temporary folder with one packable file, data/a.txt, and collects the tokens
// the test makes so that TearDown can free them.
class RecordsTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("zipengine-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "data");
        std::FILE* f = std::fopen((dir_ / "data/a.txt").c_str(), "w");
        std::fputs("a", f);
        std::fclose(f);
        archive_ = (dir_ / "out.zip").string();
        items_ = (dir_ / "data/*").string();
    }
    // Runs after a failed ASSERT as well, so neither tokens nor files are left for the next test.
    void TearDown() override {
        for (std::uint32_t t : tokens_) ZipTokenFree(t);
        fs::remove_all(dir_);
    }
    // Registers a string with its closing zero, hence size + 1. A token resolves to the very
    // pointer it was given, so the string must outlive its use and stay unchanged; the members
    // archive_ and items_ do that for the records.
    std::uint32_t Text(const std::string& s) {
        tokens_.push_back(
            ZipTokenNew(ZIPTOKEN_TEXT, const_cast<char*>(s.c_str()), static_cast<std::uint32_t>(s.size() + 1)));
        return tokens_.back();
    }
    // Builds a valid record from the present values of archive_ and items_, so set those first.
    // Fields not named here stay zero.
    ZipCmd PackCmd() {
        ZipCmd cmd{};
        cmd.size = sizeof cmd;
        cmd.function = ZIPENGINE_PACK;
        cmd.archive = Text(archive_);
        cmd.items = Text(items_);
        cmd.level = 5;
        return cmd;
    }

    fs::path dir_;
    std::string archive_, items_;
    std::vector<std::uint32_t> tokens_;
};

// Spoils one field of a good record at a time and expects the argument error with no archive
// written.
TEST_F(RecordsTest, AGoodRecordPacksAndABadOneTouchesNothing) {
    EXPECT_EQ(dzip(nullptr), ZIPENGINE_E_ARGUMENT);
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture; the token of the unterminated
        // text is passed in as the second argument instead.
        void (*spoil)(ZipCmd&, std::uint32_t);
    };
    // Four characters without a closing zero, registered with their exact size, so the end of the
    // text cannot be found within it.
    char unterminated[4] = {'a', 'b', 'c', 'd'};
    const std::uint32_t noEnd = ZipTokenNew(ZIPTOKEN_TEXT, unterminated, sizeof unterminated);
    tokens_.push_back(noEnd);
    // Adding 1 << 24 changes the top byte of the items token and keeps its lower 24 bits, which
    // makes it a token that was never handed out.
    for (const Case& c : {Case{"size", [](ZipCmd&r, std::uint32_t) { r.size = 219; }},
                          Case{"function", [](ZipCmd&r, std::uint32_t) { r.function = 8; }},
                          Case{"no archive", [](ZipCmd&r, std::uint32_t) { r.archive = 0; }},
                          Case{"stale items", [](ZipCmd&r, std::uint32_t) { r.items += 1u << 24; }},
                          Case{"text without its end", [](ZipCmd&r, std::uint32_t t) { r.items = t; }},
                          Case{"text for a callback", [](ZipCmd&r, std::uint32_t) { r.status = r.archive; }},
                          Case{"callback for a user value", [](ZipCmd&r, std::uint32_t) { r.statusUser = r.items; }}}) {
        // A fresh record for each case keeps the damage of one from reaching the next.
        ZipCmd cmd = PackCmd();
        c.spoil(cmd, noEnd);
        EXPECT_EQ(dzip(&cmd), ZIPENGINE_E_ARGUMENT) << c.what;
        EXPECT_FALSE(fs::exists(archive_)) << c.what;
    }
    // The same record unspoiled must succeed, which shows that the refusals above came from the
    // spoiled field.
    ZipCmd good = PackCmd();
    EXPECT_EQ(dzip(&good), ZIPENGINE_OK);
    EXPECT_TRUE(fs::exists(archive_));
}

TEST_F(RecordsTest, BuffersMustHoldWhatTheRecordSays) {
    ZipCmd pack = PackCmd();
    // The unpack calls below read this archive, so the test stops here if it cannot be made.
    ASSERT_EQ(dzip(&pack), ZIPENGINE_OK);
    char buffer[8] = {};
    UnzipCmd cmd{};
    cmd.size = sizeof cmd;
    cmd.function = ZIPENGINE_UNPACK_MEM;
    cmd.archive = Text(archive_);
    cmd.index = 0;
    // Registered as 1 byte, claimed as 8: refused.
    const std::uint32_t small = ZipTokenNew(ZIPTOKEN_BUFFER, buffer, 1);
    tokens_.push_back(small);
    cmd.buffer = small;
    cmd.bufferSize = sizeof buffer;
    EXPECT_EQ(dunzip(&cmd), ZIPENGINE_E_ARGUMENT);
    // Claim and registration now agree, and the one byte of a.txt just fits.
    cmd.bufferSize = 1;
    EXPECT_EQ(dunzip(&cmd), ZIPENGINE_OK);
    EXPECT_EQ(buffer[0], 'a');

    ItemInfo info{};
    cmd.function = ZIPENGINE_ITEM_INFO;
    const std::uint32_t infoToken = ZipTokenNew(ZIPTOKEN_BUFFER, &info, sizeof info);
    tokens_.push_back(infoToken);
    cmd.info = infoToken;
    EXPECT_EQ(dunzip(&cmd), ZIPENGINE_E_ARGUMENT) << "an ItemInfo without its size";
    // The caller has to fill in the size before the call; with that alone changed, the same record
    // is accepted.
    info.size = sizeof info;
    EXPECT_EQ(dunzip(&cmd), ZIPENGINE_OK);
    EXPECT_STREQ(info.name, "a.txt");
    EXPECT_EQ(info.itemSize, 1u);
    // The rest of the record was accepted just before, so this refusal is down to the function
    // number.
    cmd.function = 3;
    EXPECT_EQ(dunzip(&cmd), ZIPENGINE_E_ARGUMENT);
}

} // namespace

// The engine's own paths have no length of their own: an archive named up to
// the file system's 255 bytes is made and added to, with nothing left beside.
TEST_F(RecordsTest, ArchivesOfTheLongestNamesAreMadeAndAddedTo) {
    std::FILE* f = std::fopen((dir_ / "data/b.txt").c_str(), "w");
    std::fputs("b", f);
    std::fclose(f);
    // The lengths include ".zip": 241 means 237 letters and the four characters of the ending.
    for (std::size_t length : {241, 249, 255}) {
        const std::string name = std::string(length - 4, 'z') + ".zip";
        archive_ = (dir_ / name).string();
        items_ = (dir_ / "data/a.txt").string();
        ZipCmd first = PackCmd();
        EXPECT_EQ(dzip(&first), ZIPENGINE_OK) << length;
        items_ = (dir_ / "data/b.txt").string();
        // Packs into the archive that now exists. Assigning items_ changes the text behind the
        // first record's token, so a new record with new tokens is needed.
        ZipCmd more = PackCmd();
        EXPECT_EQ(dzip(&more), ZIPENGINE_OK) << length << " added to";

        ItemInfo info{};
        info.size = sizeof info;
        UnzipCmd query{};
        query.size = sizeof query;
        query.function = ZIPENGINE_ITEM_INFO;
        query.archive = Text(archive_);
        // Index 1 is the second item. Finding b.txt there shows that it was added behind a.txt and
        // did not replace it.
        query.index = 1;
        const std::uint32_t infoToken = ZipTokenNew(ZIPTOKEN_BUFFER, &info, sizeof info);
        tokens_.push_back(infoToken);
        query.info = infoToken;
        EXPECT_EQ(dunzip(&query), ZIPENGINE_OK) << length;
        EXPECT_STREQ(info.name, "b.txt") << length;

        std::vector<std::string> entries;
        for (const auto& entry : fs::directory_iterator(dir_)) entries.push_back(entry.path().filename().string());
        // A directory is listed in no particular order, so the names are sorted before they are
        // compared.
        std::sort(entries.begin(), entries.end());
        EXPECT_EQ(entries, (std::vector<std::string>{"data", name})) << length;
        // Otherwise the next length would find this archive in its listing and fail.
        fs::remove(archive_);
    }
}
