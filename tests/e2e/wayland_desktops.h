// Wayland desktops for the end-to-end tests, each with its Xwayland: weston's headless back end,
// and mutter's headless display server in private namespaces of the test's own.
#pragma once

#include <fcntl.h>
#include <glob.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../temp_folder.h"
#include "real_program.h"

// Xlib's macros last: they would rename words of the platform's headers.
#include <X11/Xlib.h>

extern char** environ;

namespace e2e {

inline bool weston_with_xwayland_installed() {
    return !run("command -v weston").empty() && !run("command -v Xwayland").empty() && xdotool_installed();
}

inline bool mutter_installed() {
    return !run("command -v mutter").empty() && !run("command -v dbus-run-session").empty() &&
           !run("command -v Xwayland").empty() && xdotool_installed();
}

// Starts `arguments` with its output to /dev/null, in a process group of its own when
// `group` (so that it ends with the children it starts); its process id, or -1.
inline pid_t spawn_quietly(std::vector<std::string> arguments, bool group = false) {
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (group) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ) != 0) pid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// weston on its headless back end, with or without Xwayland; WAYLAND_DISPLAY, XDG_RUNTIME_DIR
// and (with Xwayland) DISPLAY name it for the programs this process starts.
class Weston {
public:
    explicit Weston(bool xwayland) {
        chmod(runtime_.path.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", runtime_.path.c_str(), 1);
        unsetenv("DISPLAY");
        std::string log = runtime_.at("weston.log");
        std::vector<std::string> arguments = {"weston", "--backend=headless-backend.so", "--socket=quorvane-test",
                                              "--width=1024", "--height=768", "--idle-time=0", "--log=" + log};
        if (xwayland) arguments.push_back("--xwayland");
        pid_ = spawn_quietly(arguments);

        // Ready once its socket is there and, with Xwayland, once it says which X display it
        // serves (Xwayland itself starts with the first X client).
        std::regex listening("xserver listening on display (:[0-9]+)");
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (pid_ > 0 && std::chrono::steady_clock::now() < deadline) {
            std::smatch found;
            std::ifstream in(log, std::ios::binary);
            std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            bool socket = access(runtime_.at("quorvane-test").c_str(), F_OK) == 0;
            if (socket && !xwayland) {
                ready_ = true;
                break;
            }
            if (socket && std::regex_search(text, found, listening)) {
                x_display_ = found[1];
                ready_ = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        setenv("WAYLAND_DISPLAY", "quorvane-test", 1);
        if (!x_display_.empty()) setenv("DISPLAY", x_display_.c_str(), 1);
    }
    ~Weston() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    Weston(const Weston&) = delete;
    Weston& operator=(const Weston&) = delete;

    bool ready() const { return ready_; }
    const std::string& x_display() const { return x_display_; }

private:
    TempFolder runtime_{"quorvane-wayland"};
    pid_t pid_ = -1;
    bool ready_ = false;
    std::string x_display_;
};

// Puts this process, and whatever it starts from now on, into mount and network namespaces of
// its own with an empty /tmp: mutter takes the first free X display numbers from :0 (and
// gives up after 50), and there it has them to itself, sockets and lock files alike, without
// taking any from the servers of other tests. The folders in `kept` that are under /tmp (a
// checkout and its build there) are bound into the new /tmp where they were. Must come before
// the process starts a thread. An empty string, or why it could not be done.
inline std::string enter_private_desktop_namespaces(const std::vector<std::string>& kept = {}) {
    if (unshare(CLONE_NEWNS | CLONE_NEWNET) != 0) return std::string("unshare: ") + std::strerror(errno);
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("mount: ") + std::strerror(errno);
    // Held open while the new /tmp is put over them.
    std::vector<std::pair<std::string, int>> held;
    auto release = [&] {
        for (auto& [path, fd] : held) close(fd);
    };
    for (const std::string& folder : kept) {
        std::error_code error;
        std::string path = std::filesystem::weakly_canonical(folder, error).string();
        if (error || path.rfind("/tmp/", 0) != 0) continue;
        int fd = open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            release();
            return path + ": " + std::strerror(errno);
        }
        held.emplace_back(path, fd);
    }
    if (mount("tmpfs", "/tmp", "tmpfs", 0, "mode=1777") != 0) {
        release();
        return std::string("mount: ") + std::strerror(errno);
    }
    std::string why;
    if (mkdir("/tmp/.X11-unix", 01777) != 0 || chmod("/tmp/.X11-unix", 01777) != 0)
        why = std::string("/tmp/.X11-unix: ") + std::strerror(errno);
    for (auto& [path, fd] : held) {
        std::error_code error;
        std::filesystem::create_directories(path, error);
        std::string from = "/proc/self/fd/" + std::to_string(fd);
        if (why.empty() && (error || mount(from.c_str(), path.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0))
            why = path + ": " + (error ? error.message() : std::strerror(errno));
    }
    release();
    return why;
}

// mutter as a headless Wayland display server with one 1024 x 768 monitor and Xwayland, on a
// session bus of its own, in the namespaces enter_private_desktop_namespaces() made: its X
// display is :0. WAYLAND_DISPLAY, XDG_RUNTIME_DIR, DISPLAY and XAUTHORITY name it.
class Mutter {
public:
    Mutter() {
        chmod(runtime_.path.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", runtime_.path.c_str(), 1);
        setenv("HOME", runtime_.path.c_str(), 1);  // its settings and caches stay in the folder
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("XAUTHORITY");
        pid_ = spawn_quietly({"dbus-run-session", "--", "mutter", "--headless", "--wayland",
                              "--wayland-display=quorvane-test", "--virtual-monitor", "1024x768"},
                             true);
        // Ready once Xwayland takes connections with the key mutter wrote for it.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (pid_ > 0 && !ready_ && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            glob_t found{};
            if (glob(runtime_.at(".mutter-Xwaylandauth.*").c_str(), 0, nullptr, &found) == 0 && found.gl_pathc == 1)
                setenv("XAUTHORITY", found.gl_pathv[0], 1);
            globfree(&found);
            if (!getenv("XAUTHORITY") || access("/tmp/.X11-unix/X0", F_OK) != 0) continue;
            setenv("DISPLAY", ":0", 1);
            if (::Display* x = XOpenDisplay(nullptr)) {
                XCloseDisplay(x);
                ready_ = true;
            }
        }
        setenv("WAYLAND_DISPLAY", "quorvane-test", 1);
    }
    ~Mutter() {
        if (pid_ <= 0) return;
        kill(-pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    Mutter(const Mutter&) = delete;
    Mutter& operator=(const Mutter&) = delete;

    bool ready() const { return ready_; }

private:
    TempFolder runtime_{"quorvane-mutter"};
    pid_t pid_ = -1;
    bool ready_ = false;
};

}  // namespace e2e
