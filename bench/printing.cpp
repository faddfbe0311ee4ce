// Printing 1,000 copies of a label to "PDF file" through the real program: the time from OK
// in the print dialog to the end of the job, and the process's peak memory; beside it, the
// floor: cairo alone drawing the same pages, the same text at the same places in the same face,
// with the program's page set-up (size, margins, clip, title). The floor's PDF is compared
// with the program's: apart from the dates, the two are the same bytes. The program and the
// floor take turns, and every print goes to a file of its own, so that each one prints. The
// program's PDF takes its file's place only once it is on the disk; a second ratio sets it
// beside the floor followed by the same syncs.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <resources.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "bench_main.h"
#include "gdi/printer/pdf_printer.h"
#include "gdi/printer/printer_device.h"
#include "kernel/charset/charset.h"
#include "test_hooks/kept_jobs.h"
#include "mainwnd/mainwnd.h"
#include "medians.h"
#include "synced_floor.h"
#include "res/resources.h"
#include "robot/robot.h"

namespace {

using Clock = std::chrono::steady_clock;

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

std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A PDF without the dates of its making, which differ from run to run.
std::string without_dates(const std::string& pdf) {
    static const std::regex date(R"(/(CreationDate|ModDate) \(D:[^)]*\))");
    return std::regex_replace(pdf, date, "");
}

// The program, started once, with one label stored and selected.
struct Program {
    robot::Robot robot{640, 480};
    std::string folder = std::filesystem::temp_directory_path() / "quorvane-bench-XXXXXX";
    long peak_before = 0;

    Program() {
        folder = mkdtemp(folder.data()) ? folder : "/tmp";
        setenv("CUPS_SERVER", (folder + "/no-cups.sock").c_str(), 1);  // "PDF file" only
        InstallResources(&ProgramResources());
        robot.start([] { return WinMain(robot::program_instance(), HINSTANCE(), (LPSTR) "", SW_SHOWNORMAL); });
        robot.click(robot.run([] { return hwndFields[0]; }));
        const char* lines[] = {"Ada Lovelace", "12 St James's Square", "London", "SW1Y 4JH"};
        for (int i = 0; i < 4; ++i) {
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
        POINT p = robot.client_to_screen(list, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
        robot.double_click(p.x, p.y);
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

// File > Print..., `copies` copies to `path`: the seconds from OK to the end of the job, or -1
// when the print could not be started or wrote no PDF.
double print_copies(Program& p, const std::string& path, int copies) {
    HWND main = p.robot.run([] { return hwndMain; });
    if (!p.robot.open_menu(main, "File") || !p.robot.choose_menu_item("Print...")) return -1;
    HWND dialog = p.robot.find_window(nullptr, "Print");
    if (!dialog) return -1;
    p.robot.set_dialog_text(dialog, 1152, path);
    p.robot.set_dialog_text(dialog, 1154, std::to_string(copies));
    // OK acts when the button is let go: the clock starts as the pressed button is released.
    HWND ok = p.robot.find_child(dialog, IDOK);
    if (!ok) return -1;
    RECT button = p.robot.client_rect(ok);
    POINT at = p.robot.client_to_screen(ok, button.right / 2, button.bottom / 2);
    p.robot.mouse_down(at.x, at.y);
    Clock::time_point start = Clock::now();
    p.robot.mouse_up(at.x, at.y);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::error_code ec;
    bool written = std::filesystem::file_size(path, ec) > 0 && !ec;
    // A question left up (a file to replace, a failure) would have ended the "print" early.
    bool asked = p.robot.find_window(nullptr) != main;
    return written && !asked ? seconds : -1;
}

// The floor: cairo alone drawing the pages of `job` into a PDF file, set up as the printer
// sets up its pages. The seconds it took, or -1.
double cairo_pages(const gdi::PrintJob& job, const std::string& path) {
    Clock::time_point start = Clock::now();
    const gdi::PrinterTarget& target = job.target;
    const gdi::PrinterFont& font = gdi::printer_font();
    double points = 72.0 / gdi::printer_dpi;
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), target.page_width * points,
                                                        target.page_height * points);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, job.name.c_str());
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, points, points);
    cairo_translate(cr, target.margin_left, target.margin_top);
    cairo_rectangle(cr, 0, 0, target.printable_width(), target.printable_height());
    cairo_clip(cr);
    cairo_select_font_face(cr, gdi::printer_font_family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_set_font_size(cr, font.size);
    for (const gdi::PrintedPage& page : job.pages) {
        for (const gdi::PrintedText& text : page.texts) {
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_move_to(cr, text.x, text.y + font.metrics.tmAscent);
            cairo_show_text(cr, kernel::utf8_from_cp1252(text.text).c_str());
        }
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written ? std::chrono::duration<double>(Clock::now() - start).count() : -1;
}

// One kind of print measured: its copies, the first print's job (what the floor draws) and PDF
// (what every later one must match), and the seconds of each round.
struct Measured {
    int copies = 0;
    gdi::PrintJob job;
    std::string expected;
    std::vector<double> program, cairo, sync, synced_floor;
};

// A round of one kind: the program's print and the floor's, in the order `programFirst` says;
// "" when both printed what the first print did, else what went wrong.
std::string measure_round(Program& p, Measured& m, int round, bool programFirst) {
    std::string tag = std::to_string(m.copies) + "-" + std::to_string(round);
    std::string ours = p.folder + "/labels-" + tag + ".pdf", floor = p.folder + "/floor-" + tag + ".pdf";
    double programTook = 0, cairoTook = 0;
    if (programFirst) {
        programTook = print_copies(p, ours, m.copies);
        cairoTook = cairo_pages(m.job, floor);
    } else {
        cairoTook = cairo_pages(m.job, floor);
        programTook = print_copies(p, ours, m.copies);
    }
    if (programTook < 0) return "a print wrote no PDF or asked a question";
    if (cairoTook < 0) return "cairo wrote no PDF";
    double syncTook = bench::sync_file_and_folder(floor) / 1e3;
    if (syncTook < 0) return "the floor's PDF could not be synced";
    if (without_dates(file_bytes(ours)) != m.expected) return "a print's PDF differs from the first one's";
    if (without_dates(file_bytes(floor)) != m.expected)
        return "the floor's PDF differs from the program's: it does not do the same work";
    m.program.push_back(programTook);
    m.cairo.push_back(cairoTook);
    m.sync.push_back(syncTook);
    m.synced_floor.push_back(cairoTook + syncTook);
    std::filesystem::remove(ours);
    std::filesystem::remove(floor);
    return "";
}

// The program's print and the floor's, in turns: a first print, kept with its pages, tells the
// floor what to draw and is the PDF both are compared with; the rounds after it keep nothing.
// Beside 1,000 copies, one copy in the same turns: what a job costs the program whatever its
// length (the dialog closing, the cancel dialog, the safe save) and what each copy costs.
void print_1000_copies_beside_cairo(benchmark::State& state) {
    Program& p = program();
    robot::record_print_jobs(p.robot);
    Measured thousand, one;
    thousand.copies = 1000, one.copies = 1;
    for (Measured* m : {&thousand, &one}) {
        std::string first = p.folder + "/first-" + std::to_string(m->copies) + ".pdf";
        if (print_copies(p, first, m->copies) < 0) return bench::fail(state, "the first print wrote no PDF");
        std::vector<gdi::PrintJob> jobs = robot::print_jobs(p.robot);
        if (jobs.empty() || !jobs.back().delivered) return bench::fail(state, "the first print was not delivered");
        m->job = jobs.back();
        m->expected = without_dates(file_bytes(first));
    }
    p.robot.run([] {
        gdi::record_print_jobs(false);
        return 0;
    });
    double loadBefore = load_average();
    for (auto _ : state) {
        for (int round = 0; round < state.range(0); ++round) {
            // Who goes first turns with the round, so that a busy moment weighs on both alike.
            for (Measured* m : {&thousand, &one}) {
                std::string failure = measure_round(p, *m, round, round % 2 == 0);
                if (!failure.empty()) return bench::fail(state, failure);
            }
        }
    }
    double program = median(thousand.program), cairo = median(thousand.cairo);
    state.counters["program_ms"] = program * 1e3;
    state.counters["cairo_ms"] = cairo * 1e3;
    state.counters["ratio"] = program / cairo;
    // Beside the floor with the same two syncs after it, which the disk's other work makes vary.
    state.counters["sync_ms"] = median(thousand.sync) * 1e3;
    state.counters["ratio_to_synced_floor"] = program / median(thousand.synced_floor);
    state.counters["one_copy_program_ms"] = median(one.program) * 1e3;
    state.counters["one_copy_cairo_ms"] = median(one.cairo) * 1e3;
    state.counters["job_overhead_ms"] = (median(one.program) - median(one.cairo)) * 1e3;
    state.counters["job_overhead_beyond_syncs_ms"] = (median(one.program) - median(one.synced_floor)) * 1e3;
    state.counters["per_copy_ratio"] = (program - median(one.program)) / (cairo - median(one.cairo));
    state.counters["pages"] = double(thousand.job.pages.size());
    state.counters["pdf_KB"] = double(thousand.expected.size()) / 1024;
    state.counters["peak_MB"] = double(peak_kilobytes()) / 1024;
    state.counters["peak_growth_MB"] = double(peak_kilobytes() - p.peak_before) / 1024;
    state.counters["load_before"] = loadBefore;
    state.counters["load_after"] = load_average();
}
BENCHMARK(print_1000_copies_beside_cairo)->Arg(bench::rounds(15))->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

QUORVANE_BENCHMARK_MAIN()
