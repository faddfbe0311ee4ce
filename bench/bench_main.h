// What every benchmark shares: a failure that fails the whole run, and the brief run that
// `make test` makes of each benchmark to show that it still works.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench {

// QUORVANE_BENCH_SMOKE set: every benchmark runs a round or two, only to see that it works.
inline bool smoke() {
    const char* value = std::getenv("QUORVANE_BENCH_SMOKE");
    return value && *value && *value != '0';
}

// A benchmark's count of rounds or repetitions, two in the brief run.
inline int rounds(int full) { return smoke() ? 2 : full; }

inline int& failure_count() {
    static int count = 0;
    return count;
}

// A benchmark that cannot measure what it says fails the run: its figures would mislead.
inline void fail(benchmark::State& state, const std::string& why) {
    ++failure_count();
    std::fprintf(stderr, "benchmark failed: %s\n", why.c_str());
    state.SkipWithError(why.c_str());
}

}  // namespace bench

// The benchmark's entry: runs what the command line asks and exits 1 when any benchmark failed.
#define QUORVANE_BENCHMARK_MAIN()                                                \
    int main(int argc, char** argv) {                                           \
        benchmark::Initialize(&argc, argv);                                     \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;       \
        benchmark::RunSpecifiedBenchmarks();                                    \
        benchmark::Shutdown();                                                  \
        return bench::failure_count() ? 1 : 0;                                  \
    }
