// The label file at the table's limit: Open of a 430-record file (read, list rebuild, status
// bar repaint) and Save of it (write, flush, rename), timed on the program's own thread; the
// flush of the written file alone is timed separately.
#include <benchmark/benchmark.h>

#include <resources.h>
#include <stdlib.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "labels/labels.h"
#include "mainwnd/mainwnd.h"
#include "res/resources.h"
#include "robot/robot.h"

namespace {

using Clock = std::chrono::steady_clock;

// The program, started once for all the benchmarks, with a folder holding a full file.
struct Program {
    robot::Robot robot;
    std::string folder;
    std::string file;

    Program() {
        char name[] = "/tmp/quorvane-bench-XXXXXX";
        folder = mkdtemp(name);
        file = folder + "/full.lbl";
        std::ofstream out(file, std::ios::binary);
        for (int i = 0; i < MAX_RECORDS; ++i) {
            LabelRecord r{};
            std::snprintf(r.Line[0], 38, "Label %03d", (i * 7919) % MAX_RECORDS);
            std::snprintf(r.Line[1], 38, "%d Long Street", i);
            std::snprintf(r.Line[2], 38, "Town");
            out.write(reinterpret_cast<const char*>(&r), sizeof r);
        }
        out.close();
        InstallResources(&ProgramResources());
        robot.start([] {
            return WinMain(robot::program_instance(), HINSTANCE(), (LPSTR) "", SW_SHOWNORMAL);
        });
        robot.idle();
    }
    ~Program() { std::filesystem::remove_all(folder); }
};

Program& program() {
    static Program instance;
    return instance;
}

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void open_430_records(benchmark::State& state) {
    Program& p = program();
    for (auto _ : state) {
        double took = p.robot.run([&p] {
            lstrcpy(szDlgFile, p.file.c_str());
            Clock::time_point start = Clock::now();
            OpenLabelFile(hwndMain);
            UpdateWindow(hwndList);
            UpdateWindow(hwndStatbar);
            return seconds_since(start);
        });
        state.SetIterationTime(took);
    }
    if (p.robot.run([] { return nRecords; }) != MAX_RECORDS) state.SkipWithError("not read");
}
BENCHMARK(open_430_records)->UseManualTime()->Repetitions(15)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void save_430_records(benchmark::State& state) {
    Program& p = program();
    p.robot.run([&p] {
        lstrcpy(szDlgFile, p.file.c_str());
        OpenLabelFile(hwndMain);
        return 0;
    });
    for (auto _ : state) {
        double took = p.robot.run([] {
            Clock::time_point start = Clock::now();
            BOOL saved = SaveLabelFile(hwndMain);
            UpdateWindow(hwndStatbar);
            return saved ? seconds_since(start) : -1.0;
        });
        if (took < 0) {
            state.SkipWithError("not saved");
            break;
        }
        state.SetIterationTime(took);
    }
}
BENCHMARK(save_430_records)->UseManualTime()->Repetitions(15)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// What the close of a freshly written 65,360-byte file costs: the flush to the disk.
void flush_of_the_saved_file(benchmark::State& state) {
    Program& p = program();
    std::string scratch = p.folder + "/flush.lbl";
    for (auto _ : state) {
        double took = p.robot.run([&scratch] {
            OFSTRUCT of;
            HFILE file = OpenFile(scratch.c_str(), &of, OF_CREATE | OF_WRITE);
            _lwrite(file, lpRecords, UINT(MAX_RECORDS * sizeof(LabelRecord)));
            Clock::time_point start = Clock::now();
            HFILE closed = _lclose(file);
            return closed == 0 ? seconds_since(start) : -1.0;
        });
        if (took < 0) {
            state.SkipWithError("not flushed");
            break;
        }
        state.SetIterationTime(took);
    }
}
BENCHMARK(flush_of_the_saved_file)->UseManualTime()->Repetitions(15)
    ->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
