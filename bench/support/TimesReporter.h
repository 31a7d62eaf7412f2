#pragma once
// The console reporter that also keeps each benchmark's time per iteration
// (in the benchmark's unit) for the comparisons a program makes at the end.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

class TimesReporter : public benchmark::ConsoleReporter {
public:
    // FullName keys by the name as reported ("BM_X/iterations:1"); BaseName
    // by the part before the first "/" ("BM_X").
    enum class Key { FullName, BaseName };
    explicit TimesReporter(Key key = Key::FullName) : key_(key) {}

    std::map<std::string, double> ms;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            std::string name = r.benchmark_name();
            if (key_ == Key::BaseName) name = name.substr(0, name.find('/'));
            ms[name] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    Key key_;
};

} // namespace bench
