// GDI drawing speed: filling a VGA-sized window context and drawing a line of text.
#include <benchmark/benchmark.h>

#include <windows.h>

#include "gdi/gdi_internal.h"

namespace {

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
    SelectObject(window.dc, previous);
    DeleteObject(brush);
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(fill_640x480_with_rectangle);

constexpr char line40[] = "Quorvane address labels, 40 characters!!";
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
    SetBkMode(window.dc, TRANSPARENT);
    TextOut(window.dc, 10, 10, line40, 40);
    for (auto _ : state) {
        TextOut(window.dc, 10, 10, line40, 40);
        benchmark::DoNotOptimize(window.pixels.pixels.data());
    }
}
BENCHMARK(text_out_40_characters_transparent);

void text_extent_40_characters(benchmark::State& state) {
    Window640 window;
    for (auto _ : state) benchmark::DoNotOptimize(GetTextExtent(window.dc, line40, 40));
}
BENCHMARK(text_extent_40_characters);

}  // namespace

BENCHMARK_MAIN();
