// Label stock: reading every installed glabels template (done when the Print Labels dialog
// opens, never at start-up; the target is under 50 ms), and a label file of 430 labels printed
// on 3 x 7 A4 sheets to a PDF file beside cairo alone drawing the same text on the same pages.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>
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
#include "labels/labels.h"
#include "medians.h"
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

// One run in a process of its own, forked from the warmed-up benchmark: its time (taken in
// the child) and its peak resident memory.
struct Run {
    double ms = -1;
    long peak_kb = 0;
};

template <class F>
Run in_child(F work) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        auto start = std::chrono::steady_clock::now();
        bool ok = work();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!ok) ms = -1;
        ssize_t written = write(fds[1], &ms, sizeof ms);
        _exit(written == sizeof ms ? 0 : 1);
    }
    close(fds[1]);
    Run run;
    if (pid < 0 || read(fds[0], &run.ms, sizeof run.ms) != sizeof run.ms) run.ms = -1;
    close(fds[0]);
    int status = 0;
    struct rusage usage {};
    if (pid > 0 && wait4(pid, &status, 0, &usage) == pid) run.peak_kb = usage.ru_maxrss;
    return run;
}

std::string line_of(int label, int n) {
    const char* forms[] = {"Customer %03d Example", "%d Long Street Name", "Town of Somewhere %d", "Postcode %05d"};
    char text[38];
    std::snprintf(text, sizeof text, forms[n], n == 1 ? 10 + label : label);
    return text;
}

// The floor: cairo drawing each label's four lines in its cell of the same stock, in the
// largest size of the same face that fits the cell, on as many A4 pages.
bool cairo_labels(const LabelStock& stock, const std::vector<LabelRecord>& labels, const std::string& path) {
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), stock.page_width, stock.page_height);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    std::vector<StockCell> cells = sheet_cells(stock);
    const double margin = std::max(stock.margin, 1.5 * 72 / 25.4);
    const double width = stock.label_width - 2 * margin, height = stock.label_height - 2 * margin;
    size_t cell = 0;
    for (const LabelRecord& label : labels) {
        if (cell == cells.size()) {
            cairo_show_page(cr);
            cell = 0;
        }
        cairo_set_font_size(cr, 1);
        double widest = 0;
        for (const char* text : label.Line) {
            cairo_text_extents_t extents;
            cairo_text_extents(cr, text, &extents);
            widest = std::max(widest, extents.x_advance);
        }
        double size = std::max(6.0, std::min(height / 4.8, widest > 0 ? width / widest : height));
        cairo_set_font_size(cr, size);
        cairo_font_extents_t font;
        cairo_font_extents(cr, &font);
        for (int n = 0; n < 4; ++n) {
            cairo_move_to(cr, cells[cell].x + margin, cells[cell].y + margin + n * font.height + font.ascent);
            cairo_show_text(cr, label.Line[n]);
        }
        ++cell;
    }
    cairo_show_page(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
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
    auto direct = [&] { return cairo_labels(*stock, labels, floor); };
    // Libraries loaded, fonts and templates read, before the first fork.
    if (!stock || !program() || !direct()) {
        bench::fail(state, ("could not print: " + message).c_str());
        return;
    }
    Run idle = in_child([] { return true; });
    std::vector<double> programMs, cairoMs, programKb, cairoKb;
    for (auto _ : state) {
        for (int i = 0; i < int(state.range(0)); ++i) {
            Run p = in_child(program), c = in_child(direct);
            if (p.ms < 0 || c.ms < 0) {
                bench::fail(state, "a run failed");
                break;
            }
            programMs.push_back(p.ms), cairoMs.push_back(c.ms);
            programKb.push_back(double(p.peak_kb - idle.peak_kb)), cairoKb.push_back(double(c.peak_kb - idle.peak_kb));
        }
    }
    state.counters["program_ms"] = median(programMs);
    state.counters["cairo_ms"] = median(cairoMs);
    state.counters["ratio"] = median(cairoMs) > 0 ? median(programMs) / median(cairoMs) : 0;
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

}  // namespace

QUORVANE_BENCHMARK_MAIN()
