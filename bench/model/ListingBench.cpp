// Listing a library folder of 10,000 device files (plus other entries that
// must be skipped): enumeration, extension match and the upper-case sort.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <unistd.h>

#include "FakeMainForm.h"
#include "model/Globals.h"
#include "model/Listing.h"
#include "runtime/Text.h"

namespace {

namespace fs = std::filesystem;

class LibraryFolder {
public:
    explicit LibraryFolder(int devices) {
        path_ = fs::temp_directory_path() / ("quorbel-listing-bench-" + std::to_string(::getpid()));
        fs::create_directories(path_);
        std::mt19937 rng(7);
        for (int i = 0; i < devices; ++i) {
            // Mixed case and shuffled names, so the sort has work to do.
            std::string name = (rng() % 2 ? "Spot " : "wash ") + std::to_string(rng() % 100000) + "_" +
                               std::to_string(i) + (i % 3 ? ".dev" : ".DEV");
            std::ofstream(path_ / name) << "x";
            if (i % 10 == 0) std::ofstream(path_ / ("note" + std::to_string(i) + ".txt")) << "x";
        }
    }
    ~LibraryFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::u16string Path() const { return rt::FromUtf8(path_.string()); }

private:
    fs::path path_;
};

void BM_ListDeviceFolders(benchmark::State& state) {
    const int devices = static_cast<int>(state.range(0));
    LibraryFolder folder(devices);
    model::testing::FakeMainForm form;
    form.talvek = true;
    model::gDirPath = folder.Path();
    for (auto _ : state) {
        const std::int16_t n = model::ListDeviceFolders();
        if (n != devices) state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(n);
    }
    model::gFileNames.Erase();
}
BENCHMARK(BM_ListDeviceFolders)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
