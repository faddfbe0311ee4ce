// The printer device: its default font and page, the escapes of a job, the abort procedure,
// and the PDF it delivers to a file.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "gdi/printer/printer_paper.h"
#include "gdi/printer/recording_printer.h"
#include "test_hooks/kept_jobs.h"
#include "printer_pdf_text.h"

namespace {

// Builds a recording driver from the four numbers and installs it first, because create_printer_dc
// is given no driver and works with the installed one. The driver is not taken out here, so
// PdfPrinter::SetUp installs its own. The caller owns the context and ends with DeleteDC.
HDC TestPrinter(int pageHeight, int fontHeight, int leading, int width) {
    gdi::RecordingPrinterSetup setup;
    setup.page_height = pageHeight;
    setup.font_height = fontHeight;
    setup.external_leading = leading;
    setup.average_width = width;
    gdi::install_printer_driver(gdi::recording_printer_driver(setup));
    return gdi::create_printer_dc(gdi::PrinterTarget());
}

// Every name in a folder, hidden ones too, sorted.
std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    // The iterator leaves out "." and ".." but gives other dot files, and it throws if the folder
    // cannot be opened. Its order is unspecified, hence the sort before names are compared.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Counts the entries whose names do not begin with a dot. A folder that cannot be opened counts as
// 0, just like an empty one, so a 0 alone does not prove that the folder exists.
int files_in(const std::string& folder) {
    int count = 0;
    DIR* dir = opendir(folder.c_str());
    while (dirent* entry = dir ? readdir(dir) : nullptr)
        if (entry->d_name[0] != '.') ++count;
    if (dir) closedir(dir);
    return count;
}

// The abort procedure is a plain function pointer with no argument for a test's own data, so its
// log and its stopping point are static. Both outlive a test: one that counts the calls from the
// start needs the log empty when it begins.
struct AbortLog {
    static inline std::vector<std::pair<HDC, int>> calls;
    static inline int stop_at_call = -1;  // the call that answers 0
    static BOOL Procedure(HDC hdc, int code) {
        calls.push_back({hdc, code});
        // The call is logged before the comparison, so calls count from 1. With stop_at_call at 2,
        // the first call answers 1 and the second answers 0, which cancels the job. At -1 no call
        // matches.
        return int(calls.size()) != stop_at_call;
    }
};

TEST(PrinterDevice, test_printer_reports_the_set_metrics_and_page_and_records_each_page) {
    HDC hdc = TestPrinter(660, 8, 2, 7);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(hdc, &tm));
    EXPECT_EQ(tm.tmHeight, 8);
    EXPECT_EQ(tm.tmExternalLeading, 2);
    EXPECT_EQ(tm.tmAveCharWidth, 7);
    POINT page{0, 0};
    // Escape reports success as a positive number, so the tests check the sign rather than an
    // exact value.
    EXPECT_GT(Escape(hdc, GETPHYSPAGESIZE, 0, LPCSTR(nullptr), &page), 0);
    EXPECT_EQ(page.y, 660);
    EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSY), 300);
    EXPECT_EQ(GetDeviceCaps(hdc, TECHNOLOGY), DT_RASPRINTER);

    EXPECT_GT(Escape(hdc, STARTDOC, 8, "Quorvane", nullptr), 0);
    EXPECT_TRUE(TextOut(hdc, 7, 0, "First", 5));
    // An empty text is still recorded, at y 10: one line of height 8 and leading 2 below the
    // first.
    EXPECT_TRUE(TextOut(hdc, 7, 10, "", 0));
    EXPECT_GT(Escape(hdc, NEWFRAME, 0, LPCSTR(nullptr), nullptr), 0);
    EXPECT_TRUE(TextOut(hdc, 7, 0, "Second", 6));
    EXPECT_GT(Escape(hdc, NEWFRAME, 0, LPCSTR(nullptr), nullptr), 0);
    EXPECT_GT(Escape(hdc, ENDDOC, 0, LPCSTR(nullptr), nullptr), 0);
    EXPECT_TRUE(DeleteDC(hdc));

    // The record of a job outlives the context it was printed on, which is already deleted here.
    ASSERT_EQ(gdi::print_jobs().size(), 1u);
    const gdi::PrintJob& job = gdi::print_jobs()[0];
    EXPECT_EQ(job.name, "Quorvane");
    ASSERT_EQ(job.pages.size(), 2u);
    ASSERT_EQ(job.pages[0].texts.size(), 2u);
    EXPECT_EQ(job.pages[0].texts[0].text, "First");
    EXPECT_EQ(job.pages[0].texts[1].y, 10);
    EXPECT_EQ(job.pages[0].texts[1].text, "");
    EXPECT_EQ(job.pages[1].texts[0].text, "Second");
    EXPECT_EQ(job.newframe_results, (std::vector<int>{1, 1}));
    EXPECT_TRUE(job.ended && job.delivered && !job.cancelled);
}

TEST(PrinterDevice, abort_procedure_is_asked_at_every_page_end_and_a_cancel_fails_the_rest) {
    HDC hdc = TestPrinter(660, 10, 0, 6);
    // The first page end lets the job go on and the second cancels it, so there is one good page
    // before the cancel and two attempts after it.
    AbortLog::stop_at_call = 2;
    EXPECT_GT(Escape(hdc, SETABORTPROC, 0, FARPROC(AbortLog::Procedure), nullptr), 0);
    EXPECT_GT(Escape(hdc, STARTDOC, 8, "Quorvane", nullptr), 0);
    TextOut(hdc, 6, 0, "one", 3);
    EXPECT_GT(Escape(hdc, NEWFRAME, 0, LPCSTR(nullptr), nullptr), 0);
    TextOut(hdc, 6, 0, "two", 3);
    EXPECT_EQ(Escape(hdc, NEWFRAME, 0, LPCSTR(nullptr), nullptr), SP_APPABORT);
    TextOut(hdc, 6, 0, "three", 5);
    // The third page end gives the same error from the job's own state: the log still holds only
    // two calls afterwards.
    EXPECT_EQ(Escape(hdc, NEWFRAME, 0, LPCSTR(nullptr), nullptr), SP_APPABORT);
    EXPECT_LT(Escape(hdc, ENDDOC, 0, LPCSTR(nullptr), nullptr), 0);

    ASSERT_EQ(AbortLog::calls.size(), 2u);  // not asked again once the job is cancelled
    EXPECT_EQ(AbortLog::calls[0].first, hdc);
    EXPECT_EQ(AbortLog::calls[0].second, 0);
    const gdi::PrintJob& job = gdi::print_jobs()[0];
    EXPECT_TRUE(job.cancelled);
    EXPECT_FALSE(job.delivered);
    // Only "one" was on a page that ended well. The page cancelled at its end and the text drawn
    // after it are not kept, though all three NEWFRAME results are.
    EXPECT_EQ(job.pages.size(), 1u);
    EXPECT_EQ(job.newframe_results, (std::vector<int>{1, SP_APPABORT, SP_APPABORT}));
    DeleteDC(hdc);
}

TEST(PrinterDevice, escapes_outside_a_job_fail_and_other_contexts_have_none) {
    HDC hdc = TestPrinter(660, 10, 0, 6);
    EXPECT_LT(Escape(hdc, NEWFRAME, 0, LPCSTR(nullptr), nullptr), 0);
    EXPECT_LT(Escape(hdc, ENDDOC, 0, LPCSTR(nullptr), nullptr), 0);
    EXPECT_GT(Escape(hdc, STARTDOC, 1, "x", nullptr), 0);
    // A second STARTDOC inside an open job is refused and leaves that job open, since the ABORTDOC
    // that follows still succeeds.
    EXPECT_LT(Escape(hdc, STARTDOC, 1, "x", nullptr), 0);
    EXPECT_GT(Escape(hdc, ABORTDOC, 0, LPCSTR(nullptr), nullptr), 0);
    EXPECT_TRUE(gdi::print_jobs()[0].cancelled);
    DeleteDC(hdc);

    // A screen context answers 0, an escape it does not have, where the printer answers a negative
    // number for a failed one. The point starts at 1, 1 so that a write to it would show.
    HDC screen = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    POINT page{1, 1};
    EXPECT_EQ(Escape(screen, GETPHYSPAGESIZE, 0, LPCSTR(nullptr), &page), 0);
    EXPECT_EQ(page.x, 1);
    EXPECT_EQ(Escape(screen, STARTDOC, 1, "x", nullptr), 0);
    DeleteDC(screen);
}

// A PDF printer for a file in a fresh folder, with its temporary files in another.
struct PdfPrinter : ::testing::Test {
    // These members are made before SetUp changes TMPDIR, so neither folder lies inside the spool.
    // The path is built from the folder and must stay declared after it.
    std::string folder = pdf_text::temporary_folder();
    std::string spool = pdf_text::temporary_folder();
    std::string path = folder + "/labels.pdf";
    void SetUp() override {
        setenv("TMPDIR", spool.c_str(), 1);
        gdi::install_printer_driver(nullptr);  // the PDF printer
    }
    void TearDown() override {
        unsetenv("TMPDIR");  // the next test's folders are not made in this one's spool
        std::filesystem::remove_all(folder);
        std::filesystem::remove_all(spool);
    }
    // Only the target is chosen here; a bad path does not fail yet. The page size comes from the
    // locale, so tests that expect A4 depend on the C locale.
    HDC Create(const std::string& to) {
        gdi::PrinterTarget target;
        target.kind = gdi::PrinterTarget::Kind::File;
        target.name = to;
        gdi::locale_page_size(target.page_width, target.page_height);
        return gdi::create_printer_dc(target);
    }
};

TEST_F(PdfPrinter, default_font_is_monospaced_and_about_twelve_points) {
    HDC hdc = Create(path);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(hdc, &tm));
    // Twelve points at 300 units to the inch are 12 * 300 / 72 = 50 units.
    EXPECT_NEAR(tm.tmHeight, 50, 1);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    // An average width equal to the widest shows that all characters share one cell, so four
    // characters below measure exactly four cells.
    EXPECT_EQ(tm.tmAveCharWidth, tm.tmMaxCharWidth);
    EXPECT_GT(tm.tmAveCharWidth, 20);
    EXPECT_EQ(LOWORD(GetTextExtent(hdc, "abcd", 4)), 4 * tm.tmAveCharWidth);
    POINT page{0, 0};
    Escape(hdc, GETPHYSPAGESIZE, 0, LPCSTR(nullptr), &page);
    // A4 is 210 by 297 mm: 210 / 25.4 * 300 rounds to 2480 and 297 / 25.4 * 300 to 3508.
    EXPECT_EQ(page.x, 2480);  // the C locale's paper is A4
    EXPECT_EQ(page.y, 3508);
    DeleteDC(hdc);
}

TEST_F(PdfPrinter, pages_become_a_pdf_with_searchable_text_where_the_program_drew_it) {
    HDC hdc = Create(path);
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    ASSERT_GT(Escape(hdc, STARTDOC, 8, "Quorvane", nullptr), 0);
    TextOut(hdc, 300, 600, "Ren\xE9 M\xFCller", 11);  // Windows-1252
    TextOut(hdc, 300, 600 + tm.tmHeight, "12 Main Street", 14);
    ASSERT_GT(Escape(hdc, NEWFRAME, 0, LPCSTR(nullptr), nullptr), 0);
    TextOut(hdc, 0, 0, "Page two", 8);
    ASSERT_GT(Escape(hdc, NEWFRAME, 0, LPCSTR(nullptr), nullptr), 0);
    ASSERT_GT(Escape(hdc, ENDDOC, 0, LPCSTR(nullptr), nullptr), 0);
    DeleteDC(hdc);

    std::vector<pdf_text::Page> pages = pdf_text::read(path);
    ASSERT_EQ(pages.size(), 2u);
    // PDF positions are in points, 72 to the inch, so device units are scaled by 72 / 300: 2480
    // units become 595.2 points, and x 300 becomes 72.
    EXPECT_NEAR(pages[0].width, 2480 * 72.0 / 300, 0.5);
    std::vector<pdf_text::Line> lines = pages[0].lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "Ren\u00e9 M\u00fcller");
    EXPECT_EQ(lines[1].text, "12 Main Street");
    EXPECT_NEAR(lines[0].x, 300 * 72.0 / 300, 1.0);
    // The words' boxes start near the cell's top; their spacing is the font's height.
    EXPECT_NEAR(lines[0].y, 600 * 72.0 / 300, 3.0);
    EXPECT_NEAR(lines[1].y - lines[0].y, tm.tmHeight * 72.0 / 300, 0.5);
    EXPECT_EQ(pages[1].lines().at(0).text, "Page two");
    EXPECT_EQ(files_in(spool), 0);  // the temporary PDF is gone
}

// The first page of a PDF in grey levels, 75 pixels to the inch (a device unit is a quarter
// pixel); empty when pdftoppm is missing.
struct GreyPage {
    int width = 0, height = 0;
    std::string levels;
    // Rows are stored one after another, a byte a pixel. Units 440, 440 fall on pixel 110, 110.
    // The cast keeps levels above 127 from turning negative where char is signed. Nothing checks
    // the range, so callers must first see that levels is not empty.
    int at(int unitX, int unitY) const { return (unsigned char)levels[size_t(unitY / 4) * size_t(width) + size_t(unitX / 4)]; }
};

GreyPage render_first_page(const std::string& pdf, const std::string& folder) {
    GreyPage page;
    // With -singlefile the tool adds no page number, so the picture is at page.pgm in the folder.
    std::string command = "pdftoppm -gray -r 75 -f 1 -l 1 -singlefile '" + pdf + "' '" + folder + "/page' 2>/dev/null";
    if (std::system(command.c_str()) != 0) return page;
    std::ifstream in(folder + "/page.pgm", std::ios::binary);
    std::string magic;
    int maximum = 0;
    in >> magic >> page.width >> page.height >> maximum;
    // Exactly one whitespace byte parts the header from the pixels. Left unread, it would shift
    // every pixel by one; skipping more could swallow pixels whose value looks like a space.
    in.get();
    page.levels.resize(size_t(page.width) * size_t(page.height));
    in.read(page.levels.data(), std::streamsize(page.levels.size()));
    return page;
}

// Opaque text keeps its background box wherever it shows: over what was drawn before, and in a
// colour other than the paper's. (Over bare paper a white box is left out, which looks the same
// and keeps a sheet of labels from carrying a box behind every line.) In the printer's own font
// and in a face the program chose alike.
TEST_F(PdfPrinter, opaque_text_boxes_show_over_drawing_and_in_colour) {
    for (bool chosenFace : {false, true}) {
        HDC hdc = Create(path);
        LOGFONT helv{};
        helv.lfHeight = -60;
        lstrcpy(helv.lfFaceName, "Helv");
        // A null face means nothing is selected, so that round runs in the printer's own font.
        HFONT face = chosenFace ? CreateFontIndirect(&helv) : HFONT();
        HGDIOBJ old = face ? SelectObject(hdc, face) : HGDIOBJ();
        ASSERT_GT(Escape(hdc, STARTDOC, 8, "Quorvane", nullptr), 0);
        // The black covers x 400 to 1600 and y 400 to 800, so the text at 600, 500 starts well
        // inside it.
        PatBlt(hdc, 400, 400, 1200, 400, BLACKNESS);
        TextOut(hdc, 600, 500, "MMMMMMMM", 8);  // a white box and black letters, on the black
        SetBkColor(hdc, RGB(128, 128, 128));
        // Spaces have no ink, so any grey found here can only come from the background box.
        TextOut(hdc, 600, 1200, "        ", 8);  // a grey box on bare paper
        SetBkColor(hdc, RGB(255, 255, 255));
        TextOut(hdc, 600, 1600, "        ", 8);
        ASSERT_GT(Escape(hdc, NEWFRAME, 0, LPCSTR(nullptr), nullptr), 0);
        ASSERT_GT(Escape(hdc, ENDDOC, 0, LPCSTR(nullptr), nullptr), 0);
        // SelectObject hands back the face it replaces, so the face is out of the context before
        // it is deleted.
        if (face) DeleteObject(SelectObject(hdc, old));
        DeleteDC(hdc);

        GreyPage page = render_first_page(path, folder);
        if (page.levels.empty()) GTEST_SKIP() << "no pdftoppm";
        SCOPED_TRACE(chosenFace ? "a chosen face" : "the printer's font");
        EXPECT_LT(page.at(440, 440), 30) << "the black rectangle";
        // Units 604, 504 are pixel 151, 126, one pixel in from the box's top left corner at 150,
        // 125.
        EXPECT_GT(page.at(604, 504), 225) << "the white box over it";
        EXPECT_NEAR(page.at(700, 1224), 128, 20) << "the grey box";
        EXPECT_GT(page.at(700, 1624), 225) << "white on the paper";
    }
}

// Text in chosen faces and in the printer's own font, turn about on one page: each run starts
// where it was drawn and is as wide as it was measured, whichever font came before it.
TEST_F(PdfPrinter, runs_in_chosen_faces_and_the_printers_font_keep_their_measured_widths) {
    HDC hdc = Create(path);
    TEXTMETRIC printerFont{};
    GetTextMetrics(hdc, &printerFont);
    LOGFONT lf{};
    lstrcpy(lf.lfFaceName, "Helv");
    lf.lfHeight = -60;
    HFONT large = CreateFontIndirect(&lf);
    lf.lfHeight = -35;
    HFONT small = CreateFontIndirect(&lf);
    struct Run {
        HFONT font;  // null: the printer's own
        const char* text;
        int y;
        int width = 0;
    };
    // The order changes font at each run and returns to the large face after others, so a width or
    // font left over from the run before would show.
    Run runs[] = {{large, "Customer 000 Example", 300}, {HFONT(), "iiiiiiii", 500}, {small, "Postcode 00000", 700},
                  {large, "WWWW iiii 1111", 900}, {HFONT(), "MMMM", 1100}};
    ASSERT_GT(Escape(hdc, STARTDOC, 8, "Quorvane", nullptr), 0);
    // This first selection is made for its result: it yields the printer's own font, which the
    // loop selects for runs with a null font.
    HGDIOBJ old = SelectObject(hdc, large);
    for (Run& run : runs) {
        SelectObject(hdc, run.font ? HGDIOBJ(run.font) : old);
        // Measured with the same font selected as for the drawing below, since this width is what
        // the PDF is held to.
        run.width = LOWORD(GetTextExtent(hdc, run.text, lstrlen(run.text)));
        TextOut(hdc, 300, run.y, run.text, lstrlen(run.text));
    }
    SelectObject(hdc, old);
    ASSERT_GT(Escape(hdc, NEWFRAME, 0, LPCSTR(nullptr), nullptr), 0);
    ASSERT_GT(Escape(hdc, ENDDOC, 0, LPCSTR(nullptr), nullptr), 0);
    DeleteDC(hdc);
    DeleteObject(large);
    DeleteObject(small);

    std::vector<pdf_text::Page> pages = pdf_text::read(path);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(runs[1].width, 8 * printerFont.tmAveCharWidth);
    for (const Run& run : runs) {
        SCOPED_TRACE(run.text);
        // The extremes start so that any word replaces them. If no word matches, right stays 0 and
        // the assertion below stops the test. Runs are 200 units or 48 points apart, so a reach of
        // 8 points cannot take in a neighbour's words.
        double left = 1e9, right = 0;
        for (const pdf_text::Word& w : pages[0].words)
            if (std::abs(w.y - run.y * 72.0 / 300) < 8) left = std::min(left, w.x), right = std::max(right, w.x + w.width);
        ASSERT_GT(right, 0) << "the run is on the page";
        EXPECT_NEAR(left, 300 * 72.0 / 300, 1.0);
        // Within a point of what was measured: no run takes another font's widths.
        EXPECT_NEAR(right - left, run.width * 72.0 / 300, 1.0);
    }
}

TEST_F(PdfPrinter, draw_text_sets_real_text_laid_out_in_the_printers_font) {
    HDC hdc = Create(path);
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    RECT measured{0, 0, 2000, 0};
    DrawText(hdc, "Label\nTwo lines", -1, &measured, DT_CALCRECT);
    // DT_CALCRECT draws nothing and shrinks the rectangle to the text: the longer line, "Two
    // lines", has 9 characters, and there are two lines.
    EXPECT_EQ(measured.right, 9 * tm.tmAveCharWidth);
    EXPECT_EQ(measured.bottom, 2 * tm.tmHeight);
    ASSERT_GT(Escape(hdc, STARTDOC, 8, "Quorvane", nullptr), 0);
    RECT box{300, 600, int16_t(300 + 20 * tm.tmAveCharWidth), int16_t(600 + 2 * tm.tmHeight)};
    // The ampersand marks a prefix and is not printed, leaving 7 characters in a box of 20 cells.
    // Half of the 13 spare cells goes on the left: with a cell of 30 units, 195 units, so the text
    // starts at 495 units or 118.8 points.
    DrawText(hdc, "&Centred", -1, &box, DT_CENTER | DT_SINGLELINE);
    ASSERT_GT(Escape(hdc, NEWFRAME, 0, LPCSTR(nullptr), nullptr), 0);
    ASSERT_GT(Escape(hdc, ENDDOC, 0, LPCSTR(nullptr), nullptr), 0);
    DeleteDC(hdc);

    std::vector<pdf_text::Page> pages = pdf_text::read(path);
    ASSERT_EQ(pages.size(), 1u);
    std::vector<pdf_text::Line> lines = pages[0].lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "Centred");
    EXPECT_NEAR(lines[0].x, (300 + (20 - 7) * tm.tmAveCharWidth / 2) * 72.0 / 300, 1.0);
}

TEST_F(PdfPrinter, an_unwritable_target_is_reported_and_leaves_no_file) {
    std::vector<std::string> reports;
    gdi::set_print_failure_reporter([&](const std::string&, const std::string& reason) { reports.push_back(reason); });
    // Asks for job records, so that print_jobs can be read below although no recording printer is
    // installed.
    gdi::record_print_jobs(true);
    HDC hdc = Create(folder + "/missing/labels.pdf");
    // The job starts even though the target's folder is missing; the failure comes back from
    // ENDDOC, with one report of the reason.
    ASSERT_GT(Escape(hdc, STARTDOC, 8, "Quorvane", nullptr), 0);
    TextOut(hdc, 0, 0, "x", 1);
    Escape(hdc, NEWFRAME, 0, LPCSTR(nullptr), nullptr);
    EXPECT_LT(Escape(hdc, ENDDOC, 0, LPCSTR(nullptr), nullptr), 0);
    DeleteDC(hdc);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("The folder does not exist."), std::string::npos) << reports[0];
    EXPECT_FALSE(gdi::print_jobs().at(0).delivered);
    EXPECT_EQ(files_in(folder), 0);
    EXPECT_EQ(files_in(spool), 0);
}

TEST_F(PdfPrinter, a_cancelled_or_abandoned_job_delivers_nothing) {
    // The temporary stream closes at the end of the statement, so the old contents are on disk
    // before the job starts.
    std::ofstream(path) << "before";
    HDC hdc = Create(path);
    ASSERT_GT(Escape(hdc, STARTDOC, 8, "Quorvane", nullptr), 0);
    TextOut(hdc, 0, 0, "x", 1);
    Escape(hdc, NEWFRAME, 0, LPCSTR(nullptr), nullptr);
    // Counted with names_in, which sees dot files too, so the replacement is found whatever its
    // name.
    EXPECT_EQ(names_in(folder).size(), 2u);  // the file and its replacement beside it
    DeleteDC(hdc);  // without ENDDOC
    // Deleting the context in mid-job removes the replacement and leaves the earlier file, whose
    // contents are compared below.
    EXPECT_EQ(names_in(folder), std::vector<std::string>{std::filesystem::path(path).filename()});
    EXPECT_EQ(files_in(spool), 0);
    std::stringstream kept;
    kept << std::ifstream(path).rdbuf();
    EXPECT_EQ(kept.str(), "before");
}

}  // namespace
