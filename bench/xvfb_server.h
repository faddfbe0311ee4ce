// Benchmarks that need an X server start a private Xvfb of their own.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

extern char** environ;

// Starts Xvfb (640 x 480, 24 bits) on the first free display number from `first` and sets
// DISPLAY to it; its process id, or -1.
inline pid_t start_xvfb(int first, int last) {
    for (int number = first; number <= last; ++number) {
        if (access(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), F_OK) == 0) continue;
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return -1;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::string name = ":" + std::to_string(number);
        const char* argv[] = {"Xvfb", name.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
                              "-noreset", "-displayfd", "3", nullptr};
        pid_t pid;
        int failed = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (failed) {
            close(fds[0]);
            return -1;
        }
        char text[16] = {};
        ssize_t got = read(fds[0], text, sizeof text - 1);
        close(fds[0]);
        if (got > 0 && std::atoi(text) == number) {
            setenv("DISPLAY", name.c_str(), 1);
            return pid;
        }
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    return -1;
}

// Runs the benchmarks of this executable on a private Xvfb, with `checker` a connection of the
// benchmark's own to look at the screen. Without Xvfb nothing is measured.
inline int run_benchmarks_on_xvfb(int argc, char** argv, int first, int last, ::Display*& checker) {
    pid_t server = start_xvfb(first, last);
    if (server < 0) {
        std::fprintf(stderr, "%s: Xvfb could not be started; nothing measured\n", argv[0]);
        return 0;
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
    return checker ? 0 : 1;
}
