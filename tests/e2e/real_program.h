// The real binary on a real X server, as the end-to-end tests start, find and watch it.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>
#include <thread>

#include "../temp_folder.h"

// Xlib's macros last: they would rename words of the platform's headers.
#include <X11/Xlib.h>

extern char** environ;

namespace e2e {

inline std::string run(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, p)) out += buffer;
    pclose(p);
    return out;
}

// How long a wait for the desktop or the program gives it: far longer than anything takes on a
// loaded machine. A wait ends as soon as what it waits for holds, so passing costs nothing.
inline constexpr int kPatience = 30;

inline bool xdotool_installed() { return !run("command -v xdotool").empty(); }

// A cache folder of the test's own, so that the program remembers its font choices there and
// not in the home of whoever runs the tests.
class PrivateCache {
public:
    PrivateCache() { setenv("XDG_CACHE_HOME", folder_.path.c_str(), 1); }
    bool remembers_fonts() const { return access(folder_.at("quorvane/fonts").c_str(), R_OK) == 0; }

private:
    TempFolder folder_{"quorvane-e2e-cache"};
};

// The program, started in `folder` (the current one when empty) with its error output into the
// file `errors` (when given), ended with the object if it has not ended by itself. Its state
// and settings folders are its own, so that the labels it recovers when a test ends it and the
// settings it keeps stay out of the home of whoever runs the tests, and theirs out of the test.
class RealProgram {
public:
    explicit RealProgram(const std::string& folder = "", const std::string& errors = "") {
        setenv("XDG_STATE_HOME", state_.path.c_str(), 1);
        setenv("XDG_CONFIG_HOME", config_.path.c_str(), 1);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        if (!errors.empty()) posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const char* argv[] = {QUORVANE_BINARY, nullptr};
        if (posix_spawn(&pid_, QUORVANE_BINARY, &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~RealProgram() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            kill(pid_, SIGCONT);  // a program a test stopped takes the signal once it runs again
            waitpid(pid_, nullptr, 0);
        }
    }
    RealProgram(const RealProgram&) = delete;
    RealProgram& operator=(const RealProgram&) = delete;
    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // Still running; an ended program is left for wait_exit to collect.
    bool running() const {
        siginfo_t info{};
        return pid_ > 0 && waitid(P_PID, id_t(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
    }
    void signal(int number) const {
        if (pid_ > 0) kill(pid_, number);
    }
    // The tables recovered into its state folder, each file's bytes.
    std::vector<std::string> recovered() const {
        std::vector<std::string> tables;
        std::error_code error;
        for (auto& e : std::filesystem::directory_iterator(state_.at("quorvane"), error)) {
            std::ifstream in(e.path(), std::ios::binary);
            tables.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return tables;
    }
    // Waits for the program to end by itself; its exit status, or -1 when it did not end in
    // `seconds` or was ended by a signal.
    int wait_exit(int seconds = kPatience) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (pid_ > 0 && std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }

private:
    TempFolder state_{"quorvane-e2e-state"};
    TempFolder config_{"quorvane-e2e-config"};
    pid_t pid_ = -1;
};

// The mapped X window whose whole name is `title`, once it is there; 0 if it does not come in
// `seconds`.
inline ::Window wait_for_window(const std::string& title, int seconds = kPatience) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        std::string id = run("xdotool search --onlyvisible --name '^" + title + "$' 2>/dev/null | head -n1");
        if (!id.empty()) return ::Window(std::stoul(id));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

// True once the desktop has given `window` the keyboard, within `seconds`.
inline bool wait_for_keyboard(::Display* x, ::Window window, int seconds = kPatience) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        ::Window focus = 0;
        int revert;
        XGetInputFocus(x, &focus, &revert);
        if (focus == window) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// True once `window` is no longer shown (unmapped or destroyed), within `seconds`.
inline bool wait_until_gone(::Window window, int seconds = kPatience) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        std::string id = run("xdotool search --onlyvisible --name . 2>/dev/null | grep -x " + std::to_string(window));
        if (id.empty()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

}  // namespace e2e
