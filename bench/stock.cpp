// Label stock: reading every installed glabels template (done when the Print Labels dialog
// opens, never at start-up; the target is under 50 ms).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "stock/stock.h"

namespace {

const char* kTemplates = "/usr/share/libglabels-3.0/templates";

void BM_ReadEveryInstalledTemplate(benchmark::State& state) {
    if (!std::filesystem::exists(kTemplates)) {
        state.SkipWithError("glabels-data is not installed");
        return;
    }
    size_t products = 0;
    for (auto _ : state) {
        std::vector<std::string> messages;
        std::vector<LabelStock> all = read_template_folder(kTemplates, messages);
        products = all.size();
        benchmark::DoNotOptimize(all.data());
    }
    state.counters["products"] = double(products);
}
BENCHMARK(BM_ReadEveryInstalledTemplate)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
