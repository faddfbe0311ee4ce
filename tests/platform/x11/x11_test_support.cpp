#include "x11_test_support.h"

#include "display/x11/cp1252.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace x11_test {

namespace {

constexpr int first_display = 91;
constexpr int last_display = 140;

// Reads the display number Xvfb writes when it is ready; -1 when it ended first.
int read_display_number(int fd) {
    std::string text;
    char c;
    while (read(fd, &c, 1) == 1) {
        if (c == '\n') break;
        text += c;
    }
    return text.empty() ? -1 : std::atoi(text.c_str());
}

}  // namespace

bool xvfb_installed() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }

Xvfb::Xvfb(const std::string& screen, const std::string& resources) {
    for (int number = first_display; number <= last_display && !checker_; ++number) {
        std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
        if (access(lock.c_str(), F_OK) == 0) continue;
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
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
            return;
        }
        int ready = read_display_number(fds[0]);
        close(fds[0]);
        if (ready != number) {
            // Another server took the number in the meantime.
            ::kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            continue;
        }
        pid_ = pid;
        setenv("DISPLAY", name.c_str(), 1);
        checker_ = XOpenDisplay(name.c_str());
    }
    if (checker_ && !resources.empty()) {
        XChangeProperty(checker_, DefaultRootWindow(checker_), XA_RESOURCE_MANAGER, XA_STRING, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(resources.data()),
                        int(resources.size()));
        XSync(checker_, False);
    }
}

Xvfb::~Xvfb() { kill_server(); }

void Xvfb::kill_server() {
    // The test's own connection goes first: Xlib would end the process over a lost one.
    if (checker_) XCloseDisplay(checker_);
    checker_ = nullptr;
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

void X11Test::SetUp() {
    if (!xvfb_installed()) GTEST_SKIP() << "Xvfb is not installed";
}

void X11Test::start(const std::string& resources) {
    server = std::make_unique<Xvfb>("640x480x24", resources);
    ASSERT_TRUE(server->running()) << "no Xvfb could be started";
    screen = display::open_x11_display();
    ASSERT_TRUE(screen) << "the display did not open";
}

bool X11Test::wait_for(const std::function<bool(const display::Event&)>& wanted, int milliseconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < deadline) {
        display::Event event;
        if (screen->next_event(event, false)) {
            events.push_back(event);
            if (wanted(events.back())) return true;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    return false;
}

void X11Test::drain(int milliseconds) {
    wait_for([](const display::Event&) { return false; }, milliseconds);
}

bool X11Test::settles(const std::function<bool()>& settled) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!settled() && std::chrono::steady_clock::now() < deadline) drain(5);
    return settled();
}

display::SurfaceId X11Test::show(const display::SurfaceSpec& request) {
    display::SurfaceId id = screen->create_surface(request);
    screen->show_surface(id, true);
    ::Window window = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline) {
        drain(5);
        window = window_named(request.title);
        if (!window) window = window_named(display::x11::utf8_from_cp1252(request.title));
        XWindowAttributes attributes;
        if (window && XGetWindowAttributes(checker(), window, &attributes) && attributes.map_state == IsViewable)
            break;
    }
    return id;
}

::Window X11Test::window_named(const std::string& title) {
    ::Window root, parent, *children = nullptr;
    unsigned count = 0;
    ::Window found = 0;
    if (!XQueryTree(checker(), DefaultRootWindow(checker()), &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        // WM_NAME as it is stored, Latin-1 or UTF-8.
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* name = nullptr;
        if (XGetWindowProperty(checker(), children[i], XA_WM_NAME, 0, 1024, False, AnyPropertyType, &type,
                               &format, &items, &after, &name) == Success && name) {
            if (title == std::string(reinterpret_cast<char*>(name), items)) found = children[i];
        }
        if (name) XFree(name);
    }
    if (children) XFree(children);
    return found;
}

uint32_t X11Test::screen_pixel(int x, int y) {
    XImage* image = XGetImage(checker(), DefaultRootWindow(checker()), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0xFFFFFFFF;
    uint32_t pixel = uint32_t(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

std::string X11Test::run_while_serving(const std::string& command) {
    std::string output;
    std::atomic<bool> finished = false;
    std::thread worker([&] {
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[256];
            size_t n;
            while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
            pclose(pipe);
        }
        // The display is woken from this thread, as the program's helpers would wake it.
        screen->post_task([&] { finished = true; });
    });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!finished && std::chrono::steady_clock::now() < deadline) {
        display::Event event;
        if (!screen->next_event(event, true)) break;
        if (event.type == display::Event::Type::Task && event.task) event.task();
        else events.push_back(event);
    }
    worker.join();
    return output;
}

display::SurfaceSpec main_window_spec(const std::string& title) {
    display::SurfaceSpec request;
    request.kind = display::SurfaceKind::Main;
    request.frame = {110, 48, 530, 416};
    request.native = {114, 72, 526, 412};
    request.title = title;
    request.minimize_box = true;
    return request;
}

}  // namespace x11_test
