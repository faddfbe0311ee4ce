// Printing 1,000 copies of a label to "PDF file" through the real program: the time from OK
// in the print dialog to the end of the job, and the process's peak memory; beside it, cairo
// alone drawing the same text.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <resources.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "gdi/printer/pdf_printer.h"
#include "gdi/printer/printer_device.h"
#include "mainwnd/mainwnd.h"
#include "res/resources.h"
#include "robot/robot.h"

namespace {

// Drives the real program through its menus and print dialog to time a 1,000-copy PDF job, then
// times cairo drawing equivalent pages as the floor. Both benchmarks share one Program, built by
// whichever asks for it first; the cairo one takes only its folder. Memory figures come from the
// kernel's high-water mark for the whole process, which does not fall when memory is freed, so
// growth is counted from a reading taken once the label is ready.
long peak_kilobytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmHWM:") {
            status >> value;
            return value;
        }
        // Skips the rest of the line so that the next word read is a key again.
        status.ignore(256, '\n');
    }
    return 0;
}

// The program, started once, with one label stored and selected.
struct Program {
    robot::Robot robot{640, 480};
    std::string folder = std::filesystem::temp_directory_path() / "quorvane-bench-XXXXXX";
    std::string path;
    long peak_before = 0;

    Program() {
        folder = mkdtemp(folder.data()) ? folder : "/tmp";
        path = folder + "/labels.pdf";
        setenv("CUPS_SERVER", (folder + "/no-cups.sock").c_str(), 1);  // "PDF file" only
        // The resources and the environment variable are in place before robot.start, since
        // WinMain runs from there on.
        InstallResources(&ProgramResources());
        robot.start([] { return WinMain(robot::program_instance(), HINSTANCE(), (LPSTR) "", SW_SHOWNORMAL); });
        robot.click(robot.run([] { return hwndFields[0]; }));
        const char* lines[] = {"Ada Lovelace", "12 St James's Square", "London", "SW1Y 4JH"};
        for (int i = 0; i < 4; ++i) {
            // The click has already put the focus in the first field, so four lines need only
            // three Tabs.
            if (i) robot.press(VK_TAB);
            robot.type(lines[i]);
        }
        robot.press(VK_RETURN);
        HWND list = robot.run([] { return hwndList; });
        RECT item = robot.run([list] {
            RECT r{};
            SendMessage(list, LB_GETITEMRECT, 0, PTR_LPARAM(&r));
            return r;
        });
        // LB_GETITEMRECT answers in the list's client coordinates, while the double click takes
        // screen ones, so the middle of the item is converted first.
        POINT p = robot.client_to_screen(list, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
        robot.double_click(p.x, p.y);
        // Taken after start-up and label entry, so that their memory does not count as growth from
        // printing.
        peak_before = peak_kilobytes();
    }
    ~Program() { std::filesystem::remove_all(folder); }
};

Program& program() {
    // Constructed on the first call and kept until the process exits, so later repetitions reuse
    // the running program and its label.
    static Program instance;
    return instance;
}

void print_1000_copies_to_pdf(benchmark::State& state) {
    Program& p = program();
    for (auto _ : state) {
        HWND main = p.robot.run([] { return hwndMain; });
        if (!p.robot.open_menu(main, "File") || !p.robot.choose_menu_item("Print...")) {
            state.SkipWithError("no print command");
            break;
        }
        HWND dialog = p.robot.find_window(nullptr, "Print");
        p.robot.set_dialog_text(dialog, 1152, p.path);
        p.robot.set_dialog_text(dialog, 1154, "1000");
        // The clock starts after the menu and dialog have been dealt with, so only the call that
        // presses OK is timed.
        auto start = std::chrono::steady_clock::now();
        p.robot.press_dialog_button(dialog, "OK");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::error_code ec;
    // A missing file sets ec and an empty one has size 0, so either marks the run as failed.
    if (std::filesystem::file_size(p.path, ec) == 0 || ec) state.SkipWithError("no PDF written");
    state.counters["peak_MB"] = double(peak_kilobytes()) / 1024;
    state.counters["peak_growth_MB"] = double(peak_kilobytes() - p.peak_before) / 1024;
    state.counters["pdf_KB"] = double(std::filesystem::file_size(p.path, ec)) / 1024;
}

// One iteration is one whole print job; the nine repetitions supply the mean, median and
// deviation, which alone are reported.
BENCHMARK(print_1000_copies_to_pdf)->UseManualTime()->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);


// The floor: cairo alone drawing the same text into a PDF file, laid out as the program lays
// it (its printer font, a label every six lines, no label cut by a page end), with no
// background boxes.
void cairo_1000_copies_floor(benchmark::State& state) {
    Program& p = program();
    const gdi::PrinterFont& font = gdi::printer_font();
    const int cyPrint = font.metrics.tmHeight + font.metrics.tmExternalLeading;
    const int xLeft = font.metrics.tmAveCharWidth;
    int pageWidth = 0, pageHeight = 0;
    gdi::locale_page_size(pageWidth, pageHeight);
    // Integer division drops a partial line at the foot of the page.
    const int linesPerPage = pageHeight / cyPrint;
    const char* lines[] = {"Ada Lovelace", "12 St James's Square", "London", "SW1Y 4JH"};
    std::string path = p.folder + "/floor.pdf";
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        // PDF surfaces are measured in points, 72 to the inch. Scaling by this factor lets the
        // drawing below use printer dots: at 300 dots per inch, one dot would be 0.24 points.
        double points = 72.0 / gdi::printer_dpi;
        cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), pageWidth * points, pageHeight * points);
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, points, points);
        cairo_select_font_face(cr, gdi::printer_font_family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, font.size);
        int line = 0;
        for (int k = 0; k < 1000; ++k) {
            // Only the four text lines must fit; the two blank ones may run past the end. With 60
            // lines per page, labels start at 0, 6 and so on to 54, and the next, at 60, opens a
            // new page. The test for line > 0 prevents an empty page where even one label is too
            // tall.
            if (line > 0 && line + 4 > linesPerPage) {
                cairo_show_page(cr);
                line = 0;
            }
            for (int n = 0; n < 4; ++n) {
                cairo_set_source_rgb(cr, 0, 0, 0);
                // Cairo places text by its baseline, so the ascent is added to the top of the
                // line.
                cairo_move_to(cr, xLeft, (line + n) * cyPrint + font.metrics.tmAscent);
                cairo_show_text(cr, lines[n]);
            }
            line += 6;
        }
        // The loop ends a page only when another label needs room, so the last page is still open
        // here.
        cairo_show_page(cr);
        cairo_destroy(cr);
        // Finishing writes out the rest of the file, so the status read next covers those writes
        // too; it has to be read before the surface is destroyed.
        cairo_surface_finish(surface);
        bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(surface);
        if (!written) {
            state.SkipWithError("cairo wrote no PDF");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(cairo_1000_copies_floor)->UseManualTime()->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
