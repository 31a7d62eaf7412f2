// Stelvar's costs at scale, each next to the cost of reading the same files'
// bytes: the header load of a 10,000-device library (which must stay within
// ten times its bytes' reading), and the load and write of a 128-parameter
// device. The run ends with the comparison and fails when the limit is
// exceeded.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include "DeviceFormat.h"
#include "automation/SafeArray.h"
#include "model/Records.h"
#include "stelvar/Stelvar.h"

#include "BenchDevices.h"
#include "TimesReporter.h"

namespace {

namespace fs = std::filesystem;
using Devices = automation::SafeArray<model::DeviceRecord>;

// The benchmark names and the path to Device9999.kfx below are written for this value and must
// change with it.
constexpr int kLibrarySize = 10000;

// A device of a typical size: a moving head with a dozen parameters.
stelvar::Device TypicalDevice(int n, std::size_t params, std::size_t steps) {
    // The false picks the Orvalis family, which matches the STELVAR_ORVALIS passed to every call
    // below; the true adds wheel assignments and discrete steps.
    return bench::MakeDevice(n, false, params, steps, true);
}

// The temporary stream closes at the end of the statement, so the bytes are in the file on return.
void WriteFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Owns the files and record arrays that all the benchmarks here share. root must stay declared
// before library and single, since members are initialised in declaration order and both are built
// from it. The process id in its name keeps runs at the same time apart.
struct Fixture {
    fs::path root = fs::temp_directory_path() / ("stelvar-bench-" + std::to_string(::getpid()));
    fs::path library = root / "library";
    fs::path single = root / "single";
    std::vector<std::string> libraryFiles;
    std::string singleFile;
    Devices listed;
    // One slot, with bounds 0 to 0, which both the load and the write of the large device use.
    Devices one{0, 0};

    Fixture() {
        fs::create_directories(library);
        fs::create_directories(single);
        // One record per file, with slot n standing for Device n.
        listed.ReDim(0, kLibrarySize - 1);
        for (int n = 0; n < kLibrarySize; ++n) {
            stelvar::Device d = TypicalDevice(n, 12, 8);
            std::string name = "Device" + std::to_string(n);
            libraryFiles.push_back((library / (name + ".kfx")).string());
            WriteFile(libraryFiles.back(), stelvar::SerializeDevice(d));
            // The record's name equals the file's name without its extension. Its id is the slot
            // number, while the file's header holds n + 1: slot 41 has id 41 and its file has 42.
            listed[n].Name = bench::U16(name);
            listed[n].Id = n;
            listed[n].Flags = model::kNotLoadedFlag;
        }
        // 128 parameters of 16 steps make 2,048 steps, against 96 in a library device.
        stelvar::Device big = TypicalDevice(0, 128, 16);
        big.header.name = u"Big";
        singleFile = (single / "Big.kfx").string();
        WriteFile(singleFile, stelvar::SerializeDevice(big));
    }
    ~Fixture() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

// Built on first use, which each benchmark does ahead of its timing loop, so writing 10,000 files
// is not measured. The destructor removes them at normal program exit.
Fixture& Data() {
    static Fixture f;
    return f;
}

// Only the byte count is kept, as every read reuses buf from its start. A file that does not open
// adds 0.
std::size_t ReadAll(const std::string& path, std::vector<char>& buf) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    std::size_t total = 0;
    ssize_t n;
    while ((n = ::read(fd, buf.data(), buf.size())) > 0) total += static_cast<std::size_t>(n);
    ::close(fd);
    return total;
}

void BM_ReadBytes_Library10000(benchmark::State& state) {
    Fixture& f = Data();
    std::vector<char> buf(1 << 16);
    for (auto _ : state) {
        std::size_t total = 0;
        for (const std::string& file : f.libraryFiles) total += ReadAll(file, buf);
        // Keeps the compiler from dropping the sum as unused.
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ReadBytes_Library10000)->Unit(benchmark::kMillisecond);

void BM_LoadDeviceList_Library10000(benchmark::State& state) {
    Fixture& f = Data();
    // Names the last file of the library, as the devices are numbered from 0. The string is a
    // local variable because the call takes a writable pointer.
    std::string path = (f.library / "Device9999.kfx").string();
    for (auto _ : state) {
        if (LoadDeviceList(path.data(), STELVAR_ORVALIS, f.listed.RefSlot()) != STELVAR_OK) {
            state.SkipWithError("LoadDeviceList failed");
        }
    }
}
BENCHMARK(BM_LoadDeviceList_Library10000)->Unit(benchmark::kMillisecond);

void BM_ReadBytes_Device128(benchmark::State& state) {
    Fixture& f = Data();
    std::vector<char> buf(1 << 16);
    for (auto _ : state) benchmark::DoNotOptimize(ReadAll(f.singleFile, buf));
}
BENCHMARK(BM_ReadBytes_Device128)->Unit(benchmark::kMillisecond);

void BM_LoadSingleDevice_Device128(benchmark::State& state) {
    Fixture& f = Data();
    std::string folder = f.single.string();
    // Given without the .kfx extension, with the folder passed separately.
    std::string name = "Big";
    for (auto _ : state) {
        if (LoadSingleDevice(folder.data(), folder.data(), name.data(), STELVAR_ORVALIS, f.one.RefSlot(), 0) !=
            STELVAR_OK) {
            state.SkipWithError("LoadSingleDevice failed");
        }
    }
}
BENCHMARK(BM_LoadSingleDevice_Device128)->Unit(benchmark::kMillisecond);

void BM_WriteDevice_Device128(benchmark::State& state) {
    Fixture& f = Data();
    std::string folder = f.single.string();
    std::string name = "Big";
    // Fills the record before timing starts, so this benchmark also works when a filter runs it
    // alone and does not depend on the load benchmark having gone first.
    if (LoadSingleDevice(folder.data(), folder.data(), name.data(), STELVAR_ORVALIS, f.one.RefSlot(), 0) !=
        STELVAR_OK) {
        state.SkipWithError("LoadSingleDevice failed");
        return;
    }
    // Folder and name joined, again without an extension; its length in bytes goes along as the
    // first argument.
    std::string target = folder + "/Big";
    for (auto _ : state) {
        if (WriteDevice(static_cast<std::int32_t>(target.size()), target.data(), target.data(), STELVAR_ORVALIS,
                        f.one.RefSlot()) != STELVAR_OK) {
            state.SkipWithError("WriteDevice failed");
        }
    }
}
BENCHMARK(BM_WriteDevice_Device128)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::TimesReporter reporter;
    // No benchmark here sets arguments, iterations or a minimum time, so the reported names are
    // the bare function names that the lookups below use.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Asks by count because indexing a missing name would add it with a time of 0.
    auto has = [&](const char* n) { return reporter.ms.count(n) != 0; };
    int status = 0;
    // When a filter leaves out either run, the comparison is skipped and the status stays 0.
    if (has("BM_LoadDeviceList_Library10000") && has("BM_ReadBytes_Library10000")) {
        double load = reporter.ms["BM_LoadDeviceList_Library10000"];
        double read = reporter.ms["BM_ReadBytes_Library10000"];
        std::printf("\nHeaders of %d devices: %.1f ms; reading their bytes: %.1f ms; ratio %.2f (limit 10)\n",
                    kLibrarySize, load, read, load / read);
        // With 40 ms for the bytes, a header load of 390 ms passes and one of 410 ms fails.
        if (load > 10 * read) status = 1;
    }
    // These figures are only printed and have no limit; a write that was not run shows as 0.00 ms.
    if (has("BM_LoadSingleDevice_Device128") && has("BM_ReadBytes_Device128")) {
        std::printf("128-parameter device: load %.2f ms, write %.2f ms; reading its bytes: %.3f ms\n",
                    reporter.ms["BM_LoadSingleDevice_Device128"],
                    has("BM_WriteDevice_Device128") ? reporter.ms["BM_WriteDevice_Device128"] : 0.0,
                    reporter.ms["BM_ReadBytes_Device128"]);
    }
    return status;
}
