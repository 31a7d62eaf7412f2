#pragma once
// The console reporter that also keeps each benchmark's wall-clock and CPU
// time per iteration (in the benchmark's unit) for the comparisons a program
// makes at the end. A name run several times (rounds registered under one
// base name) keeps the median of its runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

class TimesReporter : public benchmark::ConsoleReporter {
public:
    // FullName keys by the name as reported ("BM_X/iterations:1"); BaseName
    // by the part before the first "/" ("BM_X").
    enum class Key { FullName, BaseName };
    explicit TimesReporter(Key key = Key::FullName) : key_(key) {}

    std::map<std::string, double> ms;    // wall clock
    std::map<std::string, double> cpuMs; // CPU time of the process

    // Prints how measured compares with baseline, wall clock and CPU side by
    // side; false when a figure is missing or either ratio exceeds limit.
    bool RatiosWithin(const std::string& measured, const std::string& baseline, double limit, const char* what) const {
        const auto wall = Pair(ms, measured, baseline);
        const auto cpu = Pair(cpuMs, measured, baseline);
        if (!wall || !cpu) {
            std::printf("%s: missing figures\n", what);
            return false;
        }
        const double wallRatio = wall->first / wall->second;
        const double cpuRatio = cpu->first / cpu->second;
        std::printf("%s: %.0f ms against %.0f ms, ratio %.2f; CPU %.0f ms against %.0f ms, ratio %.2f (limit %.1f)\n",
                    what, wall->first, wall->second, wallRatio, cpu->first, cpu->second, cpuRatio, limit);
        return wallRatio <= limit && cpuRatio <= limit;
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            std::string name = r.benchmark_name();
            if (key_ == Key::BaseName) name = name.substr(0, name.find('/'));
            wallRuns_[name].push_back(r.GetAdjustedRealTime());
            cpuRuns_[name].push_back(r.GetAdjustedCPUTime());
            ms[name] = Median(wallRuns_[name]);
            cpuMs[name] = Median(cpuRuns_[name]);
        }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    static double Median(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

    static std::optional<std::pair<double, double>> Pair(const std::map<std::string, double>& times,
                                                         const std::string& a, const std::string& b) {
        const auto x = times.find(a);
        const auto y = times.find(b);
        if (x == times.end() || y == times.end() || y->second <= 0) return std::nullopt;
        return std::make_pair(x->second, y->second);
    }

    Key key_;
    std::map<std::string, std::vector<double>> wallRuns_;
    std::map<std::string, std::vector<double>> cpuRuns_;
};

} // namespace bench
