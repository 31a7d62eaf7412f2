// Opening a library into the tree at scale, as the window's deferred load
// does it (listing, the header load, both passes and the tree), beside the
// time to read the library's bytes; 1,000 and 10,000 devices of each family,
// so a cost that grows faster than the library shows. Then the first click
// on a listed 128-parameter device. The run ends with the comparison and
// fails when a limit is missed.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "DeviceFormat.h"
#include "MainForm.h"
#include "model/ErrorReporter.h"
#include "model/Globals.h"
#include "qtkit/ScriptedPrompter.h"
#include "qtkit/Settings.h"

#include "BenchInstallation.h"
#include "TimesReporter.h"

namespace {

namespace fs = std::filesystem;
using bench::Installation;
using bench::MakeDevice;

// Applies to the 10,000-device load alone; the 1,000-device time counts only through the growth
// limit.
constexpr double kMaxLoadMs = 1500;
constexpr double kMaxPeakMb = 400;
// Ten times the devices at a steady cost per device gives a growth of 10, and a quadratic cost
// would give about 100, so 15 leaves room for noise and still catches the latter.
constexpr double kMaxGrowth = 15; // 10,000 devices against 1,000
constexpr double kMaxClickMs = 20;

// Each read overwrites the start of buf, so only the byte count survives. buf must not be empty,
// because a read of size 0 returns 0 and ends the loop at once. A file that cannot be opened
// counts as 0 bytes.
std::size_t ReadAll(const std::string& path, std::vector<char>& buf) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    std::size_t total = 0;
    ssize_t n;
    while ((n = ::read(fd, buf.data(), buf.size())) > 0) total += static_cast<std::size_t>(n);
    ::close(fd);
    return total;
}

// Keeps one installation per size and family until the process ends, so BM_OpenLibrary and
// BM_ReadBytes work on the same 10,000 files. Callers fetch it before their timing loop, which
// keeps the building of the files out of the figures.
Installation& Library(int devices, bool talvek) {
    static std::map<std::pair<int, bool>, std::unique_ptr<Installation>> made;
    // A new key gets a null pointer here, which the next line takes as the sign to build. The
    // installation sits behind the pointer, so references handed out earlier stay valid as the map
    // grows.
    auto& slot = made[{devices, talvek}];
    if (!slot) slot = std::make_unique<Installation>(devices, talvek);
    return *slot;
}

void BM_OpenLibrary(benchmark::State& state) {
    const int devices = static_cast<int>(state.range(0));
    const bool talvek = state.range(1) != 0;
    Installation& lib = Library(devices, talvek);
    qtkit::ScriptedPrompter prompter;
    for (auto _ : state) {
        state.PauseTiming();
        auto form = lib.Window();
        state.ResumeTiming();
        // The handler is called directly, so no wait for the timer enters the figure. The node
        // count below is taken right after it returns, so the load has to be complete by then.
        form->TimerStartLoadTimer_Timer();
        state.PauseTiming();
        const int nodes = form->Tree.Nodes().Count();
        // The tree must hold at least one node beyond the devices, so 1,000 devices need 1,001
        // nodes. Any prompt shown during the load also counts as a failure.
        if (nodes < devices + 1 || !prompter.Shown().empty()) state.SkipWithError("the library did not load whole");
        Installation::Close(form);
        state.ResumeTiming();
    }
}
// The argument names and the iteration count become part of each run's name, such as
// BM_OpenLibrary/devices:1000/talvek:0/iterations:3. main looks the figures up by these exact
// names, so a change here must be made there too.
BENCHMARK(BM_OpenLibrary)
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->ArgNames({"devices", "talvek"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_ReadBytes(benchmark::State& state) {
    Installation& lib = Library(static_cast<int>(state.range(0)), state.range(1) != 0);
    std::vector<char> buf(1 << 16);
    for (auto _ : state) {
        std::size_t total = 0;
        for (const std::string& file : lib.files) total += ReadAll(file, buf);
        benchmark::DoNotOptimize(total);
    }
}
// No iteration count is fixed, so the run name ends after the talvek argument, as main expects.
BENCHMARK(BM_ReadBytes)->ArgsProduct({{10000}, {0, 1}})->ArgNames({"devices", "talvek"})->Unit(benchmark::kMillisecond);

// A first click on a listed device of 128 parameters with 16 steps each.
void BM_FirstClick128(benchmark::State& state) {
    // Starts without devices, so the file written below is the one that slot 0 of gDevices is
    // checked for after the click.
    Installation lib(0, false);
    const fs::path file = fs::path(lib.dir.path().toStdString()) / "orvalis" / "Big.kfx";
    stelvar::Device big = MakeDevice(0, false, 128, 16);
    big.header.name = u"Big";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a window lists it.
    std::ofstream(file, std::ios::binary) << stelvar::SerializeDevice(big);
    qtkit::ScriptedPrompter prompter;
    for (auto _ : state) {
        state.PauseTiming();
        auto form = lib.Window();
        // Here the library load is preparation and stays untimed. Each iteration gets a new window
        // and load, which keeps every click a first click.
        form->TimerStartLoadTimer_Timer();
        QTreeWidgetItem* node = form->Tree.Nodes().Find("c_1");
        if (!node) {
            state.SkipWithError("no node for the device");
            break;
        }
        // Must come before the rectangle is taken: visualItemRect answers in viewport coordinates
        // for the current scroll position. The click goes to the viewport for the same reason.
        form->Tree.EnsureVisible(node);
        QTreeWidget* tree = form->Tree.OrgTree;
        const QPoint at = tree->visualItemRect(node).center();
        state.ResumeTiming();
        // The press and release are delivered before this returns, so the work their handlers do
        // directly falls inside the timed span.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        state.PauseTiming();
        // The full parameter count shows that the click hit the node and loaded the device.
        if (model::gDevices[0].ParCount != 128) state.SkipWithError("the device was not loaded");
        Installation::Close(form);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstClick128)->Unit(benchmark::kMillisecond)->Iterations(5);

// On Linux ru_maxrss is in KiB, so 204,800 gives 200 MB. It is the high-water mark of the whole
// process and never falls, so building the libraries counts as well.
double PeakMb() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace

int main(int argc, char** argv) {
    // Must be set before the QApplication is constructed, which picks its platform plugin then;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The final 0 keeps a value that the caller's environment already holds.
    setenv("QUORBEL_STELVAR", QUORBEL_STELVAR_FILE, 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    int status = 0;
    // No measured time is negative, so -1 marks a run that is absent, for example one left out by
    // a benchmark filter.
    auto get = [&](const std::string& name) {
        const auto it = reporter.ms.find(name);
        return it == reporter.ms.end() ? -1.0 : it->second;
    };
    for (const int talvek : {0, 1}) {
        const std::string suffix = "/talvek:" + std::to_string(talvek);
        const double small = get("BM_OpenLibrary/devices:1000" + suffix + "/iterations:3");
        const double large = get("BM_OpenLibrary/devices:10000" + suffix + "/iterations:3");
        const double bytes = get("BM_ReadBytes/devices:10000" + suffix);
        // Stops before the divisions below. A filtered run therefore ends with status 1.
        if (small < 0 || large < 0 || bytes < 0) {
            std::printf("%s: missing figures\n", talvek ? "Talvek" : "Orvalis");
            status = 1;
            continue;
        }
        std::printf(
            "\n%s: 1,000 devices %.1f ms, 10,000 devices %.1f ms (limit %.0f), growth %.1f (limit %.0f); "
            "reading the bytes %.1f ms, ratio %.1f\n",
            talvek ? "Talvek" : "Orvalis", small, large, kMaxLoadMs, large / small, kMaxGrowth, bytes, large / bytes);
        // Either limit fails the run: 60 ms and 1,000 ms stay under the load limit, but their
        // growth of 16.7 exceeds 15. The ratio to the byte reading is only printed.
        if (large > kMaxLoadMs || large / small > kMaxGrowth) status = 1;
    }
    const double click = get("BM_FirstClick128/iterations:5");
    std::printf("First click on a 128-parameter device: %.2f ms (limit %.0f)\n", click, kMaxClickMs);
    if (click < 0 || click > kMaxClickMs) status = 1;
    const double peak = PeakMb();
    std::printf("Peak memory of the run: %.0f MB (limit %.0f)\n", peak, kMaxPeakMb);
    if (peak > kMaxPeakMb) status = 1;
    return status;
}
