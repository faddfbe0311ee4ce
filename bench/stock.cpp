// Label stock: reading every installed glabels template (done when the Print Labels dialog
// opens, never at start-up; the target is under 50 ms), and a label file of 430 labels printed
// on 3 x 7 A4 sheets to a PDF file beside cairo alone drawing the same text on the same pages,
// in the benchmark's own process and as whole processes: the command line beside a floor program,
// for 430 labels and for 4,300.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "bench_main.h"
#include "child_runs.h"
#include "cairo_label_sheets.h"
#include "labels/labels.h"
#include "medians.h"
#include "synced_floor.h"
#include "stock/print_label_file.h"
#include "stock/stock.h"

namespace {

const char* kTemplates = "/usr/share/libglabels-3.0/templates";

void BM_ReadEveryInstalledTemplate(benchmark::State& state) {
    if (!std::filesystem::exists(kTemplates)) {
        bench::fail(state, "glabels-data is not installed");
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

std::string line_of(int label, int n) {
    const char* forms[] = {"Customer %03d Example", "%d Long Street Name", "Town of Somewhere %d", "Postcode %05d"};
    char text[38];
    std::snprintf(text, sizeof text, forms[n], n == 1 ? 10 + label : label);
    return text;
}

// The floor's view of a stock: its page, label and cells.
FloorSheet floor_sheet(const LabelStock& stock) {
    FloorSheet sheet;
    sheet.page_width = stock.page_width, sheet.page_height = stock.page_height;
    sheet.label_width = stock.label_width, sheet.label_height = stock.label_height;
    sheet.margin = std::max(stock.margin, 1.5 * 72 / 25.4);
    for (const StockCell& cell : sheet_cells(stock)) sheet.cells.push_back({cell.x, cell.y});
    return sheet;
}

std::vector<FloorLabel> floor_labels(const std::vector<LabelRecord>& records) {
    std::vector<FloorLabel> labels;
    for (const LabelRecord& r : records) labels.push_back({r.Line[0], r.Line[1], r.Line[2], r.Line[3]});
    return labels;
}

// Interleaved runs, each in a process of its own: the program's PrintLabelFile of a 430-label
// file on Avery L7160 (21 labels a sheet: 21 pages) to a PDF file, then cairo alone.
void BM_Print430LabelsOn3x7SheetsBesideCairo(benchmark::State& state) {
    std::string folder = std::filesystem::temp_directory_path() / "quorvane-bench-XXXXXX";
    if (!mkdtemp(folder.data())) {
        bench::fail(state, "no temporary folder");
        return;
    }
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);  // the default face and offsets
    std::vector<LabelRecord> labels(MAX_RECORDS);
    for (int i = 0; i < MAX_RECORDS; ++i)
        for (int n = 0; n < 4; ++n) std::strcpy(labels[size_t(i)].Line[n], line_of(i, n).c_str());
    std::string file = folder + "/labels.LBL", pdf = folder + "/labels.pdf", floor = folder + "/floor.pdf";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(labels.data()),
                                                std::streamsize(labels.size() * sizeof(LabelRecord)));
    const LabelStock* stock = find_stock("Avery L7160");
    std::string message;
    auto program = [&] { return PrintLabelFile(file.c_str(), "Avery L7160", {TRUE, pdf}, &message) == LABELS_PRINTED; };
    FloorSheet sheet = stock ? floor_sheet(*stock) : FloorSheet{};
    std::vector<FloorLabel> floorLabels = floor_labels(labels);
    auto direct = [&] { return cairo_label_sheets(sheet, floorLabels, floor); };
    // Libraries loaded, fonts and templates read, before the first fork.
    if (!stock || !program() || !direct()) {
        bench::fail(state, ("could not print: " + message).c_str());
        return;
    }
    bench::Run idle = bench::in_child([] { return true; });
    std::vector<double> programMs, cairoMs, syncMs, syncedMs, programKb, cairoKb;
    for (auto _ : state) {
        for (int i = 0; i < int(state.range(0)); ++i) {
            bench::Run p = bench::in_child(program), c = bench::in_child(direct);
            double sync = bench::sync_file_and_folder(floor);
            if (p.ms < 0 || c.ms < 0 || sync < 0) {
                bench::fail(state, "a run failed");
                break;
            }
            programMs.push_back(p.ms), cairoMs.push_back(c.ms);
            syncMs.push_back(sync), syncedMs.push_back(c.ms + sync);
            programKb.push_back(double(p.peak_kb - idle.peak_kb)), cairoKb.push_back(double(c.peak_kb - idle.peak_kb));
        }
    }
    state.counters["program_ms"] = median(programMs);
    state.counters["cairo_ms"] = median(cairoMs);
    state.counters["ratio"] = median(cairoMs) > 0 ? median(programMs) / median(cairoMs) : 0;
    state.counters["sync_ms"] = median(syncMs);
    state.counters["ratio_to_synced_floor"] = median(syncedMs) > 0 ? median(programMs) / median(syncedMs) : 0;
    state.counters["program_peak_growth_MB"] = median(programKb) / 1024;
    state.counters["cairo_peak_growth_MB"] = median(cairoKb) / 1024;
    state.counters["base_peak_MB"] = double(idle.peak_kb) / 1024;
    state.counters["load_average"] = load_average();
    std::error_code ec;
    state.counters["program_pdf_KB"] = double(std::filesystem::file_size(pdf, ec)) / 1024;
    state.counters["cairo_pdf_KB"] = double(std::filesystem::file_size(floor, ec)) / 1024;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_Print430LabelsOn3x7SheetsBesideCairo)->Arg(bench::rounds(15))->Iterations(1)->Unit(benchmark::kMillisecond);

// A whole process: its wall time from start to exit, its peak memory, whether it exited 0.
struct ProcessRun {
    double ms = -1;
    long peak_kb = 0;
};

ProcessRun run_process(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    std::vector<char*> argv, envp;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    argv.push_back(nullptr), envp.push_back(nullptr);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1), dup2(quiet, 2);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    ProcessRun run;
    int status = 0;
    struct rusage usage {};
    if (pid > 0 && wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        run.peak_kb = usage.ru_maxrss;
    }
    return run;
}

// `quorvane --print-labels` of a file of 430 labels (a table's worth) or of 4,300 (a file the
// command line takes whole) on Avery L7160 to a PDF file, as a user runs it (no display, a home
// and XDG folders of its own), in turns with the floor program drawing the same labels with
// cairo alone, told the sheet's geometry. Medians of the wall times.
void BM_PrintLabelsCommandBesideFloorProgram(benchmark::State& state) {
    std::string folder = std::filesystem::temp_directory_path() / "quorvane-bench-XXXXXX";
    if (!mkdtemp(folder.data())) return bench::fail(state, "no temporary folder");
    for (const char* sub : {"config", "cache", "state", "data"}) std::filesystem::create_directories(folder + "/" + sub);
    std::vector<std::string> environment = {"HOME=" + folder, "XDG_CONFIG_HOME=" + folder + "/config",
                                            "XDG_CACHE_HOME=" + folder + "/cache", "XDG_STATE_HOME=" + folder + "/state",
                                            "XDG_DATA_HOME=" + folder + "/data", "PATH=/usr/bin:/bin"};
    if (const char* dirs = getenv("XDG_DATA_DIRS")) environment.push_back(std::string("XDG_DATA_DIRS=") + dirs);
    std::vector<LabelRecord> labels(size_t(state.range(0)));
    for (size_t i = 0; i < labels.size(); ++i)
        for (int n = 0; n < 4; ++n) std::strcpy(labels[i].Line[n], line_of(int(i), n).c_str());
    std::string file = folder + "/labels.LBL", pdf = folder + "/labels.pdf", floor = folder + "/floor.pdf";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(labels.data()),
                                                std::streamsize(labels.size() * sizeof(LabelRecord)));
    const LabelStock* stock = find_stock("Avery L7160");
    if (!stock) return bench::fail(state, "no Avery L7160");
    FloorSheet sheet = floor_sheet(*stock);
    std::vector<std::string> program = {QUORVANE_BINARY, "--print-labels", file, "--stock", "Avery L7160", "--to", pdf};
    std::vector<std::string> direct = {LABEL_SHEETS_FLOOR_BINARY, file, floor, std::to_string(sheet.page_width),
                                       std::to_string(sheet.page_height), std::to_string(sheet.label_width),
                                       std::to_string(sheet.label_height), std::to_string(sheet.margin)};
    for (const auto& cell : sheet.cells) direct.push_back(std::to_string(cell[0]) + "," + std::to_string(cell[1]));
    std::vector<double> programMs, floorMs, syncMs, syncedMs, programKb, floorKb;
    double loadBefore = load_average();
    for (auto _ : state) {
        // A first run of each fills the caches both would find on a user's machine.
        if (run_process(program, environment).ms < 0) return bench::fail(state, "--print-labels failed");
        if (run_process(direct, environment).ms < 0) return bench::fail(state, "the floor program failed");
        for (int round = 0; round < state.range(1); ++round) {
            ProcessRun p, f;
            if (round % 2 == 0) p = run_process(program, environment), f = run_process(direct, environment);
            else f = run_process(direct, environment), p = run_process(program, environment);
            double sync = bench::sync_file_and_folder(floor);
            if (p.ms < 0 || f.ms < 0 || sync < 0) return bench::fail(state, "a run failed");
            programMs.push_back(p.ms), floorMs.push_back(f.ms);
            syncMs.push_back(sync), syncedMs.push_back(f.ms + sync);
            programKb.push_back(double(p.peak_kb)), floorKb.push_back(double(f.peak_kb));
        }
    }
    state.counters["program_ms"] = median(programMs);
    state.counters["floor_ms"] = median(floorMs);
    state.counters["ratio"] = median(programMs) / median(floorMs);
    state.counters["sync_ms"] = median(syncMs);
    state.counters["ratio_to_synced_floor"] = median(programMs) / median(syncedMs);
    state.counters["program_peak_MB"] = median(programKb) / 1024;
    state.counters["floor_peak_MB"] = median(floorKb) / 1024;
    state.counters["load_before"] = loadBefore;
    state.counters["load_after"] = load_average();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_PrintLabelsCommandBesideFloorProgram)
    ->ArgNames({"labels", "rounds"})
    ->Args({MAX_RECORDS, bench::rounds(21)})
    ->Args({10 * MAX_RECORDS, bench::rounds(11)})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

QUORVANE_BENCHMARK_MAIN()
