// What speaking the user's language adds to a start: choosing the language and reading its
// catalogue, then the resources' texts looked up in it, beside the floor of reading the same
// file with one call; and the English start, which reads nothing.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench_main.h"
#include "kernel/translations.h"
#include "res/resources.h"

namespace {

const std::string folder = QUORVANE_LOCALE_DIR;

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The German start beside one open, read and close of its catalogue.
void german_catalogue_beside_reading_it(benchmark::State& state) {
    setenv("LANGUAGE", "de", 1);
    const std::string path = folder + "/de/LC_MESSAGES/quorvane.mo";
    std::vector<char> buffer(1 << 20);
    double floor = 0, ours = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ssize_t got = descriptor >= 0 ? read(descriptor, buffer.data(), buffer.size()) : -1;
        if (descriptor >= 0) close(descriptor);
        floor += seconds_since(start);
        if (got <= 0) return bench::fail(state, "no German catalogue at " + path);

        start = std::chrono::steady_clock::now();
        std::string language = kernel::load_translations(folder, "quorvane");
        InstallResources(&ProgramResources());
        double taken = seconds_since(start);
        ours += taken;
        state.SetIterationTime(taken);
        if (language != "de") return bench::fail(state, "the German catalogue did not load");
        kernel::unload_translations();
    }
    state.counters["ours_us"] = ours / double(state.iterations()) * 1e6;
    state.counters["floor_us"] = floor / double(state.iterations()) * 1e6;
    unsetenv("LANGUAGE");
}
BENCHMARK(german_catalogue_beside_reading_it)->UseManualTime()->Iterations(bench::rounds(200))->Repetitions(bench::rounds(5))
    ->ReportAggregatesOnly(true);

// English: the environment looked at, nothing read.
void english_start(benchmark::State& state) {
    setenv("LANG", "en_US.UTF-8", 1);
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        bool wanted = !kernel::wanted_languages().empty();
        InstallResources(&ProgramResources());
        state.SetIterationTime(seconds_since(start));
        if (wanted) return bench::fail(state, "English asked for a catalogue");
    }
}
BENCHMARK(english_start)->UseManualTime()->Iterations(bench::rounds(200))->Repetitions(bench::rounds(5))
    ->ReportAggregatesOnly(true);

}  // namespace

QUORVANE_BENCHMARK_MAIN()
