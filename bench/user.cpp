// The user layer: a SendMessage round trip, sorted list box inserts, and what a program
// waiting for input costs.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <windows.h>

#include <chrono>
#include <thread>

#include "bench_main.h"
#include "robot/robot.h"

namespace {

LRESULT answer(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER) return lParam + 1;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND make_window() {
    WNDCLASS wc{};
    wc.lpfnWndProc = answer;
    wc.hInstance = robot::program_instance();
    wc.lpszClassName = "Bench";
    RegisterClass(&wc);
    return CreateWindow("Bench", "", WS_POPUP, 0, 0, 100, 100, HWND(), HMENU(),
                        robot::program_instance(), nullptr);
}

int message_loop() {
    MSG m;
    while (GetMessage(&m, HWND(), 0, 0)) DispatchMessage(&m);
    return 0;
}

void SendMessageRoundTrip(benchmark::State& state) {
    robot::Robot robot;
    HWND hwnd;
    robot.start([&] {
        hwnd = make_window();
        return message_loop();
    });
    robot.run([&] {
        LPARAM x = 0;
        for (auto _ : state) {
            x = SendMessage(hwnd, WM_USER, 0, x);
            benchmark::DoNotOptimize(x);
        }
        return 0;
    });
}
BENCHMARK(SendMessageRoundTrip);

// 5,000 sorted inserts into a list box, in the order a random file would bring them.
void SortedListBoxInserts(benchmark::State& state) {
    robot::Robot robot;
    HWND list;
    robot.start([&] {
        list = CreateWindow("listbox", "", WS_POPUP | LBS_SORT, 0, 0, 200, 200, HWND(), HMENU(),
                            robot::program_instance(), nullptr);
        return message_loop();
    });
    robot.run([&] {
        char text[32];
        for (auto _ : state) {
            SendMessage(list, LB_RESETCONTENT, 0, 0);
            unsigned seed = 7;
            for (int i = 0; i < 5000; ++i) {
                seed = seed * 1103515245u + 12345u;
                wsprintf(text, "name %05u", (seed >> 8) % 100000u);
                SendMessage(list, LB_ADDSTRING, 0, PTR_LPARAM(text));
            }
        }
        return 0;
    });
}
BENCHMARK(SortedListBoxInserts)->Unit(benchmark::kMillisecond);

double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A program waiting in GetMessage must not use the processor: the CPU time of the whole
// process over five idle seconds.
void IdleCpuOverFiveSeconds(benchmark::State& state) {
    robot::Robot robot;
    robot.start([&] {
        ShowWindow(make_window(), SW_SHOWNORMAL);
        return message_loop();
    });
    for (auto _ : state) {
        double before = cpu_seconds();
        std::this_thread::sleep_for(std::chrono::seconds(bench::smoke() ? 1 : 5));
        state.counters["cpu_ms"] = (cpu_seconds() - before) * 1000;
    }
}
BENCHMARK(IdleCpuOverFiveSeconds)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

QUORVANE_BENCHMARK_MAIN()
