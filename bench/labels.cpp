// The label file at the table's limit: Open of a 430-record file (read, list rebuild, status
// bar repaint) and Save of it (write, flush, rename), timed on the program's own thread, each
// beside its floor: the same bytes read with one call, or written, flushed and renamed with bare
// system calls. The flush of the written file alone is timed separately.
#include <benchmark/benchmark.h>

#include <resources.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_main.h"
#include "labels/labels.h"
#include "mainwnd/mainwnd.h"
#include "mainwnd/table_commands.h"
#include "medians.h"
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

// The floor of an Open: the same bytes read with one call. Seconds, or -1 on a failure.
double floor_open(const std::string& file, size_t size) {
    std::vector<char> buffer(size);
    Clock::time_point start = Clock::now();
    int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    bool done = descriptor >= 0 && ::read(descriptor, buffer.data(), size) == ssize_t(size);
    if (descriptor >= 0) ::close(descriptor);
    return done ? seconds_since(start) : -1.0;
}

// Open and its floor in turns, so that both meet the same machine: the iteration time is the
// Open's; the counters give the medians of both and their ratio.
void open_430_records_beside_its_floor(benchmark::State& state) {
    Program& p = program();
    std::vector<double> opens, floors;
    double loadBefore = load_average();
    for (auto _ : state) {
        double took = p.robot.run([&p] {
            lstrcpy(szDlgFile, p.file.c_str());
            Clock::time_point start = Clock::now();
            BOOL opened = OpenLabelFile(hwndMain);
            UpdateWindow(hwndList);
            UpdateWindow(hwndStatbar);
            return opened && nRecords == MAX_RECORDS ? seconds_since(start) : -1.0;
        });
        double floor = floor_open(p.file, MAX_RECORDS * sizeof(LabelRecord));
        if (took < 0 || floor < 0) {
            bench::fail(state, "not read");
            break;
        }
        opens.push_back(took);
        floors.push_back(floor);
        state.SetIterationTime(took);
    }
    state.counters["open_us"] = median(opens) * 1e6;
    state.counters["floor_us"] = median(floors) * 1e6;
    state.counters["ratio"] = median(opens) / median(floors);
    state.counters["load_before"] = loadBefore;
    state.counters["load_after"] = load_average();
}
BENCHMARK(open_430_records_beside_its_floor)->UseManualTime()->Iterations(bench::rounds(50))->Repetitions(bench::rounds(5))
    ->Unit(benchmark::kMicrosecond);

// The floor of a safe save of the same bytes: one write to a new file beside the old one, its
// flush, the rename over the old one and the folder's flush. Seconds, or -1 on a failure.
double floor_save(const std::string& folder, const std::string& bytes) {
    std::string target = folder + "/floor.lbl", temporary = folder + "/floor.lbl.new";
    Clock::time_point start = Clock::now();
    int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    bool done = file >= 0 && ::write(file, bytes.data(), bytes.size()) == ssize_t(bytes.size()) && ::fsync(file) == 0;
    if (file >= 0) ::close(file);
    done = done && ::rename(temporary.c_str(), target.c_str()) == 0;
    int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    done = done && directory >= 0 && ::fsync(directory) == 0;
    if (directory >= 0) ::close(directory);
    return done ? seconds_since(start) : -1.0;
}

// Save and its floor in turns, so that both meet the same disk, the one or the other first
// in every other pair: the iteration time is the save's; the counters give both medians, their
// ratio, and the median of the pairs' ratios, which a disk slowing or speeding up over the run
// moves least.
void save_430_records_beside_its_floor(benchmark::State& state) {
    Program& p = program();
    p.robot.run([&p] {
        lstrcpy(szDlgFile, p.file.c_str());
        OpenLabelFile(hwndMain);
        return 0;
    });
    std::string bytes = p.robot.run([] {
        return std::string(reinterpret_cast<const char*>(lpRecords), size_t(nRecords) * sizeof(LabelRecord));
    });
    std::vector<double> saves, floors, ratios;
    double loadBefore = load_average();
    for (auto _ : state) {
        auto save = [&p] {
            return p.robot.run([] {
                Clock::time_point start = Clock::now();
                BOOL saved = SaveLabelFile(hwndMain);
                UpdateWindow(hwndStatbar);
                return saved ? seconds_since(start) : -1.0;
            });
        };
        double took, floor;
        if (saves.size() % 2 == 0) {
            took = save();
            floor = floor_save(p.folder, bytes);
        } else {
            floor = floor_save(p.folder, bytes);
            took = save();
        }
        if (took < 0 || floor <= 0) {
            bench::fail(state, "not saved");
            break;
        }
        saves.push_back(took);
        floors.push_back(floor);
        ratios.push_back(took / floor);
        state.SetIterationTime(took);
    }
    state.counters["save_us"] = median(saves) * 1e6;
    state.counters["floor_us"] = median(floors) * 1e6;
    state.counters["ratio"] = median(floors) > 0 ? median(saves) / median(floors) : 0;
    state.counters["pair_ratio"] = median(ratios);
    state.counters["load_before"] = loadBefore;
    state.counters["load_after"] = load_average();
}
BENCHMARK(save_430_records_beside_its_floor)->UseManualTime()->Iterations(bench::rounds(100))->Repetitions(bench::rounds(5))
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
            bench::fail(state, "not flushed");
            break;
        }
        state.SetIterationTime(took);
    }
}
BENCHMARK(flush_of_the_saved_file)->UseManualTime()->Repetitions(bench::rounds(15))
    ->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace

QUORVANE_BENCHMARK_MAIN()
