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

#include "TimesReporter.h"

namespace {

namespace fs = std::filesystem;

constexpr double kMaxLoadMs = 1500;
constexpr double kMaxPeakMb = 400;
constexpr double kMaxGrowth = 15; // 10,000 devices against 1,000
constexpr double kMaxClickMs = 20;

std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

stelvar::Device MakeDevice(int n, bool talvek, std::size_t params, std::size_t steps) {
    stelvar::Device d;
    d.family = talvek ? stelvar::Family::Talvek : stelvar::Family::Orvalis;
    d.header.id = n + 1;
    d.header.familyId = static_cast<std::uint8_t>(n % 40);
    d.header.name = U16("Device" + std::to_string(n));
    d.panSpan = 540;
    d.tiltSpan = 270;
    d.shortName = u"Dv";
    d.comment = u"A device of the benchmark library";
    d.control.name = u"Control";
    for (auto& s : d.control.steps) s.name = u" ";
    for (std::size_t i = 0; i < params; ++i) {
        stelvar::Param p;
        p.type = static_cast<std::uint8_t>(i % 69);
        p.coarse = static_cast<std::uint8_t>(i);
        p.name = U16("Parameter " + std::to_string(i));
        for (std::size_t k = 0; k < steps; ++k) {
            stelvar::Step s;
            s.min = static_cast<std::uint16_t>(k * 10);
            s.max = static_cast<std::uint16_t>(k * 10 + 9);
            s.name = U16("Step " + std::to_string(k));
            p.steps.push_back(s);
        }
        d.params.push_back(std::move(p));
    }
    return d;
}

// An installation with a library of `devices` devices of one family.
struct Installation {
    QTemporaryDir dir;
    bool talvek;
    std::vector<std::string> files;

    Installation(int devices, bool talvekFamily) : talvek(talvekFamily) {
        const fs::path root = dir.path().toStdString();
        for (const char* folder : {"talvek", "orvalis", "orvalis-work", "orvalis-show", "settings", "log"})
            fs::create_directories(root / folder);
        const fs::path library = root / (talvek ? "talvek" : "orvalis");
        for (int n = 0; n < devices; ++n) {
            const std::string name = "Device" + std::to_string(n);
            fs::path file = library / (name + ".kfx");
            if (talvek) {
                fs::create_directories(library / (name + ".dev"));
                file = library / (name + ".dev") / "Device.json";
            }
            std::ofstream(file, std::ios::binary) << stelvar::SerializeDevice(MakeDevice(n, talvek, 12, 8));
            files.push_back(file.string());
        }
        std::ofstream(root / "families.ini") << "[FamilyIDs]\r\nAcme=3\r\nBolt=12\r\n";
        const QString base = dir.path();
        qtkit::SetSettingsFolder(base + "/settings");
        model::SetErrorLogFolder((base + "/log").toStdU16String());
        auto set = [](const char* section, const char* key, const QString& value) {
            qtkit::SaveSetting("Quorbel", section, key, value);
        };
        set("DevicePath", "TalvekDirPath", base + "/talvek");
        set("DevicePath", "OrvalisDirPath", base + "/orvalis");
        set("DevicePath", "OrvalisWorkDirPath", base + "/orvalis-work");
        set("DevicePath", "OrvalisShowDevicePath", base + "/orvalis-show");
        set("DevicePath", "IniFilePath", base + "/families.ini");
        set("Setting", "WorkInTalvek", talvek ? "1" : "0");
    }

    // The window created and loaded as the editor class does it, its deferred load not yet run.
    std::unique_ptr<MainForm> Window() const {
        MainForm::SetTimerIntervalMs(3600 * 1000);
        model::gLoadMode = model::SM_NORMAL;
        model::gLibraryReadOnly = false;
        model::gDeviceCount = 0;
        auto form = std::make_unique<MainForm>();
        model::gMainForm = form.get();
        form->ShowForm(false);
        return form;
    }
    static void Close(std::unique_ptr<MainForm>& form) {
        model::gLibraryReadOnly = true;
        form->UnloadForm();
        form.reset();
        model::gMainForm = nullptr;
    }
};

std::size_t ReadAll(const std::string& path, std::vector<char>& buf) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    std::size_t total = 0;
    ssize_t n;
    while ((n = ::read(fd, buf.data(), buf.size())) > 0) total += static_cast<std::size_t>(n);
    ::close(fd);
    return total;
}

Installation& Library(int devices, bool talvek) {
    static std::map<std::pair<int, bool>, std::unique_ptr<Installation>> made;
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
        form->TimerStartLoadTimer_Timer();
        state.PauseTiming();
        const int nodes = form->Tree.Nodes().Count();
        if (nodes < devices + 1 || !prompter.Shown().empty()) state.SkipWithError("the library did not load whole");
        Installation::Close(form);
        state.ResumeTiming();
    }
}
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
BENCHMARK(BM_ReadBytes)->ArgsProduct({{10000}, {0, 1}})->ArgNames({"devices", "talvek"})->Unit(benchmark::kMillisecond);

// A first click on a listed device of 128 parameters with 16 steps each.
void BM_FirstClick128(benchmark::State& state) {
    Installation lib(0, false);
    const fs::path file = fs::path(lib.dir.path().toStdString()) / "orvalis" / "Big.kfx";
    stelvar::Device big = MakeDevice(0, false, 128, 16);
    big.header.name = u"Big";
    std::ofstream(file, std::ios::binary) << stelvar::SerializeDevice(big);
    qtkit::ScriptedPrompter prompter;
    for (auto _ : state) {
        state.PauseTiming();
        auto form = lib.Window();
        form->TimerStartLoadTimer_Timer();
        QTreeWidgetItem* node = form->Tree.Nodes().Find("c_1");
        if (!node) {
            state.SkipWithError("no node for the device");
            break;
        }
        form->Tree.EnsureVisible(node);
        QTreeWidget* tree = form->Tree.OrgTree;
        const QPoint at = tree->visualItemRect(node).center();
        state.ResumeTiming();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        state.PauseTiming();
        if (model::gDevices[0].ParCount != 128) state.SkipWithError("the device was not loaded");
        Installation::Close(form);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstClick128)->Unit(benchmark::kMillisecond)->Iterations(5);

double PeakMb() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    setenv("QUORBEL_STELVAR", QUORBEL_STELVAR_FILE, 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    int status = 0;
    auto get = [&](const std::string& name) {
        const auto it = reporter.ms.find(name);
        return it == reporter.ms.end() ? -1.0 : it->second;
    };
    for (const int talvek : {0, 1}) {
        const std::string suffix = "/talvek:" + std::to_string(talvek);
        const double small = get("BM_OpenLibrary/devices:1000" + suffix + "/iterations:3");
        const double large = get("BM_OpenLibrary/devices:10000" + suffix + "/iterations:3");
        const double bytes = get("BM_ReadBytes/devices:10000" + suffix);
        if (small < 0 || large < 0 || bytes < 0) {
            std::printf("%s: missing figures\n", talvek ? "Talvek" : "Orvalis");
            status = 1;
            continue;
        }
        std::printf(
            "\n%s: 1,000 devices %.1f ms, 10,000 devices %.1f ms (limit %.0f), growth %.1f (limit %.0f); "
            "reading the bytes %.1f ms, ratio %.1f\n",
            talvek ? "Talvek" : "Orvalis", small, large, kMaxLoadMs, large / small, kMaxGrowth, bytes, large / bytes);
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
