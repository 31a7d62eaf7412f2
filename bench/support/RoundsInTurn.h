#pragma once
// A measured benchmark and its baseline registered in turn, round after
// round, each run once: on a file system that remembers recent deletes each
// then meets the same traces of the other's writes. The reporter keeps the
// median of each name's rounds. QUORBEL_BENCH_ROUNDS asks for another number.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace bench {

inline int RoundsWanted() {
    const char* n = std::getenv("QUORBEL_BENCH_ROUNDS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 5;
}

template <class Fn>
bool RegisterRoundsInTurn(const std::string& measured, Fn measure, const std::string& baseline, Fn base) {
    for (int r = 1; r <= RoundsWanted(); ++r) {
        const std::string round = "/round:" + std::to_string(r);
        benchmark::RegisterBenchmark((measured + round).c_str(), measure)->Unit(benchmark::kMillisecond)->Iterations(1);
        benchmark::RegisterBenchmark((baseline + round).c_str(), base)->Unit(benchmark::kMillisecond)->Iterations(1);
    }
    return true;
}

} // namespace bench
