// The real program on an X screen: from process start to its first frame, warm and with an
// empty cache, next to a bare Xlib program putting the same window's pixels with one XPutImage;
// from a key press to the frame that shows the character, next to the bare program redrawing
// the same area; the memory it keeps once started; and the processor time it spends while it
// waits for input.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_main.h"
#include "medians.h"
#include "xvfb_server.h"

extern char** environ;

namespace {

::Display* checker = nullptr;

pid_t spawn(const char* path, char** environment = environ) {
    const char* argv[] = {path, nullptr};
    pid_t pid;
    if (posix_spawn(&pid, path, nullptr, nullptr, const_cast<char**>(argv), environment) != 0) return -1;
    return pid;
}

// This process's environment with a home and XDG folders of the program's own inside `folder`:
// its cache there, and no settings, templates or recovery file of the caller's reach it.
struct ProgramEnvironment {
    std::vector<std::string> entries;
    std::vector<char*> pointers;
    explicit ProgramEnvironment(const std::string& folder) {
        const char* own[] = {"HOME=", "XDG_CACHE_HOME=", "XDG_STATE_HOME=", "XDG_CONFIG_HOME=", "XDG_DATA_HOME="};
        for (char** e = environ; *e; ++e)
            if (std::none_of(std::begin(own), std::end(own),
                             [e](const char* name) { return std::strncmp(*e, name, std::strlen(name)) == 0; }))
                entries.push_back(*e);
        for (const char* sub : {"config", "state", "data"}) std::filesystem::create_directories(folder + "/" + sub);
        entries.push_back("HOME=" + folder);
        entries.push_back("XDG_CACHE_HOME=" + folder);
        entries.push_back("XDG_STATE_HOME=" + folder + "/state");
        entries.push_back("XDG_CONFIG_HOME=" + folder + "/config");
        entries.push_back("XDG_DATA_HOME=" + folder + "/data");
        point();
    }
    void add(const std::string& entry) {
        entries.push_back(entry);
        point();
    }

private:
    void point() {
        pointers.clear();
        for (std::string& entry : entries) pointers.push_back(entry.data());
        pointers.push_back(nullptr);
    }
};

std::string new_folder() {
    char name[] = "/tmp/quorvane-bench-cache-XXXXXX";
    return mkdtemp(name) ? name : "/nonexistent";
}

void end(pid_t pid) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}


// A checksum of a screen rectangle.
uint64_t sample(int x, int y, int w, int h) {
    XImage* image = XGetImage(checker, DefaultRootWindow(checker), x, y, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
    if (!image) return 0;
    uint64_t sum = 1469598103934665603ull;
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) sum = (sum ^ XGetPixel(image, xx, yy)) * 1099511628211ull;
    XDestroyImage(image);
    return sum;
}

uint32_t pixel(int x, int y) {
    XImage* image = XGetImage(checker, DefaultRootWindow(checker), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    uint32_t p = uint32_t(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return p;
}


// Points that are white only once the program's first frame is presented (a window shows
// light grey until then): the client area left of the label body, the inside of the first
// form field and the inside of the list, painted by three different windows. The bare
// program paints its whole window white.
constexpr int firstFramePoints[][2] = {{130, 200}, {300, 200}, {300, 320}};

bool first_frame_shown() {
    for (const auto& point : firstFramePoints)
        if (pixel(point[0], point[1]) != 0xFFFFFF) return false;
    return true;
}

// Once the program has ended: the server may not yet have taken its windows away, and a start
// measured before it has would find the last one's frame still there.
void clear_screen() {
    for (;;) {
        XClearWindow(checker, DefaultRootWindow(checker));
        XSync(checker, False);
        bool gone = true;
        for (const auto& point : firstFramePoints) gone = gone && pixel(point[0], point[1]) != 0xFFFFFF;
        if (gone) return;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

// Looks every 100 microseconds: asking the server without a pause would keep it so busy that
// a program making more requests than the bare one is slowed more than it.
void wait_for_first_frame() {
    while (!first_frame_shown()) std::this_thread::sleep_for(std::chrono::microseconds(100));
}

using Clock = std::chrono::steady_clock;


// Milliseconds from starting `path` to its first frame on the screen.
double start_to_first_frame(const char* path, char** environment) {
    Clock::time_point started = Clock::now();
    pid_t pid = spawn(path, environment);
    wait_for_first_frame();
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    end(pid);
    clear_screen();
    return ms;
}


// From process start to the first frame: the program with the fonts cached by an earlier run,
// the program with an empty cache (a new folder each time), and the bare program. The three
// take turns within each round, in an order that turns with the round, so that a busy machine
// weighs on each alike; the figures are the medians, the ratios each against the bare
// program's median of the same rounds.
void BM_StartsToFirstFrameInterleaved(benchmark::State& state) {
    std::string warmCache = new_folder();
    ProgramEnvironment warmEnvironment(warmCache);
    start_to_first_frame(QUORVANE_BINARY, warmEnvironment.pointers.data());  // fills the cache
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    for (auto _ : state) {
        std::vector<double> bare, warm, empty;
        double loadBefore = load_average();
        for (int round = 0; round < state.range(0); ++round) {
            for (int turn = 0; turn < 3; ++turn) {
                switch ((round + turn) % 3) {
                case 0: bare.push_back(start_to_first_frame(BARE_XLIB_BINARY, environ)); break;
                case 1: warm.push_back(start_to_first_frame(QUORVANE_BINARY, warmEnvironment.pointers.data())); break;
                default: {
                    std::string emptyCache = new_folder();
                    ProgramEnvironment emptyEnvironment(emptyCache);
                    empty.push_back(start_to_first_frame(QUORVANE_BINARY, emptyEnvironment.pointers.data()));
                    std::filesystem::remove_all(emptyCache);
                }
                }
            }
        }
        double floor = median(bare);
        state.counters["bare_ms"] = floor;
        state.counters["warm_ms"] = median(warm);
        state.counters["empty_ms"] = median(empty);
        state.counters["warm_x"] = median(warm) / floor;
        state.counters["empty_x"] = median(empty) / floor;
        state.counters["load_before"] = loadBefore;
        state.counters["load_after"] = load_average();
    }
    std::filesystem::remove_all(warmCache);
}
BENCHMARK(BM_StartsToFirstFrameInterleaved)->Arg(bench::rounds(101))->Iterations(1)->Unit(benchmark::kMillisecond);

// The first form field on a 640 x 480 screen: client origin plus its place in the form.
constexpr int fieldX = 114 + 69, fieldY = 72 + 18 + 65, fieldW = 266, fieldH = 20;

::Window focus_window() {
    ::Window focus;
    int revert;
    XGetInputFocus(checker, &focus, &revert);
    return focus;
}

void send_key(::Window window, KeySym keysym) {
    XKeyEvent key{};
    key.display = checker;
    key.window = window;
    key.root = DefaultRootWindow(checker);
    key.keycode = XKeysymToKeycode(checker, keysym);
    key.same_screen = True;
    key.time = CurrentTime;
    key.type = KeyPress;
    XSendEvent(checker, window, True, KeyPressMask, reinterpret_cast<XEvent*>(&key));
    key.type = KeyRelease;
    XSendEvent(checker, window, True, KeyReleaseMask, reinterpret_cast<XEvent*>(&key));
    XFlush(checker);
}

// The bare program's window: the top-level child of the root at the program's place that is
// not the program's own.
::Window bare_window(::Window program) {
    ::Window root, parent, *children = nullptr;
    unsigned count = 0;
    ::Window found = 0;
    if (!XQueryTree(checker, DefaultRootWindow(checker), &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(checker, children[i], &a) && a.x == 114 && a.y == 72 && a.map_state == IsViewable &&
            children[i] != program)
            found = children[i];
    }
    if (children) XFree(children);
    return found;
}

uint64_t field_sample() { return sample(fieldX, fieldY, fieldW, fieldH); }

// The field once nothing more is drawn there: the same for 20 ms.
uint64_t settled_field() {
    uint64_t last = field_sample();
    for (uint64_t now;; last = now) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if ((now = field_sample()) == last) return now;
    }
}

// A window taking keys in the first field's place, and what the field shows after an even and
// after an odd number of them ("a" and Backspace in turns).
struct Typist {
    ::Window window;
    uint64_t shows[2];
};

KeySym key_number(int key) { return key % 2 ? XK_BackSpace : XK_a; }

// Microseconds from sending key number `key` to the typist's window until the field shows the
// frame that key brings, whole; -1 when it has not after a second. The field is asked for
// without a pause, so that the frame is seen as soon as the server has it.
double key_to_frame(const Typist& typist, int key) {
    uint64_t expected = typist.shows[(key + 1) % 2];
    Clock::time_point sent = Clock::now();
    send_key(typist.window, key_number(key));
    while (field_sample() != expected)
        if (Clock::now() - sent > std::chrono::seconds(1)) return -1;
    return std::chrono::duration<double, std::micro>(Clock::now() - sent).count();
}

// Puts `window` above the other one and waits until it has drawn what that uncovered.
void bring_to_top(::Window window) {
    XRaiseWindow(checker, window);
    XSync(checker, False);
    settled_field();
}

// Sends key number `key` and gives what the field settles on once it has changed, or what it
// shows after a second without a change.
uint64_t field_after_key(::Window window, int key) {
    uint64_t before = field_sample();
    Clock::time_point sent = Clock::now();
    send_key(window, key_number(key));
    while (field_sample() == before && Clock::now() - sent < std::chrono::seconds(1)) {
    }
    return settled_field();
}

// Learns what the typist's field shows after each of two keys; false when a key shows nothing
// or the second does not bring the first state back.
bool learn(Typist& typist) {
    bring_to_top(typist.window);
    typist.shows[0] = settled_field();
    typist.shows[1] = field_after_key(typist.window, 0);
    return typist.shows[1] != typist.shows[0] && field_after_key(typist.window, 1) == typist.shows[0];
}

// Keys typed into the program's first form field beside the bare program redrawing the same
// area, both running at once, one above the other. In each round the window on top takes a run
// of keys ("a" and Backspace in turns), then the other one is raised and takes as many; which
// goes first turns with the round. A key counts once the field shows its whole frame, not at
// the first pixel that changes. A busy machine so weighs on both alike, and the medians leave
// out the odd key that waited for the scheduler. The program's first keys are not counted: it
// opens its input method once its first frame is shown. Keys that showed nothing within a
// second are counted apart, as lost.
void BM_KeyPressToPresentedFrameBesideBare(benchmark::State& state) {
    std::string folder = new_folder();
    ProgramEnvironment environment(folder);
    pid_t program = spawn(QUORVANE_BINARY, environment.pointers.data());
    wait_for_first_frame();
    Typist typists[2] = {{focus_window(), {}}, {0, {}}};
    pid_t bare = spawn(BARE_XLIB_BINARY);
    for (int tries = 0; tries < 2000 && !(typists[1].window = bare_window(typists[0].window)); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    bring_to_top(typists[0].window);
    for (int key = 0; key < 6; ++key) field_after_key(typists[0].window, key);
    const char* error = !typists[1].window ? "the bare window was not found"
                        : !learn(typists[0])  ? "the program's field does not show the keys"
                        : !learn(typists[1])  ? "the bare program's field does not show the keys"
                                              : nullptr;
    if (error) bench::fail(state, error);
    constexpr int keysPerRun = 10;
    for (auto _ : state) {
        if (error) break;
        std::vector<double> times[2];
        int lost[2] = {0, 0};
        double loadBefore = load_average();
        for (int round = 0; round < state.range(0) && !error; ++round) {
            for (int turn = 0; turn < 2 && !error; ++turn) {
                int which = (round + turn) % 2;
                bring_to_top(typists[which].window);
                for (int key = 0, tries = 0; key < keysPerRun && !error; ++key) {
                    double us = key_to_frame(typists[which], key);
                    if (us >= 0) {
                        times[which].push_back(us);
                        tries = 0;
                        continue;
                    }
                    // A key that left the field as it was is counted lost and sent again.
                    if (settled_field() != typists[which].shows[key % 2] || ++tries == 3)
                        error = which == 0 ? "the program's field lost track of the keys"
                                           : "the bare program's field lost track of the keys";
                    ++lost[which];
                    --key;
                }
            }
        }
        if (error) {
            bench::fail(state, error);
            break;
        }
        state.counters["program_us"] = median(times[0]);
        state.counters["bare_us"] = median(times[1]);
        state.counters["ratio"] = median(times[0]) / median(times[1]);
        state.counters["program_lost"] = lost[0];
        state.counters["bare_lost"] = lost[1];
        state.counters["load_before"] = loadBefore;
        state.counters["load_after"] = load_average();
    }
    end(bare);
    end(program);
    clear_screen();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_KeyPressToPresentedFrameBesideBare)->Arg(bench::rounds(40))->Iterations(1)->Unit(benchmark::kMillisecond);

// The process's resident memory in megabytes (VmRSS), 0 when it cannot be read.
double resident_mb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024;
    return 0;
}

// What the program keeps in memory once it has started and settled (two seconds after its
// first frame, the fonts confirmed and the cache written), started with the fonts cached,
// beside the bare program that shows the same pixels; the medians of the runs, taking turns.
void BM_ResidentMemoryAfterAWarmStart(benchmark::State& state) {
    std::string folder = new_folder();
    ProgramEnvironment environment(folder);
    // A screen reader's bridge, where the session has a bus, brings its own libraries.
    environment.add("NO_AT_BRIDGE=1");
    start_to_first_frame(QUORVANE_BINARY, environment.pointers.data());  // fills the cache
    auto settled = std::chrono::milliseconds(bench::smoke() ? 300 : 2000);
    for (auto _ : state) {
        std::vector<double> program, bare;
        double loadBefore = load_average();
        for (int run = 0; run < state.range(0); ++run) {
            for (int turn = 0; turn < 2; ++turn) {
                bool ours = (run + turn) % 2 == 0;
                pid_t pid = ours ? spawn(QUORVANE_BINARY, environment.pointers.data()) : spawn(BARE_XLIB_BINARY);
                wait_for_first_frame();
                std::this_thread::sleep_for(settled);
                (ours ? program : bare).push_back(resident_mb(pid));
                end(pid);
                clear_screen();
            }
        }
        if (median(program) <= 0 || median(bare) <= 0) {
            bench::fail(state, "the resident memory could not be read");
            break;
        }
        state.counters["program_MB"] = median(program);
        state.counters["bare_MB"] = median(bare);
        state.counters["load_before"] = loadBefore;
        state.counters["load_after"] = load_average();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ResidentMemoryAfterAWarmStart)->Arg(bench::rounds(6))->Iterations(1)->Unit(benchmark::kSecond);

double process_cpu_seconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    for (int i = 1; i <= 13 && stat >> field; ++i) {
    }
    long user = 0, system = 0;
    stat >> user >> system;
    return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

void BM_IdleProgramCpuOverTenSeconds(benchmark::State& state) {
    std::string folder = new_folder();
    ProgramEnvironment environment(folder);
    for (auto _ : state) {
        pid_t pid = spawn(QUORVANE_BINARY, environment.pointers.data());
        wait_for_first_frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        double before = process_cpu_seconds(pid);
        std::this_thread::sleep_for(std::chrono::seconds(bench::smoke() ? 1 : 10));
        state.counters["cpu_ms"] = (process_cpu_seconds(pid) - before) * 1000;
        end(pid);
        clear_screen();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_IdleProgramCpuOverTenSeconds)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return run_benchmarks_on_xvfb(argc, argv, checker); }
