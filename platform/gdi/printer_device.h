// The printer: a device whose pages are drawn with cairo into a PDF, with real text, and handed
// to CUPS or written to a file when the job ends; and a test printer that only records.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "device.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace gdi {

struct DeviceContext;

// Where a printer context's pages go. Sizes are device units, 300 to the inch.
struct PrinterTarget {
    enum class Kind { Cups, File, Test };
    Kind kind = Kind::File;
    std::string name;  // the CUPS destination or the file's path
    std::string media; // the PWG name of the sheet to ask CUPS for
    int page_width = 0;
    int page_height = 0;
    // The test printer's font, as GetTextMetrics reports it; the real printers measure theirs.
    int font_height = 0;
    int external_leading = 0;
    int average_width = 0;
    // What a test printer's STARTDOC answers.
    int start_result = 1;
};

inline constexpr int printer_dpi = 300;

// One TextOut on a page: where and what (Windows-1252, as the program gave it).
struct PrintedText {
    int x = 0;
    int y = 0;
    std::string text;
};

struct PrintedPage {
    std::vector<PrintedText> texts;
};

// What became of one print job (STARTDOC to ENDDOC, ABORTDOC or the context's deletion).
struct PrintJob {
    PrinterTarget target;
    std::string name;                // the document name STARTDOC gave
    std::vector<PrintedPage> pages;  // the pages ended by NEWFRAME, in order
    std::vector<int> newframe_results;
    bool ended = false;       // ENDDOC was sent
    int enddoc_result = 0;
    bool cancelled = false;   // the abort procedure said stop, or ABORTDOC came
    bool delivered = false;   // handed to CUPS or written to its file
    std::string error;        // why it could not be delivered
    std::string pdf;          // the bytes of the PDF, for jobs that make one
};

// Jobs are kept for a test that asks for them: the test printer's always, the others' once
// record_print_jobs(true) was called (a long run of real jobs keeps nothing).
void record_print_jobs(bool on);
const std::vector<PrintJob>& print_jobs();
void clear_print_jobs();

// Makes the next printer context that the print dialog creates a test printer: a page
// `pageHeight` units high (and 2400 wide) and a default font of these metrics.
void set_test_printer(int pageHeight, int fontHeight, int externalLeading, int averageWidth);
// What the pending test printer answers besides: the copy count that the print dialog then
// reports whatever was typed (-1: what was typed), and the result of STARTDOC.
void set_test_printer_answers(int copies, int startResult);
// Takes the pending test printer into `target` and its copy count; false when none is pending.
bool take_test_printer(PrinterTarget& target, int& copies);
bool take_test_printer(PrinterTarget& target);

// A printer context for `target`; its default font is the printer's own.
HDC create_printer_dc(const PrinterTarget& target);

// Called at every page end of every printer, with the page's number (from 1), before the
// abort procedure is asked: a test acts there as a user would while the job prints.
void set_page_end_observer(std::function<void(int page)> observer);

// Who tells the user that a finished job could not be delivered: the windowing layer puts up
// a message box. Without one the failure is only recorded in the job.
void set_print_failure_reporter(std::function<void(const std::string& job, const std::string& reason)> report);

// The page size of the locale's paper, A4 or Letter, in device units.
void locale_page_size(int& width, int& height);

class PrinterDevice : public Device {
public:
    explicit PrinterDevice(const PrinterTarget& target);
    ~PrinterDevice() override;

    bool can_draw() const override { return true; }
    display::Region visible() const override;
    PixelFormat format() const override { return PixelFormat::TrueColor; }
    int capability(int index) const override;

    void fill(const display::IRect& r, uint32_t pixel) override;
    void combine(const display::IRect& r, uint8_t rop, uint32_t pattern) override;
    void blit(const display::IRect& r, const display::Pixmap& source, int sourceX, int sourceY, uint8_t rop,
              uint32_t pattern, const std::vector<bool>* mask) override;
    void blend(const display::IRect& r, const Coverage& glyph, uint32_t pixel) override;
    bool read(int, int, uint32_t&) const override { return false; }
    void read(const display::IRect& r, display::Pixmap& out) const override;

    PrinterDevice* printer() override { return this; }

    // Text in the printer's default font, set as real text; false when the context has
    // another font selected, which then draws as on any device.
    bool show_text(const DeviceContext& dc, int x, int y, const char* text, int count);
    bool text_metrics(const DeviceContext& dc, TEXTMETRIC& metrics) const;
    bool text_extent(const DeviceContext& dc, const char* text, int count, DWORD& extent) const;

    // The escapes; results as Escape returns them.
    int start_document(const char* name, int count);
    int new_frame();
    int end_document();
    int abort_document();
    void set_abort_procedure(FARPROC procedure) { abort_procedure_ = procedure; }
    POINT page_size() const { return POINT{int16_t(target_.page_width), int16_t(target_.page_height)}; }

    void set_handle(HDC hdc) { handle_ = hdc; }

private:
    bool printing() const { return started_ && !cancelled_; }
    bool uses_default_font(const DeviceContext& dc) const;
    bool keep_going();  // asks the abort procedure
    void set_color(uint32_t pixel);
    void discard();
    bool deliver(std::string& error);
    PrintJob* job();

    PrinterTarget target_;
    TEXTMETRIC metrics_{};
    double font_size_ = 0;  // cairo's font size, device units
    HDC handle_;
    FARPROC abort_procedure_;
    bool started_ = false;
    bool cancelled_ = false;
    bool stream_failed_ = false;
    std::string document_;  // the name STARTDOC gave
    int job_index_ = -1;    // in print_jobs(), when kept
    int pages_ended_ = 0;
    PrintedPage page_;
    int output_fd_ = -1;
    std::string output_path_;  // the temporary PDF
    // Both null while no PDF is open, and always when the cairo library could not be loaded.
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cairo_ = nullptr;
};

// The font the real printers set their text in and its metrics at a cell height of
// `height` device units: a monospaced face whose advance is a whole number of units.
struct PrinterFont {
    TEXTMETRIC metrics{};
    double size = 0;  // cairo font size in device units
};
const PrinterFont& printer_font();
inline constexpr const char* printer_font_family = "monospace";
inline constexpr int printer_font_height = 50;  // about 12 points

}  // namespace gdi
