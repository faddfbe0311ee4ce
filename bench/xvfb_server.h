// Benchmarks that need an X server start a private Xvfb of their own.
#pragma once

#include <signal.h>
#include <sys/wait.h>

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>

#include <cstdio>

#include "../tests/xvfb_launch.h"
#include "bench_main.h"

// Runs the benchmarks of this executable on a private Xvfb, with `checker` a connection of the
// benchmark's own to look at the screen. Without Xvfb nothing is measured.
inline int run_benchmarks_on_xvfb(int argc, char** argv, ::Display*& checker) {
    pid_t server = launch_xvfb("640x480x24");
    if (server < 0) {
        std::fprintf(stderr, "%s: Xvfb could not be started; nothing measured\n", argv[0]);
        return 1;
    }
    checker = XOpenDisplay(nullptr);
    if (checker) {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        XCloseDisplay(checker);
    }
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    return checker && bench::failure_count() == 0 ? 0 : 1;
}
