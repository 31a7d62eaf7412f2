#pragma once
// The process's user and system CPU time over a benchmark's timed loop, as
// counters beside its figures: a write-bound benchmark's CPU time is mostly
// the kernel's, and the split tells whose time a difference is.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace bench {

class ProcessTimes {
public:
    explicit ProcessTimes(benchmark::State& state) : state_(state) { getrusage(RUSAGE_SELF, &start_); }
    ~ProcessTimes() {
        rusage end{};
        getrusage(RUSAGE_SELF, &end);
        const double iterations = state_.iterations() > 0 ? static_cast<double>(state_.iterations()) : 1.0;
        state_.counters["user_ms"] = (Ms(end.ru_utime) - Ms(start_.ru_utime)) / iterations;
        state_.counters["sys_ms"] = (Ms(end.ru_stime) - Ms(start_.ru_stime)) / iterations;
    }
    ProcessTimes(const ProcessTimes&) = delete;
    ProcessTimes& operator=(const ProcessTimes&) = delete;

private:
    static double Ms(const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; }

    benchmark::State& state_;
    rusage start_{};
};

} // namespace bench
