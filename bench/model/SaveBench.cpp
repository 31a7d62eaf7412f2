// The save roads at scale: the whole-tree export of 10,000 loaded devices
// (numbering, preparation and write of each, as the export runs them) beside
// writing the same files over the same paths one by one with their flushes
// (limit: 1.5 times, in wall-clock and in CPU time, medians of rounds run in
// turn),
// and the save of one 128-parameter device with its conversion to the other
// family. The run ends with the comparison and fails when the limit is
// exceeded.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "FakeMainForm.h"
#include "model/DeviceList.h"
#include "model/Globals.h"
#include "model/InstanceMarks.h"
#include "model/ParamTypes.h"
#include "model/SaveRoads.h"
#include "runtime/AtomicFile.h"
#include "runtime/Text.h"

#include "ProcessTimes.h"
#include "RoundsInTurn.h"
#include "TimesReporter.h"

namespace {

namespace fs = std::filesystem;
using namespace model;

// QUORBEL_BENCH_DEVICES asks for another size (a quick look).
const int kDevices = [] {
    const char* n = std::getenv("QUORBEL_BENCH_DEVICES");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 10000;
}();

void FillDevice(DeviceRecord& d, const std::u16string& name, std::int32_t id, int params) {
    InitDeviceSteps(d);
    InitHex(d);
    d.Name = name;
    d.Id = id;
    d.FamilyId = 3;
    d.ShortName = u"Dv";
    d.PanSpan = 540;
    d.TiltSpan = 270;
    for (int i = 0; i < params; ++i) {
        DeviceParam& p = d.Params[i];
        p = gParamTypes[i % kParamTypeCount];
        p.Name = gParamTypeNames[i % kParamTypeCount];
        p.Bank = gParamTypeBanks[i % kParamTypeCount];
        p.Wheels.Count = 1;
        p.Wheels.Slots[0] = {static_cast<std::uint8_t>(p.Bank), static_cast<std::uint8_t>(i % 6),
                             static_cast<std::uint8_t>(1 + i % 5), 3};
        for (int k = 1; k < kWheelSlots; ++k) p.Wheels.Slots[k].Wheel = kFreeWheel;
        d.Offsets[i] = {static_cast<std::uint8_t>(i), 255};
    }
    d.ParCount = static_cast<std::uint8_t>(params);
}

struct Fixture {
    testing::FakeMainForm form;
    fs::path root = fs::temp_directory_path() / ("quorbel-save-bench-" + std::to_string(::getpid()));
    std::vector<std::pair<std::string, std::string>> files; // what the export wrote: path, bytes

    Fixture() {
        form.talvek = false;
        form.consoleWheels = 5;
        for (const char* f : {"library", "work", "single"}) fs::create_directories(root / f);
        gDirPath = rt::FromUtf8((root / "library").string());
        gWorkDirPath = rt::FromUtf8((root / "work").string());
        gLoadMode = SM_NORMAL;
        gSaveAsOk = false;
        InitParamTypeNames();
        InitParamTypes();
        gDevices.ReDim(0, kDevices - 1);
        gWheelCells.ReDim(kDevices - 1);
        gGridBlocks.ReDim(kDevices - 1);
        for (int i = 0; i < kDevices; ++i)
            FillDevice(gDevices[i], u"Device" + rt::FromUtf8(std::to_string(i)), i + 1, 12);
    }
    ~Fixture() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // The export's own loop over the loaded devices.
    bool Export() {
        for (std::int16_t i = 0; i < static_cast<std::int16_t>(kDevices); ++i) {
            if (!IsLoadedDevice(std::as_const(gDevices)[i])) continue;
            CheckParRepeats(i);
            WriteTarget t = TreeExportTarget(WriteName(gDevices[i]), false, 0);
            const std::int32_t r = WriteDeviceAlong(i, t, false);
            ClearParInstanceMarks(i);
            if (r != 0) return false;
        }
        return true;
    }

    void CollectWritten() {
        files.clear();
        for (const auto& e : fs::directory_iterator(root / "library")) {
            if (e.path().extension() != ".kfx") continue;
            std::ifstream in(e.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            files.emplace_back(e.path().string(), bytes.str());
        }
    }
};

Fixture& Data() {
    static Fixture f;
    return f;
}

// Both in the steady state of a library saved before: the device files and
// the device folders are there already and are replaced. The plain writes go
// to the very paths the export writes: on a file system that passes over
// inodes freed in the last seconds when it places a new file (ext4 without a
// journal), another folder would measure another folder's free inodes.
void WarmUp(Fixture& f) {
    if (!f.files.empty()) return;
    f.Export();
    f.CollectWritten();
}

void BM_ExportAllTree(benchmark::State& state) {
    Fixture& f = Data();
    WarmUp(f);
    const bench::ProcessTimes times(state);
    for (auto _ : state) {
        if (!f.Export()) state.SkipWithError("a write failed");
    }
}

void BM_WriteSameFilesFlushed(benchmark::State& state) {
    Fixture& f = Data();
    WarmUp(f);
    const bench::ProcessTimes times(state);
    for (auto _ : state) {
        for (const auto& [path, bytes] : f.files) {
            if (!rt::WriteFileAtomically(path, bytes)) state.SkipWithError("a write failed");
        }
    }
}

const bool kRegisteredRounds = bench::RegisterRoundsInTurn("BM_ExportAllTree_10000", BM_ExportAllTree,
                                                           "BM_WriteSameFilesFlushed_10000", BM_WriteSameFilesFlushed);

// One device saved into another folder, in its own family or converted.
// Talvek holds 48 offsets, so the converted device has 48 parameters.
void SaveOne(benchmark::State& state, int params, bool convert) {
    Fixture& f = Data();
    const std::int16_t index = 0;
    DeviceRecord saved = gDevices[index];
    FillDevice(gDevices[index], u"Big", 77, params);
    gSaveAsFolder = rt::FromUtf8((f.root / "single").string());
    for (auto _ : state) {
        CheckParRepeats(index);
        WriteTarget t = SingleDeviceTarget(u"Big", false, true, convert ? 0 : 1);
        if (WriteDeviceAlong(index, t, convert) != 0) state.SkipWithError("the write failed");
        ClearParInstanceMarks(index);
    }
    gDevices[index] = saved;
}

void BM_SaveDevice128(benchmark::State& state) { SaveOne(state, 128, false); }
BENCHMARK(BM_SaveDevice128)->Unit(benchmark::kMillisecond);

void BM_SaveDevice48_Converted(benchmark::State& state) { SaveOne(state, 48, true); }
BENCHMARK(BM_SaveDevice48_Converted)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::TimesReporter reporter(bench::TimesReporter::Key::BaseName);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    int status = 0;
    auto has = [&](const char* n) { return reporter.ms.count(n) != 0; };
    if (has("BM_ExportAllTree_10000") && has("BM_WriteSameFilesFlushed_10000")) {
        std::printf("\n");
        const std::string what =
            "Export of " + std::to_string(kDevices) + " devices beside the same files written one by one";
        if (!reporter.RatiosWithin("BM_ExportAllTree_10000", "BM_WriteSameFilesFlushed_10000", 1.5, what.c_str()))
            status = 1;
    }
    if (has("BM_SaveDevice128"))
        std::printf("Save of a 128-parameter device into another folder (preparation, write): %.2f ms\n",
                    reporter.ms["BM_SaveDevice128"]);
    if (has("BM_SaveDevice48_Converted"))
        std::printf("Save of a 48-parameter device as Talvek (preparation, conversion, write): %.2f ms\n",
                    reporter.ms["BM_SaveDevice48_Converted"]);
    return status;
}
