// Printing 1,000 copies of a label to "PDF file" through the real program: the time from OK
// in the print dialog to the end of the job, and the process's peak memory.
#include <benchmark/benchmark.h>
#include <resources.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "mainwnd/mainwnd.h"
#include "res/resources.h"
#include "robot/robot.h"

namespace {

long peak_kilobytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmHWM:") {
            status >> value;
            return value;
        }
        status.ignore(256, '\n');
    }
    return 0;
}

// The program, started once, with one label stored and selected.
struct Program {
    robot::Robot robot{640, 480};
    std::string folder = std::filesystem::temp_directory_path() / "quorvane-bench-XXXXXX";
    std::string path;
    long peak_before = 0;

    Program() {
        folder = mkdtemp(folder.data()) ? folder : "/tmp";
        path = folder + "/labels.pdf";
        setenv("CUPS_SERVER", (folder + "/no-cups.sock").c_str(), 1);  // "PDF file" only
        InstallResources(&ProgramResources());
        robot.start([] { return WinMain(robot::program_instance(), HINSTANCE(), (LPSTR) "", SW_SHOWNORMAL); });
        robot.click(robot.run([] { return hwndFields[0]; }));
        const char* lines[] = {"Ada Lovelace", "12 St James's Square", "London", "SW1Y 4JH"};
        for (int i = 0; i < 4; ++i) {
            if (i) robot.press(VK_TAB);
            robot.type(lines[i]);
        }
        robot.press(VK_RETURN);
        HWND list = robot.run([] { return hwndList; });
        RECT item = robot.run([list] {
            RECT r{};
            SendMessage(list, LB_GETITEMRECT, 0, PTR_LPARAM(&r));
            return r;
        });
        POINT p = robot.client_to_screen(list, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
        robot.double_click(p.x, p.y);
        peak_before = peak_kilobytes();
    }
    ~Program() { std::filesystem::remove_all(folder); }
};

Program& program() {
    static Program instance;
    return instance;
}

void print_1000_copies_to_pdf(benchmark::State& state) {
    Program& p = program();
    for (auto _ : state) {
        HWND main = p.robot.run([] { return hwndMain; });
        if (!p.robot.open_menu(main, "File") || !p.robot.choose_menu_item("Print...")) {
            state.SkipWithError("no print command");
            break;
        }
        HWND dialog = p.robot.find_window(nullptr, "Print");
        p.robot.set_dialog_text(dialog, 1152, p.path);
        p.robot.set_dialog_text(dialog, 1154, "1000");
        auto start = std::chrono::steady_clock::now();
        p.robot.press_dialog_button(dialog, "OK");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::error_code ec;
    if (std::filesystem::file_size(p.path, ec) == 0 || ec) state.SkipWithError("no PDF written");
    state.counters["peak_MB"] = double(peak_kilobytes()) / 1024;
    state.counters["peak_growth_MB"] = double(peak_kilobytes() - p.peak_before) / 1024;
    state.counters["pdf_KB"] = double(std::filesystem::file_size(p.path, ec)) / 1024;
}

BENCHMARK(print_1000_copies_to_pdf)->UseManualTime()->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
