// The journal beside the library table: writes append one line each, a read
// folds them in, the journal is folded into a new table once it outgrows it;
// a torn last line is left out, a damaged journal is never overwritten.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

#include "StelvarTestSupport.h"
#include "runtime/Text.h"

namespace stelvar_test {
namespace {

std::u16string DevName(int i) {
    const std::string n = "Dev" + std::to_string(i);
    return std::u16string(n.begin(), n.end());
}

class Journal : public ::testing::Test {
protected:
    std::int32_t IdUsed(std::int32_t id, std::u16string_view name) {
        Arg f(dir.str());
        Arg n(name);
        return CheckIdExist(f.get(), id, n.get());
    }
    std::int32_t NameUsed(std::u16string_view name) {
        Arg f(dir.str());
        Arg n(name);
        return CheckNameExist(f.get(), n.get());
    }
    std::int32_t Delete(std::u16string_view name) {
        Arg f(dir.str());
        Arg n(name);
        return DeleteDeviceFromTable(f.get(), n.get());
    }
    std::int32_t WriteNamed(int i) { return Write(SmallDevice(DevName(i), 1000 + i, 1), dir.str(), Family::Orvalis); }
    fs::path TablePath() const { return dir.path() / "StelvarLibrary.json"; }
    fs::path JournalPath() const { return dir.path() / "StelvarLibrary.journal"; }
    std::vector<std::string> JournalLines() const {
        std::vector<std::string> lines;
        std::istringstream in(ReadBytes(JournalPath()));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The table as stored, entry names in order.
    std::vector<std::string> TableEntries() const {
        std::vector<std::string> names;
        const auto table = nlohmann::json::parse(ReadBytes(TablePath()));
        for (const auto& d : table["devices"]) names.push_back(d["entry"].get<std::string>());
        return names;
    }
    TempDir dir;
};

TEST_F(Journal, WritesAppendUntilTheJournalOutgrowsTheTable) {
    for (int i = 0; i < 20; ++i) ASSERT_EQ(WriteNamed(i), STELVAR_OK);
    const std::string table = ReadBytes(TablePath());
    ASSERT_TRUE(fs::exists(JournalPath()));
    const std::size_t lines = JournalLines().size();
    ASSERT_GT(lines, 0u);

    // The next write only appends: the table stays byte for byte.
    ASSERT_EQ(WriteNamed(20), STELVAR_OK);
    if (fs::exists(JournalPath()) && JournalLines().size() == lines + 1) {
        EXPECT_EQ(ReadBytes(TablePath()), table);
        EXPECT_NE(JournalLines().back().find("\"Dev20.kfx\""), std::string::npos);
    }
    // Rewriting one device again and again outgrows the table: then it is folded in.
    bool folded = false;
    for (int k = 0; k < 200 && !folded; ++k) {
        ASSERT_EQ(WriteNamed(3), STELVAR_OK);
        folded = !fs::exists(JournalPath());
    }
    EXPECT_TRUE(folded);
    std::vector<std::string> expected;
    for (int i = 0; i <= 20; ++i) expected.push_back("Dev" + std::to_string(i) + ".kfx");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(TableEntries(), expected) << "every device once, sorted";
}

TEST_F(Journal, ChecksSeeWhatOnlyTheJournalHolds) {
    for (int i = 0; i < 6; ++i) ASSERT_EQ(WriteNamed(i), STELVAR_OK);
    ASSERT_TRUE(fs::exists(JournalPath()));
    // Another process's view: the files read afresh (the stamp of the journal changes).
    const std::string bytes = ReadBytes(JournalPath());
    fs::remove(JournalPath());
    WriteBytes(JournalPath(), bytes);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(NameUsed(DevName(i)), STELVAR_IN_USE);
        EXPECT_EQ(IdUsed(1000 + i, u"Other"), STELVAR_IN_USE);
    }
    EXPECT_EQ(IdUsed(999, u"Other"), STELVAR_OK);
}

TEST_F(Journal, TornLastLineIsLeftOutAndCutBeforeTheNextAppend) {
    for (int i = 0; i < 4; ++i) ASSERT_EQ(WriteNamed(i), STELVAR_OK);
    ASSERT_TRUE(fs::exists(JournalPath()));
    WriteBytes(JournalPath(), ReadBytes(JournalPath()) + "{\"put\": {\"entry\": \"Dev9");
    EXPECT_EQ(IdUsed(1003, u"Other"), STELVAR_IN_USE);
    EXPECT_EQ(IdUsed(1009, u"Other"), STELVAR_OK) << "the half line names nothing";
    ASSERT_EQ(WriteNamed(4), STELVAR_OK);
    if (fs::exists(JournalPath())) {
        for (const std::string& line : JournalLines()) {
            SCOPED_TRACE(line);
            EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded());
        }
    }
    EXPECT_EQ(NameUsed(u"Dev4"), STELVAR_IN_USE);
}

// A run of writes keeps the journal open: a journal another process put in
// its place between two writes (same lines, another file) gets the next line,
// and one removed by hand is made again.
TEST_F(Journal, NextWriteAppendsToTheJournalThatIsThereNow) {
    for (int i = 0; i < 8; ++i) ASSERT_EQ(WriteNamed(i), STELVAR_OK);
    ASSERT_TRUE(fs::exists(JournalPath()));
    const fs::path copy = dir.path() / "journal-copy";
    fs::copy_file(JournalPath(), copy);
    fs::rename(copy, JournalPath());
    ASSERT_EQ(WriteNamed(8), STELVAR_OK);
    ASSERT_TRUE(fs::exists(JournalPath()));
    EXPECT_NE(JournalLines().back().find("\"Dev8.kfx\""), std::string::npos);

    fs::remove(JournalPath());
    ASSERT_EQ(WriteNamed(9), STELVAR_OK);
    ASSERT_TRUE(fs::exists(JournalPath()));
    EXPECT_NE(JournalLines().back().find("\"Dev9.kfx\""), std::string::npos);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(IdUsed(1000 + i, u"Other"), STELVAR_IN_USE) << i;
}

TEST_F(Journal, DamagedJournalIsNeverOverwrittenAndRemovingItRepairs) {
    for (int i = 0; i < 6; ++i) ASSERT_EQ(WriteNamed(i), STELVAR_OK);
    ASSERT_TRUE(fs::exists(JournalPath()));
    const std::string damaged = "{\"put\": 7}\n" + ReadBytes(JournalPath());
    WriteBytes(JournalPath(), damaged);
    EXPECT_EQ(NameUsed(u"Dev0"), STELVAR_E_TABLE);
    EXPECT_EQ(IdUsed(1, u"Dev0"), STELVAR_E_TABLE);
    EXPECT_EQ(Delete(u"Dev0"), STELVAR_E_TABLE);
    EXPECT_EQ(WriteNamed(7), STELVAR_E_TABLE);
    EXPECT_FALSE(fs::exists(dir.path() / "Dev7.kfx")) << "nothing written";
    EXPECT_EQ(ReadBytes(JournalPath()), damaged);

    fs::remove(JournalPath());
    EXPECT_EQ(WriteNamed(7), STELVAR_OK);
    for (const char16_t* name : {u"Dev0", u"Dev1", u"Dev2", u"Dev7"}) EXPECT_EQ(NameUsed(name), STELVAR_IN_USE);
}

TEST_F(Journal, DeleteFoldsTheJournalIntoTheTable) {
    for (int i = 0; i < 5; ++i) ASSERT_EQ(WriteNamed(i), STELVAR_OK);
    ASSERT_EQ(Delete(u"dev2"), STELVAR_OK);
    EXPECT_FALSE(fs::exists(JournalPath()));
    EXPECT_EQ(TableEntries(), (std::vector<std::string>{"Dev0.kfx", "Dev1.kfx", "Dev3.kfx", "Dev4.kfx"}));
    // The device file is still there: the next look finds it again.
    EXPECT_EQ(NameUsed(u"Dev2"), STELVAR_IN_USE);
}

TEST_F(Journal, DeviceRemovedByHandIsDroppedThoughTheJournalNamesIt) {
    for (int i = 0; i < 4; ++i) ASSERT_EQ(WriteNamed(i), STELVAR_OK);
    ASSERT_TRUE(fs::exists(JournalPath()));
    fs::remove(dir.path() / "Dev3.kfx");
    EXPECT_EQ(NameUsed(u"Dev3"), STELVAR_OK);
    EXPECT_EQ(IdUsed(1003, u"Other"), STELVAR_OK);
}

TEST_F(Journal, NewEntryOfAnotherCaseCopiedInByHandIsStillReplacedInPlace) {
    ASSERT_EQ(WriteNamed(0), STELVAR_OK);
    ASSERT_EQ(WriteNamed(1), STELVAR_OK);
    // Copied in by hand after the folder was looked at.
    fs::copy_file(dir.path() / "Dev1.kfx", dir.path() / "Lamp.KFX");
    ASSERT_EQ(Write(SmallDevice(u"Lamp", 77, 1), dir.str(), Family::Orvalis), STELVAR_OK);
    EXPECT_FALSE(fs::exists(dir.path() / "Lamp.kfx") && fs::exists(dir.path() / "Lamp.KFX") &&
                 !fs::equivalent(dir.path() / "Lamp.kfx", dir.path() / "Lamp.KFX"))
        << "one device, one entry";
    EXPECT_EQ(IdUsed(77, u"Other"), STELVAR_IN_USE);
}

} // namespace
} // namespace stelvar_test

namespace stelvar_test {
namespace {

// A library used over several sessions, each its own process: saves into a
// table with a journal beside it, a later session reads both and saves on
// until the journal is folded into a new table, and every later session
// still finds each device under its name.
TEST_F(Journal, LibraryUsedOverSeveralSessionsKeepsEveryName) {
    // Names as long as the editor allows (12 characters): their entries no
    // longer fit a string's inner buffer.
    const auto name = [](int i) { return u"Spot Wash " + DevName(i).substr(3, 1) + u"0"; };
    const auto entry = [&](int i) { return rt::ToUtf8(name(i)) + ".kfx"; };
    const auto write = [&](int i) { return Write(SmallDevice(name(i), 1000 + i, 1), dir.str(), Family::Orvalis); };
    const auto session = [&](std::vector<int> writes) {
        return InFreshProcess([&, writes] {
            std::string said;
            for (int i : writes) {
                if (const std::int32_t r = write(i); r != STELVAR_OK)
                    said += "write of " + entry(i) + " answered " + std::to_string(r) + "; ";
            }
            return said;
        });
    };
    const auto everyNameKnown = [&](int count) {
        return InFreshProcess([&, count] {
            std::string said;
            for (int i = 0; i < count; ++i) {
                if (NameUsed(name(i)) != STELVAR_IN_USE) said += entry(i) + " unknown; ";
                if (IdUsed(1000 + i, u"Other") != STELVAR_IN_USE) said += "ID of " + entry(i) + " unknown; ";
            }
            if (NameUsed(u"Other") != STELVAR_OK) said += "a name no device has is taken; ";
            return said;
        });
    };
    // Sessions of saves alone, as Save does them (no check in between): each
    // later one starts from the table and the journal the one before left.
    const std::vector<std::vector<int>> sessions = {{0, 1}, {0, 1, 2, 3}, {2, 3, 0, 1, 2, 3, 0, 1}, {4}};
    bool folded = false;
    int devices = 0;
    for (std::size_t s = 0; s < sessions.size(); ++s) {
        SCOPED_TRACE("session " + std::to_string(s + 1));
        const bool hadJournal = fs::exists(JournalPath());
        const std::string tableBefore = fs::exists(TablePath()) ? ReadBytes(TablePath()) : "";
        EXPECT_EQ(session(sessions[s]), "");
        folded = folded || (hadJournal && ReadBytes(TablePath()) != tableBefore);
        for (int i : sessions[s]) devices = std::max(devices, i + 1);
        std::vector<std::string> expected;
        for (int i = 0; i < devices; ++i) expected.push_back(entry(i));
        std::vector<std::string> stored = TableEntries();
        for (const std::string& line : JournalLines())
            stored.push_back(nlohmann::json::parse(line)["put"]["entry"].get<std::string>());
        for (const std::string& e : stored)
            EXPECT_NE(std::find(expected.begin(), expected.end(), e), expected.end()) << "entry \"" << e << "\"";
    }
    EXPECT_TRUE(folded) << "a later session folds the journal it found into a new table";
    EXPECT_EQ(everyNameKnown(devices), "");
}

} // namespace
} // namespace stelvar_test
