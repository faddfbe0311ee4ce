// Starting a window manager on the X server that DISPLAY names, for the tests that need the
// desktop's frames, size limits and focus rules.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

extern char** environ;

// The window manager of the server `connection` talks to, once it has announced itself
// (EWMH: a window of its own named on the root that names itself back); 0 before.
inline ::Window announced_window_manager(::Display* connection) {
    Atom check = XInternAtom(connection, "_NET_SUPPORTING_WM_CHECK", False);
    auto named = [&](::Window window) {
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* data = nullptr;
        ::Window value = 0;
        if (XGetWindowProperty(connection, window, check, 0, 1, False, XA_WINDOW, &type, &format, &items,
                               &after, &data) == Success && data && items == 1 && format == 32)
            value = *reinterpret_cast<::Window*>(data);
        if (data) XFree(data);
        return value;
    };
    ::Window manager = named(DefaultRootWindow(connection));
    return manager && named(manager) == manager ? manager : 0;
}

inline bool window_manager_installed(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Starts `name` (openbox, metacity, xfwm4) on DISPLAY and waits until it manages windows.
// Its process id, or -1 when it did not come up within half a minute (a loaded machine may take
// some seconds).
inline pid_t launch_window_manager(const std::string& name) {
    ::Display* connection = XOpenDisplay(nullptr);
    if (!connection) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const char* argv[] = {name.c_str(), nullptr};
    pid_t pid = -1;
    if (posix_spawnp(&pid, name.c_str(), &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // Announced is not yet ready: openbox drops windows mapped while it is still starting. Once
    // announced, a window of the launcher's own is asked to be shown until the manager shows it.
    ::Window probe = XCreateSimpleWindow(connection, DefaultRootWindow(connection), 0, 0, 1, 1, 0, 0, 0);
    auto shown = [&] {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(connection, probe, &attributes) && attributes.map_state == IsViewable;
    };
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int asked = 0;
    while (pid > 0 && !(asked && shown())) {
        if (announced_window_manager(connection) && asked++ % 10 == 0) XMapWindow(connection, probe);
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = -1;  // it ended: another one runs, or it cannot run here
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            pid = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    XDestroyWindow(connection, probe);
    XCloseDisplay(connection);
    return pid;
}
