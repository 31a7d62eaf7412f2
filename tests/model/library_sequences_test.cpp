// A library used the way the editor uses it, for a long time: random runs of
// new devices, saves, renames, deletes, name and ID checks and restarts,
// checked after every step against a simple model of what the library must
// hold; and the same runs killed at random moments, after which a fresh
// process must find every device whole, in its state before or after the
// step that was cut short.
//
// QUORBEL_LIBRARY_STEPS sets the length of the runs and QUORBEL_LIBRARY_KILLS
// the number of kills (scripts/fuzz runs them long); the defaults keep the
// suite fast.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "FreshProcess.h"
#include "ModelFixture.h"
#include "model/DeviceList.h"
#include "model/DeviceRename.h"
#include "model/Stelvar.h"

namespace model::testing {
namespace {

namespace fs = std::filesystem;

int FromEnvironment(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}

struct Device {
    std::u16string name;
    std::int32_t id = 0;
    int version = 0; // what each save changes: the short name "v<version>"
    bool operator==(const Device&) const = default;
};
using State = std::map<int, Device>; // by the device's identity

enum class Kind { New, Save, Rename, Delete, Check, Restart };
struct Step {
    Kind kind;
    int who = 0;
    std::u16string name; // New and Rename: the name given
};

std::string Describe(const Step& s) {
    static const char* const kinds[] = {"new", "save", "rename", "delete", "check", "restart"};
    return std::string(kinds[static_cast<int>(s.kind)]) + " #" + std::to_string(s.who) + " " + rt::ToUtf8(s.name);
}

// A run of steps and the state after each: states[i] holds before steps[i].
struct StepRun {
    std::vector<Step> steps;
    std::vector<State> states;
};

StepRun MakeRun(unsigned seed, int length) {
    // Short names and names as long as a name may be (12 characters).
    static const char16_t* const kNames[] = {u"Spot",         u"Wash",         u"Beam 1",       u"Bar",
                                             u"Moving Spot1", u"Moving Wash2", u"Led Strip 30", u"Strobe",
                                             u"Scanner X",    u"Profile 800",  u"Par",          u"Blinder 4"};
    std::mt19937 rng(seed);
    StepRun run;
    State state;
    int next = 0;
    run.states.push_back(state);
    const auto freeName = [&] {
        std::vector<std::u16string> free;
        for (const char16_t* n : kNames) {
            bool taken = false;
            for (const auto& [who, d] : state) taken = taken || d.name == n;
            if (!taken) free.emplace_back(n);
        }
        return free.empty() ? std::u16string() : free[rng() % free.size()];
    };
    while (static_cast<int>(run.steps.size()) < length) {
        Step step{static_cast<Kind>(rng() % 6), 0, {}};
        if (state.size() < 3 && rng() % 2 == 0) step.kind = Kind::New;
        if (step.kind != Kind::New && step.kind != Kind::Restart && step.kind != Kind::Check && state.empty()) continue;
        if (step.kind == Kind::Restart && rng() % 3 != 0) continue;
        if (step.kind != Kind::New && !state.empty()) {
            auto it = state.begin();
            std::advance(it, static_cast<long>(rng() % state.size()));
            step.who = it->first;
        }
        switch (step.kind) {
            case Kind::New:
                step.name = freeName();
                if (step.name.empty()) continue;
                step.who = next++;
                state[step.who] = Device{step.name, 100 + step.who, 0};
                break;
            case Kind::Save:
                ++state[step.who].version;
                break;
            case Kind::Rename:
                step.name = freeName();
                if (step.name.empty()) continue;
                state[step.who].name = step.name;
                break;
            case Kind::Delete:
                state.erase(step.who);
                break;
            case Kind::Check:
            case Kind::Restart:
                break;
        }
        run.steps.push_back(step);
        run.states.push_back(state);
    }
    return run;
}

// The library of one family: entries in the library folder, device folders
// (pictures) in the work folder (Talvek keeps them in the library folder).
struct Library {
    bool talvek = false;
    fs::path folder;
    fs::path work;

    std::u16string Folder() const { return rt::FromUtf8(folder.string()); }
    std::u16string Work() const { return rt::FromUtf8(work.string()); }
    std::string Ext() const { return talvek ? ".dev" : ".kfx"; }
    std::uint8_t Family() const { return talvek ? 0 : 1; }
    fs::path Entry(const std::u16string& name) const { return folder / (rt::ToUtf8(name) + Ext()); }
    fs::path Picture(const std::u16string& name) const { return work / rt::ToUtf8(name) / "Device.bmp"; }
};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes a device as a save does: its picture into its device folder, then
// the device file through the library.
std::int32_t WriteDevice(const Library& lib, const Device& d) {
    const fs::path picture = lib.Picture(d.name);
    std::error_code ec;
    fs::create_directories(picture.parent_path(), ec);
    // In place in one step, as the save places a picture.
    const std::string content = "picture of device " + std::to_string(d.id);
    if (ReadAll(picture) != content) {
        const fs::path part = picture.parent_path() / "Device.part";
        std::ofstream(part, std::ios::binary) << content;
        fs::rename(part, picture, ec);
    }
    SafeArray<DeviceRecord> one(0, 0);
    one[0] = gBlankDevice;
    one[0].Name = d.name;
    one[0].Id = d.id;
    one[0].FamilyId = 3;
    one[0].Flags = 0;
    one[0].ShortName = rt::FromUtf8("v" + std::to_string(d.version));
    const std::u16string target = lib.Folder() + u"/" + d.name;
    return model::WriteDevice(static_cast<std::int32_t>(target.size()), target, lib.Work() + u"/" + d.name,
                              lib.Family(), one);
}

// Carries out one step; what went wrong, or nothing.
std::string Perform(const Library& lib, const Step& step, const State& before, const State& after) {
    switch (step.kind) {
        case Kind::New:
        case Kind::Save: {
            const std::int32_t r = WriteDevice(lib, after.at(step.who));
            return r == 0 ? "" : "the write answered " + std::to_string(r);
        }
        case Kind::Rename: {
            RenamePlan plan;
            plan.oldName = before.at(step.who).name;
            plan.newName = step.name;
            plan.oldEntry = plan.oldName + rt::FromUtf8(lib.Ext());
            plan.entryFolder = lib.Folder();
            plan.deviceBase = lib.Work();
            plan.talvek = lib.talvek;
            std::int32_t r = 0;
            const std::u16string entry =
                WriteUnderNewName(plan, [&] { return (r = WriteDevice(lib, after.at(step.who))) == 0; });
            return !entry.empty() ? "" : "the write under the new name answered " + std::to_string(r);
        }
        case Kind::Delete: {
            // As the delete command does it: the entry first (a Talvek folder
            // moved aside in one step), then the table.
            const fs::path entry = lib.Entry(before.at(step.who).name);
            std::error_code ec;
            if (lib.talvek) {
                const fs::path aside =
                    lib.folder / ("." + entry.filename().string() + ".deleting-" + std::to_string(::getpid()));
                fs::rename(entry, aside, ec);
                if (!ec) fs::remove_all(aside, ec);
            } else {
                fs::remove(entry, ec);
            }
            if (ec) return "the entry stays: " + ec.message();
            DeleteDeviceFromTable(lib.Folder(), before.at(step.who).name);
            return "";
        }
        case Kind::Check: {
            std::string said;
            for (const auto& [who, d] : before) {
                if (CheckNameExist(lib.Folder(), d.name) != 1) said += rt::ToUtf8(d.name) + " not in use; ";
                if (CheckIdExist(lib.Folder(), d.id, u"Nobody") != 1) said += "ID " + std::to_string(d.id) + " free; ";
                if (CheckIdExist(lib.Folder(), d.id, d.name) != 0) said += "ID " + std::to_string(d.id) + " twice; ";
            }
            if (CheckNameExist(lib.Folder(), u"Nobody") != 0) said += "a name no device has is in use; ";
            return said;
        }
        case Kind::Restart:
            return "";
    }
    return "";
}

// The temporaries of writes in a folder and in its Talvek entries.
std::vector<std::string> Temporaries(const Library& lib) {
    std::vector<std::string> found;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(lib.folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().find(".tmp-") != std::string::npos) found.push_back(it->path().string());
    return found;
}

// What the library shows as a fresh process finds it: every entry of the
// family listed, loaded whole, with its picture. Differences from state.
std::string Differences(const Library& lib, const State& state) {
    std::string said;
    std::map<std::u16string, const Device*> expected;
    for (const auto& [who, d] : state) expected[d.name] = &d;
    std::set<std::u16string> listed;
    std::error_code ec;
    for (fs::directory_iterator it(lib.folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        if (n.size() > 4 && n.compare(n.size() - 4, 4, lib.Ext()) == 0)
            listed.insert(rt::FromUtf8(n.substr(0, n.size() - 4)));
    }
    for (const std::u16string& name : listed) {
        const auto want = expected.find(name);
        if (want == expected.end()) {
            said += "listed but no device: " + rt::ToUtf8(name) + "; ";
            continue;
        }
        SafeArray<DeviceRecord> back(0, 0);
        back[0] = gBlankDevice;
        const std::int32_t r = LoadSingleDevice(lib.Folder(), lib.Work(), name, lib.Family(), back, 0);
        if (r != 0) {
            said += "load of " + rt::ToUtf8(name) + " answered " + std::to_string(r) + "; ";
            continue;
        }
        const Device& d = *want->second;
        if (back[0].Id != d.id || back[0].ShortName.Str() != rt::FromUtf8("v" + std::to_string(d.version)))
            said += rt::ToUtf8(name) + " holds ID " + std::to_string(back[0].Id) + " " +
                    rt::ToUtf8(back[0].ShortName.Str()) + "; ";
        if (ReadAll(lib.Picture(name)) != "picture of device " + std::to_string(d.id))
            said += rt::ToUtf8(name) + " without its picture; ";
    }
    for (const auto& [name, d] : expected)
        if (!listed.count(name)) said += "missing: " + rt::ToUtf8(name) + "; ";
    return said;
}

// The table with its journal folded in, as entry name and ID.
std::map<std::string, std::int32_t> StoredTable(const Library& lib, std::string& said) {
    std::map<std::string, std::int32_t> entries;
    try {
        if (fs::exists(lib.folder / "StelvarLibrary.json")) {
            const auto table = nlohmann::json::parse(ReadAll(lib.folder / "StelvarLibrary.json"));
            for (const auto& e : table["devices"]) entries[e["entry"].get<std::string>()] = e["id"].get<std::int32_t>();
        }
        std::istringstream journal(ReadAll(lib.folder / "StelvarLibrary.journal"));
        for (std::string line; std::getline(journal, line);) {
            const auto op = nlohmann::json::parse(line);
            if (op.contains("put"))
                entries[op["put"]["entry"].get<std::string>()] = op["put"]["id"].get<std::int32_t>();
            else
                entries.erase(op["remove"].get<std::string>());
        }
    } catch (const std::exception& e) {
        said += std::string("table or journal unreadable: ") + e.what() + "; ";
    }
    return entries;
}

// After a whole step: the table and the journal agree with the state too.
std::string Disagreements(const Library& lib, const State& state) {
    std::string said = Differences(lib, state);
    std::map<std::string, std::int32_t> expected;
    for (const auto& [who, d] : state) expected[rt::ToUtf8(d.name) + lib.Ext()] = d.id;
    const auto stored = StoredTable(lib, said);
    if (stored != expected) {
        said += "table holds";
        for (const auto& [entry, id] : stored) said += " \"" + entry + "\"=" + std::to_string(id);
        said += "; ";
    }
    return said;
}

// Each session runs in a child process of its own: its library knows nothing
// of what an earlier session read.
const auto InSession = test_support::InFreshProcess;

class LibrarySequences : public ModelTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        form.talvek = GetParam();
        InitDeviceForLoadData();
        lib.talvek = GetParam();
        lib.folder = fs::path(rt::ToUtf8(TempPath(u"library")));
        lib.work = lib.talvek ? lib.folder : fs::path(rt::ToUtf8(TempPath(u"work")));
        fs::create_directories(lib.folder);
        fs::create_directories(lib.work);
    }
    Library lib;
};

TEST_P(LibrarySequences, EveryStepAgreesWithTheModel) {
    const int length = FromEnvironment("QUORBEL_LIBRARY_STEPS", 40);
    const unsigned seed = static_cast<unsigned>(FromEnvironment("QUORBEL_LIBRARY_SEED", 24));
    const StepRun run = MakeRun(seed, length);
    // Each run of steps up to a restart is a session of its own.
    std::size_t from = 0;
    while (from < run.steps.size()) {
        std::size_t to = from;
        while (to < run.steps.size() && run.steps[to].kind != Kind::Restart) ++to;
        const std::string said = InSession([&] {
            for (std::size_t i = from; i < to; ++i) {
                const Step& step = run.steps[i];
                std::string wrong = Perform(lib, step, run.states[i], run.states[i + 1]);
                wrong += Disagreements(lib, run.states[i + 1]);
                if (i > from) // a write in this session removed what earlier ones left
                    for (const std::string& t : Temporaries(lib)) wrong += "temporary left: " + t + "; ";
                if (!wrong.empty()) return "step " + std::to_string(i) + " (" + Describe(step) + "): " + wrong;
            }
            return std::string();
        });
        ASSERT_EQ(said, "") << "seed " << seed;
        from = to + 1;
    }
}

TEST_P(LibrarySequences, AKilledSessionLeavesEveryDeviceWhole) {
    const int kills = FromEnvironment("QUORBEL_LIBRARY_KILLS", 6);
    const unsigned seed = static_cast<unsigned>(FromEnvironment("QUORBEL_LIBRARY_SEED", 24));
    StepRun run = MakeRun(seed, 4000);
    std::mt19937 rng(seed);
    std::size_t at = 0; // the step the library stands before
    int killed = 0;
    for (int trial = 0; trial < kills; ++trial) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t writer = ::fork();
        if (writer == 0) {
            ::close(fds[0]);
            for (std::size_t i = at; i < run.steps.size(); ++i) {
                Perform(lib, run.steps[i], run.states[i], run.states[i + 1]);
                const std::uint32_t done = static_cast<std::uint32_t>(i + 1);
                if (::write(fds[1], &done, sizeof done) < 0) {}
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 40000));
        ::kill(writer, SIGKILL);
        int status = 0;
        ::waitpid(writer, &status, 0);
        killed += WIFSIGNALED(status) ? 1 : 0;
        std::uint32_t done = static_cast<std::uint32_t>(at);
        for (std::uint32_t n; ::read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);) done = n;
        ::close(fds[0]);
        ASSERT_LT(done, run.steps.size()) << "the run is too short for the kills";

        // A fresh process finds the library as it was before the step cut
        // short or after it: "0" or "1", else what it found.
        const std::string found = InSession([&] {
            const std::size_t next = std::min<std::size_t>(done + 1, run.steps.size());
            std::string table;
            for (const auto& [who, d] : run.states[done])
                if (CheckNameExist(lib.Folder(), d.name) == 11) table = "the table is damaged; ";
            if (!table.empty()) return table;
            const std::string before = Differences(lib, run.states[done]);
            if (before.empty()) return std::string("0");
            const std::string after = Differences(lib, run.states[next]);
            if (after.empty()) return std::string("1");
            return "before step " + std::to_string(done) + " (" + Describe(run.steps[done]) + "): " + before +
                   " after it: " + after;
        });
        ASSERT_TRUE(found == "0" || found == "1") << "trial " << trial << ", seed " << seed << ": " << found;
        at = done + (found == "1" ? 1 : 0);
    }
    EXPECT_GT(killed, 0) << "no session was cut short";
    // The next session that writes removes what the killed ones left.
    const std::string left = InSession([&] {
        std::string said;
        for (const auto& [who, d] : run.states[at])
            if (const std::int32_t r = WriteDevice(lib, d); r != 0)
                said += "write answered " + std::to_string(r) + "; ";
        for (const std::string& t : Temporaries(lib)) said += "temporary left: " + t + "; ";
        return said + Differences(lib, run.states[at]);
    });
    EXPECT_EQ(left, "");
}

INSTANTIATE_TEST_SUITE_P(Families, LibrarySequences, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Talvek" : "Orvalis"; });

} // namespace
} // namespace model::testing
