// From nothing to the first frame on an X screen: the X11 display opening, making one
// 420 x 368 window and presenting it, against a bare Xlib program mapping one window and
// painting it once. Both run on a private Xvfb; a frame counts as there once a second
// connection reads its pixels from the screen.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "display/display.h"
#include "bare_pixels.h"
#include "bench_main.h"
#include "medians.h"
#include "xvfb_server.h"
#include "display/x11/x11_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace {

constexpr uint32_t frame_colour = 0x2468AC;
::Display* checker = nullptr;  // the benchmark's own look at the screen


// Waits until the screen shows the frame's colour at (x, y).
void wait_until_shown(int x, int y) {
    for (;;) {
        XImage* image = XGetImage(checker, DefaultRootWindow(checker), x, y, 1, 1, AllPlanes, ZPixmap);
        bool shown = image && (XGetPixel(image, 0, 0) & 0xFFFFFF) == frame_colour;
        if (image) XDestroyImage(image);
        if (shown) return;
    }
}

// Once a run has closed its connection: the server may not yet have taken its window away, and
// a run measured before it has would find the last one's frame still there.
void clear_screen() {
    for (;;) {
        XClearWindow(checker, DefaultRootWindow(checker));
        XSync(checker, False);
        XImage* image = XGetImage(checker, DefaultRootWindow(checker), 114 + 206, 72 + 170, 1, 1, AllPlanes, ZPixmap);
        bool gone = !image || (XGetPixel(image, 0, 0) & 0xFFFFFF) != frame_colour;
        if (image) XDestroyImage(image);
        if (gone) return;
    }
}

using Clock = std::chrono::steady_clock;

// Milliseconds from opening the X11 display to its first frame on the screen.
double display_to_first_frame() {
    display::SurfaceSpec request;
    request.frame = {110, 48, 530, 416};
    request.native = {114, 72, 526, 412};
    request.title = "Labels";
    display::Pixmap pixels(420, 368, frame_colour);
    Clock::time_point started = Clock::now();
    std::unique_ptr<display::Display> screen = display::open_x11_display();
    if (!screen) return -1;
    display::SurfaceId id = screen->create_surface(request);
    screen->show_surface(id, true);
    screen->present(id, pixels, {0, 0, 420, 368});
    display::Event event;
    screen->next_event(event, false);  // sends what is buffered, as the program's loop does
    wait_until_shown(114 + 206, 72 + 170);
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    screen.reset();
    clear_screen();
    return ms;
}

// The same with bare Xlib: one window mapped and its pixels put with one XPutImage.
double bare_xlib_to_first_frame() {
    Clock::time_point started = Clock::now();
    ::Display* connection = XOpenDisplay(nullptr);
    if (!connection) return -1;
    int screen = DefaultScreen(connection);
    ::Window window = XCreateSimpleWindow(connection, RootWindow(connection, screen), 114, 72, 412, 340, 0, 0, 0);
    XSelectInput(connection, window, ExposureMask);
    XMapWindow(connection, window);
    XImage* image = XCreateImage(connection, DefaultVisual(connection, screen), unsigned(DefaultDepth(connection, screen)),
                                 ZPixmap, 0, nullptr, 412, 340, 32, 0);
    image->data = static_cast<char*>(std::malloc(size_t(image->bytes_per_line) * 340));
    fill_image(image, frame_colour);
    XPutImage(connection, window, DefaultGC(connection, screen), image, 0, 0, 0, 0, 412, 340);
    XFlush(connection);
    wait_until_shown(114 + 206, 72 + 170);
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    XDestroyImage(image);
    XCloseDisplay(connection);
    clear_screen();
    return ms;
}



// The display and the bare program take turns, the first of each pair turning with the round,
// so that a busy machine weighs on both alike; medians, and the display's against the bare one's.
void BM_FirstFrameBesideBareXlib(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<double> ours, bare;
        double loadBefore = load_average();
        for (int round = 0; round < state.range(0); ++round) {
            if (round % 2) ours.push_back(display_to_first_frame());
            bare.push_back(bare_xlib_to_first_frame());
            if (!(round % 2)) ours.push_back(display_to_first_frame());
        }
        if (std::count(ours.begin(), ours.end(), -1) || std::count(bare.begin(), bare.end(), -1)) {
            bench::fail(state, "no X display");
            return;
        }
        state.counters["display_ms"] = median(ours);
        state.counters["bare_ms"] = median(bare);
        state.counters["display_x"] = median(ours) / median(bare);
        state.counters["load_before"] = loadBefore;
        state.counters["load_after"] = load_average();
    }
}
BENCHMARK(BM_FirstFrameBesideBareXlib)->Arg(bench::rounds(101))->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return run_benchmarks_on_xvfb(argc, argv, checker); }
