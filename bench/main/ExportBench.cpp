// The window's own whole-tree export at scale, offscreen: a library of 10,000
// Orvalis devices opened into the tree, every device loaded as its first
// click loads it, the root selected and the Save road run, beside writing the
// same files over the same paths one by one with their flushes. Both in the
// steady state of a library saved before, in turn for a few rounds. The run
// ends with the comparison of the medians, wall clock and CPU time side by
// side, and fails when either exceeds 1.5 times.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "BenchInstallation.h"
#include "ProcessTimes.h"
#include "RoundsInTurn.h"
#include "TimesReporter.h"
#include "model/DeviceList.h"
#include "model/DevicePreparation.h"
#include "model/InstanceMarks.h"
#include "model/Stelvar.h"
#include "qtkit/ScriptedPrompter.h"
#include "runtime/AtomicFile.h"

namespace {

namespace fs = std::filesystem;

// QUORBEL_BENCH_DEVICES asks for another size (a quick look).
const int kDevices = [] {
    const char* n = std::getenv("QUORBEL_BENCH_DEVICES");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 10000;
}();

struct Session {
    bench::Installation lib{kDevices, false};
    qtkit::ScriptedPrompter prompter;
    std::unique_ptr<MainForm> form;
    std::vector<std::pair<std::string, std::string>> written; // what the export wrote: path, bytes

    Session() {
        prompter.SetDefaultMsgAnswer(qtkit::vbOK);
        form = lib.Window();
        form->TimerStartLoadTimer_Timer();
        for (std::int16_t i = 0; i < static_cast<std::int16_t>(kDevices); ++i) {
            const std::u16string name = model::gDevices[i].Name.Str();
            model::StoreLoadedDevice(i);
            if (model::LoadSingleDevice(model::gDirPath, model::gWorkDirPath, name, 1, model::gDevices, i) != 0)
                std::fprintf(stderr, "device %d did not load\n", i);
            model::PrepareDeviceAfterLoadData(i);
            model::ClearParInstanceMarks(i);
        }
        QTreeWidget* tree = form->Tree.OrgTree;
        tree->setCurrentItem(form->Tree.Root());
    }
    ~Session() { bench::Installation::Close(form); }

    bool Export() {
        prompter.Clear();
        form->SaveButton_Click();
        const auto& shown = prompter.Shown();
        return shown.size() == 1 && shown[0].title == QStringLiteral("Success");
    }
    // The plain writes go to the very paths the export writes: on a file
    // system that passes over inodes freed in the last seconds when it places
    // a new file (ext4 without a journal), another folder would measure
    // another folder's free inodes.
    void CollectWritten() {
        const fs::path library = fs::path(lib.dir.path().toStdString()) / "orvalis";
        for (const auto& e : fs::directory_iterator(library)) {
            if (e.path().extension() != ".kfx") continue;
            std::ifstream in(e.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            written.emplace_back(e.path().string(), bytes.str());
        }
    }
};

// Made at the first benchmark, closed before the application ends.
std::unique_ptr<Session> gSession;

Session& Data() {
    if (!gSession) gSession = std::make_unique<Session>();
    Session& s = *gSession;
    if (s.written.empty()) {
        s.Export();
        s.CollectWritten();
    }
    return s;
}

void BM_WindowExportAllTree(benchmark::State& state) {
    Session& s = Data();
    const bench::ProcessTimes times(state);
    for (auto _ : state)
        if (!s.Export()) state.SkipWithError("the export did not report success");
}

void BM_WindowWriteSameFilesFlushed(benchmark::State& state) {
    Session& s = Data();
    const bench::ProcessTimes times(state);
    for (auto _ : state)
        for (const auto& [path, bytes] : s.written)
            if (!rt::WriteFileAtomically(path, bytes)) state.SkipWithError("a write failed");
}

const bool kRegisteredRounds =
    bench::RegisterRoundsInTurn("BM_WindowExportAllTree_10000", BM_WindowExportAllTree,
                                "BM_WindowWriteSameFilesFlushed_10000", BM_WindowWriteSameFilesFlushed);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    setenv("QUORBEL_STELVAR", QUORBEL_STELVAR_FILE, 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::TimesReporter reporter(bench::TimesReporter::Key::BaseName);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    gSession.reset();
    std::printf("\n");
    const std::string what =
        "The window's export of " + std::to_string(kDevices) + " devices beside the same files written one by one";
    return reporter.RatiosWithin("BM_WindowExportAllTree_10000", "BM_WindowWriteSameFilesFlushed_10000", 1.5,
                                 what.c_str())
               ? 0
               : 1;
}
