// Copying the receive template: 128 step lists of 256 named steps, copied for
// every device loaded. Shared bodies make the copy a matter of references;
// the deep copy of the same characters is the yardstick.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "automation/Bstr.h"
#include "automation/SafeArray.h"

namespace {

constexpr int kLists = 128;
constexpr int kSteps = 256;
constexpr double kTargetRatio = 50.0;

const std::u16string kStepName(24, u' ');

// Shaped like the records: a 20-byte step with two texts.
struct Step {
    uint8_t MinLow, MinHigh, MaxLow, MaxHigh;
    int32_t Flags;
    uint8_t reserved, Mode, gap[2];
    automation::Bstr Name;
    automation::Bstr IconFile;
};
static_assert(sizeof(Step) == 20);

struct StepList {
    int32_t Count;
    automation::SafeArray<Step> Items;
};

struct Template {
    std::array<StepList, kLists> Lists;
};

// The same content held as characters of its own.
struct DeepStep {
    uint8_t MinLow, MinHigh, MaxLow, MaxHigh;
    int32_t Flags;
    uint8_t reserved, Mode;
    std::u16string Name;
    std::u16string IconFile;
};

struct DeepTemplate {
    std::array<std::vector<DeepStep>, kLists> Lists;
};

const Template& SharedTemplate() {
    static const Template t = [] {
        Template r;
        for (StepList& list : r.Lists) {
            list.Count = 1;
            list.Items.ReDim(0, kSteps - 1);
            for (int s = 0; s < kSteps; ++s) {
                list.Items[s].Name = kStepName;
                list.Items[s].MaxLow = 255;
            }
        }
        return r;
    }();
    return t;
}

const DeepTemplate& CharacterTemplate() {
    static const DeepTemplate t = [] {
        DeepTemplate r;
        for (auto& list : r.Lists) list.assign(kSteps, DeepStep{0, 0, 255, 0, 0, 0, 0, kStepName, {}});
        return r;
    }();
    return t;
}

void BM_CopyShared(benchmark::State& state) {
    const Template& source = SharedTemplate();
    for (auto _ : state) {
        Template copy = source;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_CopyShared);

void BM_CopyCharacters(benchmark::State& state) {
    const DeepTemplate& source = CharacterTemplate();
    for (auto _ : state) {
        DeepTemplate copy = source;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_CopyCharacters);

// Keeps each benchmark's time per iteration to compare them at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    auto shared = reporter.times.find("BM_CopyShared");
    auto chars = reporter.times.find("BM_CopyCharacters");
    if (shared == reporter.times.end() || chars == reporter.times.end() || shared->second <= 0) return 0;
    double ratio = chars->second / shared->second;
    std::printf("template copy: shared bodies %.1fx faster than copying the characters (target %.0fx): %s\n", ratio,
                kTargetRatio, ratio >= kTargetRatio ? "ok" : "BELOW TARGET");
    return ratio >= kTargetRatio ? 0 : 1;
}
