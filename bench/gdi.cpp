// GDI drawing speed: filling a VGA-sized window context and drawing a line of text.
#include <benchmark/benchmark.h>

#include <windows.h>

#include "bench_main.h"
#include "gdi/gdi_internal.h"

namespace {

// A white window surface with its drawing context. The context is given a pointer to the pixels,
// so they are declared first; the destructor releases it while they still exist.
struct Window640 {
    display::Pixmap pixels{640, 480, 0xFFFFFF};
    HDC dc = gdi::create_pixmap_dc(&pixels, 0, 0, display::Region({0, 0, 640, 480}));
    ~Window640() { gdi::release_pixmap_dc(dc); }
};

void fill_640x480_with_rectangle(benchmark::State& state) {
    Window640 window;
    HBRUSH brush = CreateSolidBrush(RGB(12, 34, 56));
    HBRUSH previous = SelectObject(window.dc, brush);
    for (auto _ : state) {
        Rectangle(window.dc, 0, 0, 640, 480);
        benchmark::DoNotOptimize(window.pixels.pixels.data());
    }
    // The old brush goes back first: a GDI object must not be deleted while a context has it
    // selected.
    SelectObject(window.dc, previous);
    DeleteObject(brush);
    // Counts pixels, 307,200 a round, so the rate reads as pixels per second.
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(fill_640x480_with_rectangle);

// The straight lines a window's frames and separators are made of: 100 across, 100 down.
void line_to_100_across_and_100_down(benchmark::State& state) {
    Window640 window;
    for (auto _ : state) {
        // The last lines lie at y = 10 + 99 * 4 = 406 and x = 10 + 99 * 6 = 604, so all 200 stay
        // inside the window and none is clipped.
        for (int i = 0; i < 100; ++i) {
            MoveTo(window.dc, 10, 10 + i * 4);
            LineTo(window.dc, 630, 10 + i * 4);
            MoveTo(window.dc, 10 + i * 6, 10);
            LineTo(window.dc, 10 + i * 6, 470);
        }
        benchmark::DoNotOptimize(window.pixels.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(line_to_100_across_and_100_down);

// A window's pixels made and painted once, as a new window's first paint does.
void new_640x480_pixels_painted(benchmark::State& state) {
    for (auto _ : state) {
        // Made inside the loop, so that allocating the pixels and creating and releasing the
        // context are timed with the painting. The context must be released before the pixels go
        // out of scope at the end of the round.
        display::Pixmap pixels(640, 480);
        HDC dc = gdi::create_pixmap_dc(&pixels, 0, 0, display::Region({0, 0, 640, 480}));
        PatBlt(dc, 0, 0, 640, 480, WHITENESS);
        gdi::release_pixmap_dc(dc);
        benchmark::DoNotOptimize(pixels.pixels.data());
    }
}
BENCHMARK(new_640x480_pixels_painted);

constexpr char line40[] = "Quorvane address labels, 40 characters!!";
// 40 characters and the terminator: the calls below pass 40 as a literal, which must match the
// text.
static_assert(sizeof line40 == 41);

void text_out_40_characters(benchmark::State& state) {
    Window640 window;
    TextOut(window.dc, 10, 10, line40, 40);  // realize the font and its glyphs first
    for (auto _ : state) {
        TextOut(window.dc, 10, 10, line40, 40);
        benchmark::DoNotOptimize(window.pixels.pixels.data());
    }
}
BENCHMARK(text_out_40_characters);

void text_out_40_characters_transparent(benchmark::State& state) {
    Window640 window;
    // A new context draws text opaque, filling the background behind it; here only the strokes are
    // drawn, so the two benchmarks differ by that fill.
    SetBkMode(window.dc, TRANSPARENT);
    TextOut(window.dc, 10, 10, line40, 40);
    for (auto _ : state) {
        TextOut(window.dc, 10, 10, line40, 40);
        benchmark::DoNotOptimize(window.pixels.pixels.data());
    }
}
BENCHMARK(text_out_40_characters_transparent);

// Measures the text without drawing it, so no pixels need keeping, only the returned extent.
void text_extent_40_characters(benchmark::State& state) {
    Window640 window;
    for (auto _ : state) benchmark::DoNotOptimize(GetTextExtent(window.dc, line40, 40));
}
BENCHMARK(text_extent_40_characters);

}  // namespace

QUORVANE_BENCHMARK_MAIN()
