// Starting a private Xvfb, for the tests and the benchmarks that need an X server.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char** environ;

// The display numbers private servers are chosen from, well above a desktop's own. Every test
// and benchmark takes its server from the one range, so that runs side by side never collide:
// a number whose lock file exists is passed over, and a number taken in the meantime is too.
inline constexpr int first_private_display = 91;
inline constexpr int last_private_display = 140;

// A server holds the number: its lock file or its socket is there.
inline bool display_number_taken(int number) {
    std::string n = std::to_string(number);
    return access(("/tmp/.X" + n + "-lock").c_str(), F_OK) == 0 || access(("/tmp/.X11-unix/X" + n).c_str(), F_OK) == 0;
}

// The first display number from `first` that no server holds, for a test of a display that
// does not answer.
inline int unused_display_number(int first) {
    int number = first;
    while (display_number_taken(number)) ++number;
    return number;
}

// Starts Xvfb with one screen (e.g. "640x480x24") on the first free private display number,
// and sets DISPLAY to it. Its process id, or -1 when none could be started.
inline pid_t launch_xvfb(const std::string& screen) {
    for (int number = first_private_display; number <= last_private_display; ++number) {
        if (display_number_taken(number)) continue;
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return -1;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Xvfb writes its number to the pipe once it takes connections: no guessing at sockets.
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::string name = ":" + std::to_string(number);
        const char* argv[] = {"Xvfb", name.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                              "-noreset", "-displayfd", "3", nullptr};
        pid_t pid;
        int failed = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (failed) {
            close(fds[0]);
            return -1;
        }
        std::string ready;
        for (char c; read(fds[0], &c, 1) == 1 && c != '\n';) ready += c;
        close(fds[0]);
        if (!ready.empty() && std::atoi(ready.c_str()) == number) {
            setenv("DISPLAY", name.c_str(), 1);
            return pid;
        }
        // It ended first, or another server took the number in the meantime.
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    return -1;
}
