// Broken, foreign and future files give a clean nonzero result, and the
// record they were to fill keeps everything but the name asked for.
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "StelvarTestSupport.h"

namespace stelvar_test {
namespace {

using nlohmann::ordered_json;

// Damages a good device file in one way per row and states what both loaders must answer. The
// fixture has the library write the good file, each test puts a changed copy in its place, and
// LoadWhole and LoadHeader load it and compare the record with its state before. The two results
// differ where the damage lies outside what the list loader needs: a file without "device" is
// damaged for LoadSingleDevice but fine for LoadDeviceList.
struct BrokenFile {
    const char* what;
    // Gets the text of the good file; rows that replace the whole content ignore it.
    std::function<std::string(const std::string& good)> make;
    std::int32_t full;   // LoadSingleDevice
    std::int32_t header; // LoadDeviceList
};

// Changes the parsed file and writes it out again. ordered_json keeps the keys in their order, so
// only the change itself sets the result apart from the good file, not a moved header.
std::string Edit(const std::string& good, const std::function<void(ordered_json&)>& change) {
    ordered_json j = ordered_json::parse(good);
    change(j);
    return j.dump(1);
}

// Works on the raw text, for content the JSON library would not write, such as ill-formed UTF-8 or
// 1e400. Only the first match is replaced. Without a match the text stays good, and the row then
// fails because the load succeeds.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
    auto p = s.find(from);
    if (p != std::string::npos) s.replace(p, from.size(), to);
    return s;
}

// Strings with a NUL inside are built with an explicit length, 11 for the binary row and 7 for the
// changed key, since a plain literal would end at the first NUL.
const BrokenFile kBroken[] = {
    {"empty", [](auto&) { return std::string(); }, STELVAR_E_DAMAGED, STELVAR_E_DAMAGED},
    {"not json", [](auto&) { return std::string("Lumivane device v3\n"); }, STELVAR_E_DAMAGED, STELVAR_E_DAMAGED},
    {"binary", [](auto&) { return std::string("\x89PNG\r\n\x1a\n\0\0\0", 11); }, STELVAR_E_DAMAGED, STELVAR_E_DAMAGED},
    {"array", [](auto&) { return std::string("[1, 2]"); }, STELVAR_E_FOREIGN, STELVAR_E_FOREIGN},
    {"number", [](auto&) { return std::string("42"); }, STELVAR_E_FOREIGN, STELVAR_E_FOREIGN},
    {"empty object", [](auto&) { return std::string("{}"); }, STELVAR_E_FOREIGN, STELVAR_E_FOREIGN},
    {"other format", [](auto& g) { return Replace(g, "Stelvar device", "Stelvar library"); }, STELVAR_E_FOREIGN,
     STELVAR_E_FOREIGN},
    {"format not a string", [](auto& g) { return Edit(g, [](auto& j) { j["format"] = 1; }); }, STELVAR_E_FOREIGN,
     STELVAR_E_FOREIGN},
    {"future version", [](auto& g) { return Edit(g, [](auto& j) { j["version"] = 2; }); }, STELVAR_E_FUTURE,
     STELVAR_E_FUTURE},
    {"far future version", [](auto& g) { return Replace(g, "\"version\": 1", "\"version\": 18446744073709551615"); },
     STELVAR_E_FUTURE, STELVAR_E_FUTURE},
    {"version 0", [](auto& g) { return Edit(g, [](auto& j) { j["version"] = 0; }); }, STELVAR_E_DAMAGED,
     STELVAR_E_DAMAGED},
    {"version as text", [](auto& g) { return Edit(g, [](auto& j) { j["version"] = "1"; }); }, STELVAR_E_DAMAGED,
     STELVAR_E_DAMAGED},
    {"version as float", [](auto& g) { return Replace(g, "\"version\": 1", "\"version\": 1.0"); }, STELVAR_E_DAMAGED,
     STELVAR_E_DAMAGED},
    {"version missing", [](auto& g) { return Edit(g, [](auto& j) { j.erase("version"); }); }, STELVAR_E_DAMAGED,
     STELVAR_E_DAMAGED},
    {"other family", [](auto& g) { return Edit(g, [](auto& j) { j["family"] = "Talvek"; }); }, STELVAR_E_FOREIGN,
     STELVAR_E_FOREIGN},
    {"unknown family", [](auto& g) { return Edit(g, [](auto& j) { j["family"] = "Brimsa"; }); }, STELVAR_E_FOREIGN,
     STELVAR_E_FOREIGN},
    {"id as text", [](auto& g) { return Edit(g, [](auto& j) { j["header"]["id"] = "10"; }); }, STELVAR_E_DAMAGED,
     STELVAR_E_DAMAGED},
    {"id beyond 32 bits", [](auto& g) { return Edit(g, [](auto& j) { j["header"]["id"] = 2147483648LL; }); },
     STELVAR_E_DAMAGED, STELVAR_E_DAMAGED},
    {"id huge", [](auto& g) { return Replace(g, "\"id\": 10", "\"id\": 1e400"); }, STELVAR_E_DAMAGED,
     STELVAR_E_DAMAGED},
    {"id below 32 bits", [](auto& g) { return Replace(g, "\"id\": 10", "\"id\": -99999999999999999999"); },
     STELVAR_E_DAMAGED, STELVAR_E_DAMAGED},
    {"family id 256", [](auto& g) { return Edit(g, [](auto& j) { j["header"]["familyId"] = 256; }); },
     STELVAR_E_DAMAGED, STELVAR_E_DAMAGED},
    {"header missing", [](auto& g) { return Edit(g, [](auto& j) { j.erase("header"); }); }, STELVAR_E_DAMAGED,
     STELVAR_E_DAMAGED},
    {"header name missing", [](auto& g) { return Edit(g, [](auto& j) { j["header"].erase("name"); }); },
     STELVAR_E_DAMAGED, STELVAR_E_DAMAGED},
    {"header an array", [](auto& g) { return Edit(g, [](auto& j) { j["header"] = ordered_json::array({1}); }); },
     STELVAR_E_DAMAGED, STELVAR_E_DAMAGED},
    {"device missing", [](auto& g) { return Edit(g, [](auto& j) { j.erase("device"); }); }, STELVAR_E_DAMAGED,
     STELVAR_OK},
    {"129 parameters",
     [](auto& g) {
         // The added entries are copies of a good parameter, so the length of the list is what
         // gets tested, not its content.
         return Edit(g, [](auto& j) {
             auto& p = j["device"]["params"];
             while (p.size() < 129) p.push_back(p[0]);
         });
     },
     STELVAR_E_DAMAGED, STELVAR_OK},
    {"257 steps",
     [](auto& g) {
         // Only the first parameter's list grows; the header is untouched, so the list loader
         // still succeeds.
         return Edit(g, [](auto& j) {
             auto& s = j["device"]["params"][0]["steps"];
             while (s.size() < 257) s.push_back(s[0]);
         });
     },
     STELVAR_E_DAMAGED, STELVAR_OK},
    {"9 wheel slots",
     [](auto& g) {
         // Counts on the good file having at least one slot here to copy.
         return Edit(g, [](auto& j) {
             auto& w = j["device"]["params"][0]["wheels"];
             while (w.size() < 9) w.push_back(w[0]);
         });
     },
     STELVAR_E_DAMAGED, STELVAR_OK},
    {"25 control steps",
     [](auto& g) {
         // The good file has 24 control steps. This row makes 25 and the next one 23, and both are
         // refused: the number is fixed, not an upper limit.
         return Edit(g, [](auto& j) { j["device"]["control"]["steps"].push_back(j["device"]["control"]["steps"][0]); });
     },
     STELVAR_E_DAMAGED, STELVAR_OK},
    {"23 control steps", [](auto& g) { return Edit(g, [](auto& j) { j["device"]["control"]["steps"].erase(0); }); },
     STELVAR_E_DAMAGED, STELVAR_OK},
    {"free type stored", [](auto& g) { return Edit(g, [](auto& j) { j["device"]["params"][1]["type"] = 255; }); },
     STELVAR_E_DAMAGED, STELVAR_OK},
    {"free wheel stored",
     [](auto& g) { return Edit(g, [](auto& j) { j["device"]["params"][0]["wheels"][0]["wheel"] = 10; }); },
     STELVAR_E_DAMAGED, STELVAR_OK},
    {"extern past the parameters", [](auto& g) { return Edit(g, [](auto& j) { j["device"]["externPar"] = 3; }); },
     STELVAR_E_DAMAGED, STELVAR_OK},
    {"flags huge", [](auto& g) { return Replace(g, "\"flags\": 1,", "\"flags\": 99999999999999999999999999,"); },
     STELVAR_E_DAMAGED, STELVAR_OK},
    {"home negative", [](auto& g) { return Edit(g, [](auto& j) { j["device"]["params"][0]["home"] = -1; }); },
     STELVAR_E_DAMAGED, STELVAR_OK},
    {"step max above 16 bits",
     [](auto& g) { return Edit(g, [](auto& j) { j["device"]["params"][1]["steps"][2]["max"] = 65536; }); },
     STELVAR_E_DAMAGED, STELVAR_OK},
    {"span above 16 bits", [](auto& g) { return Edit(g, [](auto& j) { j["device"]["panSpan"] = 40000; }); },
     STELVAR_E_DAMAGED, STELVAR_OK},
    {"time below 16 bits",
     [](auto& g) { return Edit(g, [](auto& j) { j["device"]["control"]["steps"][3]["time"] = -32769; }); },
     STELVAR_E_DAMAGED, STELVAR_OK},
    {"name null", [](auto& g) { return Edit(g, [](auto& j) { j["device"]["params"][2]["name"] = nullptr; }); },
     STELVAR_E_DAMAGED, STELVAR_OK},
    {"steps an object",
     [](auto& g) { return Edit(g, [](auto& j) { j["device"]["params"][2]["steps"] = ordered_json::object(); }); },
     STELVAR_E_DAMAGED, STELVAR_OK},
    {"ill-formed UTF-8", [](auto& g) { return Replace(g, "Step 1", "Step \xC3\x28"); }, STELVAR_E_DAMAGED, STELVAR_OK},
    {"lone surrogate", [](auto& g) { return Replace(g, "Step 1", "Step \\ud800"); }, STELVAR_E_DAMAGED, STELVAR_OK},
    {"deep nesting",
     [](auto& g) {
         // The brackets balance, so the text is still valid JSON, but a reader that calls itself
         // for each level would need 100000 nested calls. The load must come back with a result
         // instead of running out of stack.
         return Replace(g, "\"comment\": \" \"", "\"comment\": " + std::string(100000, '[') + std::string(100000, ']'));
     },
     STELVAR_E_DAMAGED, STELVAR_OK},
    {"trailing garbage", [](auto& g) { return g + "}{"; }, STELVAR_E_DAMAGED, STELVAR_OK},
    {"NUL inside", [](auto& g) { return Replace(g, "\"steps\"", std::string("\"st\0ps\"", 7)); }, STELVAR_E_DAMAGED,
     STELVAR_OK},
};

// Every test gets its own folder with one good file, which it may overwrite freely; the text kept
// in good stays whole.
class Damaged : public ::testing::Test {
protected:
    void SetUp() override {
        // If this write fails, the test body does not run, so no result is judged against a
        // missing file.
        ASSERT_EQ(Write(SmallDevice(u"Spot", 10, 3), dir.str(), Family::Orvalis), STELVAR_OK);
        good = ReadBytes(file());
    }
    // The stem must stay the name that the loads ask for.
    fs::path file() const { return dir.path() / "Spot.kfx"; }

    // Loads the file whole into a receive template; checks that nothing but
    // the name changed, and returns the result.
    std::int32_t LoadWhole(const DeviceRecord& into) {
        Devices devices = ArrayOf(into);
        DeviceRecord expected = into;
        // The name asked for is put into the record even when the load fails, so it is expected on
        // both paths.
        expected.Name = u"Spot";
        std::int32_t r = LoadOne(devices, 0, dir.str(), u"Spot", Family::Orvalis);
        if (r != STELVAR_OK) {
            // Compared only after a failure; a successful load fills the record.
            EXPECT_EQ(Image(devices[0]), Image(expected));
        }
        return r;
    }
    std::int32_t LoadWhole() { return LoadWhole(DeviceRecord{}); }

    // Loads the same file through the list loader, as a list of one entry. Here the path names the
    // file itself, while LoadWhole passes the folder and the name.
    std::int32_t LoadHeader(std::int16_t& failed) {
        std::vector<DeviceRecord> listed(1);
        listed[0].Name = u"Spot";
        // Differs from the 10 stored in the good file, so an ID taken over from a refused file
        // would show.
        listed[0].Id = 4;
        listed[0].Flags = model::kNotLoadedFlag;
        Devices devices = ArrayOf(listed);
        // Must exist before the load, as it collects the progress calls made meanwhile; one entry
        // gives exactly one call.
        ProgressLog log;
        Arg path(dir.str() + "/Spot.kfx");
        std::int32_t r = LoadDeviceList(path.get(), STELVAR_ORVALIS, devices.RefSlot());
        EXPECT_EQ(log.calls.size(), 1u);
        // EXPECT_EQ does not stop the function, so an empty log has to be handled; -1 then reads
        // as failed.
        failed = log.calls.empty() ? -1 : log.calls[0].failed;
        if (r != STELVAR_OK) {
            EXPECT_EQ(Image(devices[0]), Image(listed[0]));
        }
        return r;
    }

    TempDir dir;
    std::string good;
};

TEST_F(Damaged, EachBrokenFileGivesItsResult) {
    const DeviceRecord receive = ReceiveTemplate(Family::Orvalis);
    for (const BrokenFile& b : kBroken) {
        SCOPED_TRACE(b.what);
        // Each row starts from the good text again, so damage never adds up from row to row.
        WriteBytes(file(), b.make(good));
        EXPECT_EQ(LoadWhole(receive), b.full);
        std::int16_t failed = 0;
        EXPECT_EQ(LoadHeader(failed), b.header);
        // The progress call and the returned result must agree on whether the entry failed.
        EXPECT_EQ(failed != 0, b.header != STELVAR_OK);
    }
}

TEST_F(Damaged, FileCutAnywhereIsRefused) {
    DeviceRecord big = PopulatedDevice(Family::Orvalis);
    // The file and the later loads go by this name, so the larger device takes the place of the
    // small one.
    big.Name = u"Spot";
    ASSERT_EQ(Write(big, dir.str(), Family::Orvalis), STELVAR_OK);
    std::string whole = ReadBytes(file());
    // Past the last brace only blanks are cut, and the file is whole.
    std::size_t end = whole.rfind('}');
    // Tries each length from 0 to 299, then about 150 spread over the rest, then the cut that
    // loses just the last brace. With end at 45000 the step is 300, giving 300, 600 and so on up
    // to 44700, and then 45000. The file must be longer than 300 bytes, or an early cut would
    // leave it whole.
    std::vector<std::size_t> cuts;
    for (std::size_t n = 0; n < 300; ++n) cuts.push_back(n);
    for (std::size_t n = 300; n < end; n += end / 150) cuts.push_back(n);
    cuts.push_back(end);
    for (std::size_t n : cuts) {
        SCOPED_TRACE(n);
        WriteBytes(file(), whole.substr(0, n));
        EXPECT_EQ(LoadWhole(), STELVAR_E_DAMAGED);
    }
}

TEST_F(Damaged, HeaderBeyondTheFirstBlockIsStillRead) {
    // A long name pushes the header's end past the block read first.
    std::string longName(6000, 'x');
    // Only the name inside the header grows; the file is still called Spot.kfx.
    WriteBytes(file(), Edit(good, [&](auto& j) { j["header"]["name"] = longName; }));
    // Starts nonzero, so the 0 expected below has to come from the load.
    std::int16_t failed = 1;
    EXPECT_EQ(LoadHeader(failed), STELVAR_OK);
    EXPECT_EQ(failed, 0);
}

TEST_F(Damaged, KeysInAnotherOrderAreAccepted) {
    ordered_json j = ordered_json::parse(good);
    ordered_json reordered;
    // Keys keep the order in which they are added, so the file begins with "device" and ends with
    // "format". The list loader therefore cannot count on finding the format, version and header
    // at the start.
    for (const char* key : {"device", "header", "family", "version", "format"}) reordered[key] = j[key];
    WriteBytes(file(), reordered.dump());
    EXPECT_EQ(LoadWhole(), STELVAR_OK);
    std::int16_t failed = 1;
    EXPECT_EQ(LoadHeader(failed), STELVAR_OK);
}

TEST_F(Damaged, EntryThatIsNotAFileIsNotFound) {
    // The file has to go first, since a folder cannot be made where a file of that name stands.
    fs::remove(file());
    fs::create_directories(file());
    // LoadWhole also checks that the record is left alone in this case.
    EXPECT_EQ(LoadWhole(), STELVAR_E_NOT_FOUND);
}

} // namespace
} // namespace stelvar_test
