// The cost of one write into a library of 10,000 devices beside the cost of
// the same write into a library of 10: the table's upkeep must not grow with
// the library (limit: twice). The run ends with the comparison and fails when
// the limit is exceeded.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "DeviceFormat.h"
#include "automation/SafeArray.h"
#include "model/Records.h"
#include "stelvar/Stelvar.h"

#include "TimesReporter.h"

namespace {

namespace fs = std::filesystem;
using Devices = automation::SafeArray<model::DeviceRecord>;

std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

stelvar::Device SmallDevice(int n) {
    stelvar::Device d;
    d.family = stelvar::Family::Orvalis;
    d.header.id = n + 1;
    d.header.familyId = static_cast<std::uint8_t>(n % 40);
    d.header.name = U16("Device" + std::to_string(n));
    d.shortName = u"Dv";
    d.comment = u" ";
    d.control.name = u"Control";
    for (auto& s : d.control.steps) s.name = u" ";
    for (std::size_t i = 0; i < 12; ++i) {
        stelvar::Param p;
        p.type = static_cast<std::uint8_t>(i);
        p.coarse = static_cast<std::uint8_t>(i);
        p.name = U16("Parameter " + std::to_string(i));
        stelvar::Step s;
        s.max = 255;
        s.name = u"Open";
        p.steps.push_back(s);
        d.params.push_back(std::move(p));
    }
    return d;
}

// A library folder of n device files with its table built, and the record
// that each iteration writes into it.
struct Library {
    fs::path folder;
    Devices record{0, 0};
    std::string target;

    Library(const fs::path& root, int n) : folder(root / ("library" + std::to_string(n))) {
        fs::create_directories(folder);
        for (int i = 0; i < n; ++i) {
            const stelvar::Device d = SmallDevice(i);
            std::ofstream(folder / ("Device" + std::to_string(i) + ".kfx"), std::ios::binary)
                << stelvar::SerializeDevice(d);
        }
        // The first check brings the table in step with the folder and stores it.
        std::string f = folder.string();
        std::string name = "Nobody";
        CheckNameExist(f.data(), name.data());
        stelvar::Device bench = SmallDevice(n);
        bench.header.name = u"Bench";
        std::ofstream(root / "Bench.kfx", std::ios::binary) << stelvar::SerializeDevice(bench);
        std::string rootText = root.string();
        std::string benchName = "Bench";
        LoadSingleDevice(rootText.data(), rootText.data(), benchName.data(), STELVAR_ORVALIS, record.RefSlot(), 0);
        target = f + "/Bench";
    }
};

struct Fixture {
    fs::path root = fs::temp_directory_path() / ("stelvar-library-bench-" + std::to_string(::getpid()));
    Library small{root, 10};
    Library large{root, 10000};
    ~Fixture() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

Fixture& Data() {
    static Fixture f;
    return f;
}

void WriteInto(benchmark::State& state, Library& lib) {
    for (auto _ : state) {
        if (WriteDevice(static_cast<std::int32_t>(lib.target.size()), lib.target.data(), lib.target.data(),
                        STELVAR_ORVALIS, lib.record.RefSlot()) != STELVAR_OK) {
            state.SkipWithError("WriteDevice failed");
        }
    }
}

void BM_WriteDevice_Library10(benchmark::State& state) { WriteInto(state, Data().small); }
BENCHMARK(BM_WriteDevice_Library10)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_WriteDevice_Library10000(benchmark::State& state) { WriteInto(state, Data().large); }
BENCHMARK(BM_WriteDevice_Library10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const char* smallName = "BM_WriteDevice_Library10/min_time:2.000";
    const char* largeName = "BM_WriteDevice_Library10000/min_time:2.000";
    if (!reporter.ms.count(smallName) || !reporter.ms.count(largeName)) return 0;
    const double small = reporter.ms[smallName];
    const double large = reporter.ms[largeName];
    std::printf("\nOne write into a library of 10: %.3f ms; of 10,000: %.3f ms; ratio %.2f (limit 2)\n", small, large,
                large / small);
    return large > 2 * small ? 1 : 0;
}
