// A run of some work in a process of its own, forked from the warmed-up benchmark, so that
// what one run leaves behind (caches, memory, open files) weighs on no other: its time and
// its peak resident memory.
#pragma once

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace bench {

struct Run {
    double ms = -1;  // taken in the child; -1 when the work failed or the child died
    long peak_kb = 0;
};

// Runs `work` (a callable returning whether it succeeded) in a child whose standard output is
// thrown away.
template <class F>
Run in_child(F work) {
    // The child starts with what the benchmark holds: what it freed goes back first, or the
    // child would grow into it unseen.
    malloc_trim(0);
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 1);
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

}  // namespace bench
