// Address lists: a CSV file of 100,000 rows imported by the command line's --import-csv beside
// a small C floor (libcsv parsing the same file and keeping the 430 rows a table holds), and
// files of vCards of 1 and 16 MB read by the same command, to show that the reading grows
// with the file and no faster. Every run is a process of its own, forked from the warmed-up
// benchmark, for its time and its peak memory; the program and the floor take turns; the
// figures are medians.
#include <benchmark/benchmark.h>
#include <csv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_main.h"
#include "child_runs.h"
#include "cmdline/command_line.h"
#include "labels/labels.h"
#include "medians.h"

namespace {

// A folder of the benchmark's own, gone at its end.
struct Folder {
    std::string path = std::filesystem::temp_directory_path() / "quorvane-bench-XXXXXX";
    Folder() {
        if (!mkdtemp(path.data())) path.clear();
    }
    ~Folder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

// A list as a contacts program exports it: a header, then rows of name, street, postal code,
// town and country, one in ten with letters beyond ASCII.
std::string csv_of(int rows) {
    std::string csv = "Name,Street,Postal Code,City,Country\r\n";
    char row[160];
    for (int i = 0; i < rows; ++i) {
        std::snprintf(row, sizeof row, "%s %05d,%d %s,%05d,%s,%s\r\n", i % 10 ? "Anna Berg" : "J\xC3\xB6rg M\xC3\xBCller", i,
                      1 + i % 200, i % 10 ? "Main Street" : "Hauptstra\xC3\x9F" "e", 10000 + i % 89999,
                      i % 3 ? "Springfield" : "K\xC3\xB6ln", i % 2 ? "Norway" : "Deutschland");
        csv += row;
    }
    return csv;
}

// The floor: the file read whole, parsed by libcsv, the first four fields of the first 430
// rows after the header kept as label records, and those written to a file.
struct FloorRows {
    std::vector<LabelRecord> kept;
    LabelRecord row;
    int field = 0;
    long rows = 0;
};

void floor_field(void* text, size_t length, void* data) {
    FloorRows* f = static_cast<FloorRows*>(data);
    if (f->rows > 0 && f->kept.size() < MAX_RECORDS && f->field < 4 && text) {
        size_t n = length < 37 ? length : 37;
        std::memcpy(f->row.Line[f->field], text, n);
        f->row.Line[f->field][n] = 0;
    }
    ++f->field;
}

void floor_row(int, void* data) {
    FloorRows* f = static_cast<FloorRows*>(data);
    if (f->rows > 0 && f->kept.size() < MAX_RECORDS) f->kept.push_back(f->row);
    std::memset(&f->row, 0, sizeof f->row);
    f->field = 0;
    ++f->rows;
}

bool floor_import(const std::string& in, const std::string& out) {
    FILE* file = std::fopen(in.c_str(), "rb");
    if (!file) return false;
    struct stat status;
    if (fstat(fileno(file), &status) != 0) return false;
    char* bytes = static_cast<char*>(std::malloc(size_t(status.st_size)));
    bool read = bytes && std::fread(bytes, 1, size_t(status.st_size), file) == size_t(status.st_size);
    std::fclose(file);
    struct csv_parser parser;
    FloorRows f;
    std::memset(&f.row, 0, sizeof f.row);
    bool parsed = read && csv_init(&parser, 0) == 0 &&
                  csv_parse(&parser, bytes, size_t(status.st_size), floor_field, floor_row, &f) == size_t(status.st_size);
    if (parsed) csv_fini(&parser, floor_field, floor_row, &f);
    csv_free(&parser);
    std::free(bytes);
    FILE* labels = std::fopen(out.c_str(), "wb");
    if (!labels) return false;
    bool written = std::fwrite(f.kept.data(), sizeof(LabelRecord), f.kept.size(), labels) == f.kept.size();
    return std::fclose(labels) == 0 && written && parsed && f.kept.size() == MAX_RECORDS;
}

bool program_import(const std::string& in, const std::string& out) {
    int code = -1;
    std::string line = "--import-csv \"" + in + "\" \"" + out + "\"";
    return ConsoleCommand(line.c_str(), &code) && code == 0;
}

void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

void BM_Import100000RowCsvBesideLibcsv(benchmark::State& state) {
    Folder folder;
    if (folder.path.empty()) {
        bench::fail(state, "no temporary folder");
        return;
    }
    std::string in = folder.path + "/list.csv", out = folder.path + "/out.LBL", floor = folder.path + "/floor.LBL";
    write_file(in, csv_of(100000));
    double load_before = load_average();
    auto program = [&] { return program_import(in, out); };
    auto direct = [&] { return floor_import(in, floor); };
    // A first run of each, the file in the page cache after it.
    if (bench::in_child(program).ms < 0 || bench::in_child(direct).ms < 0) {
        bench::fail(state, "an import failed");
        return;
    }
    bench::Run idle = bench::in_child([] { return true; });
    std::vector<double> programMs, floorMs, programKb, floorKb;
    for (auto _ : state) {
        for (int i = 0; i < bench::rounds(int(state.range(0))); ++i) {
            bench::Run p = bench::in_child(program), f = bench::in_child(direct);
            if (p.ms < 0 || f.ms < 0) {
                bench::fail(state, "a run failed");
                return;
            }
            programMs.push_back(p.ms), floorMs.push_back(f.ms);
            programKb.push_back(double(p.peak_kb - idle.peak_kb)), floorKb.push_back(double(f.peak_kb - idle.peak_kb));
        }
    }
    state.counters["program_ms"] = median(programMs);
    state.counters["floor_ms"] = median(floorMs);
    state.counters["time_ratio"] = median(floorMs) > 0 ? median(programMs) / median(floorMs) : 0;
    state.counters["program_peak_growth_MB"] = median(programKb) / 1024;
    state.counters["floor_peak_growth_MB"] = median(floorKb) / 1024;
    state.counters["memory_ratio"] = median(floorKb) > 0 ? median(programKb) / median(floorKb) : 0;
    state.counters["file_MB"] = double(std::filesystem::file_size(in)) / (1024 * 1024);
    state.counters["load_before"] = load_before;
    state.counters["load_after"] = load_average();
}
BENCHMARK(BM_Import100000RowCsvBesideLibcsv)->Arg(9)->Iterations(1)->Unit(benchmark::kMillisecond);

// Cards of short lines, and one card whose quoted-printable note runs over as many short
// lines as fill the file: each of `bytes` bytes.
std::string cards_of(size_t bytes) {
    std::string cards;
    for (int i = 0; cards.size() + 200 < bytes / 2; ++i)
        cards += "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Ann " + std::to_string(i) + "\r\nN:;;\r\nADR:;;1;;;;\r\nEND:VCARD\r\n";
    cards += "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Bo\r\nNOTE;ENCODING=QUOTED-PRINTABLE:";
    while (cards.size() + 16 < bytes) cards += "=41=\r\n";
    cards += "B\r\nEND:VCARD\r\n";
    return cards;
}

// vCard files of 1 and 16 MB through --import-csv: the time per megabyte of each (equal for
// a reading that grows with the file), and the peak memory beside the file's size.
void BM_ImportVCardsOf1And16MB(benchmark::State& state) {
    Folder folder;
    if (folder.path.empty()) {
        bench::fail(state, "no temporary folder");
        return;
    }
    const size_t small = 1 << 20, large = (16 << 20) - 64;
    std::string one = folder.path + "/one.vcf", sixteen = folder.path + "/sixteen.vcf", out = folder.path + "/out.LBL";
    write_file(one, cards_of(small));
    write_file(sixteen, cards_of(large));
    double load_before = load_average();
    if (bench::in_child([&] { return program_import(one, out); }).ms < 0 ||
        bench::in_child([&] { return program_import(sixteen, out); }).ms < 0) {
        bench::fail(state, "an import failed");
        return;
    }
    bench::Run idle = bench::in_child([] { return true; });
    std::vector<double> smallMs, largeMs, largeKb;
    for (auto _ : state) {
        for (int i = 0; i < bench::rounds(int(state.range(0))); ++i) {
            bench::Run s = bench::in_child([&] { return program_import(one, out); });
            bench::Run l = bench::in_child([&] { return program_import(sixteen, out); });
            if (s.ms < 0 || l.ms < 0) {
                bench::fail(state, "a run failed");
                return;
            }
            smallMs.push_back(s.ms), largeMs.push_back(l.ms), largeKb.push_back(double(l.peak_kb - idle.peak_kb));
        }
    }
    double smallPerMB = median(smallMs) / (double(small) / (1 << 20)), largePerMB = median(largeMs) / (double(large) / (1 << 20));
    state.counters["ms_1MB"] = median(smallMs);
    state.counters["ms_16MB"] = median(largeMs);
    state.counters["per_MB_ratio_16_to_1"] = smallPerMB > 0 ? largePerMB / smallPerMB : 0;
    state.counters["peak_growth_MB_16"] = median(largeKb) / 1024;
    state.counters["load_before"] = load_before;
    state.counters["load_after"] = load_average();
}
BENCHMARK(BM_ImportVCardsOf1And16MB)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

QUORVANE_BENCHMARK_MAIN()
