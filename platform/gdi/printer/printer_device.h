// Printers: devices whose contexts run print jobs, the driver that makes them, and the record
// of the jobs. The PDF printer (pdf_printer.h) draws its pages into a PDF handed to CUPS or
// written to a file; the recording printer (recording_printer.h) only records them.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gdi/device.h"
#include "printing.h"

namespace gdi {

struct DeviceContext;

// Where a printer context's pages go. Sizes are device units, 300 to the inch.
struct PrinterTarget {
    enum class Kind { Cups, File };
    Kind kind = Kind::File;
    std::string name;  // the CUPS destination or the file's path
    std::string media; // the PWG name of the sheet to ask CUPS for
    int page_width = 0;   // the whole sheet
    int page_height = 0;
    // What the printer cannot print on, from each edge. The device's origin is the printable
    // area's top-left corner, as a printer's is.
    int margin_left = 0, margin_top = 0, margin_right = 0, margin_bottom = 0;
    // The sheet stands the other way: the page is drawn on it turned a quarter anticlockwise,
    // its top along the sheet's left edge. Sizes and margins above are the page's.
    bool turned = false;

    int printable_width() const { return page_width - margin_left - margin_right; }
    int printable_height() const { return page_height - margin_top - margin_bottom; }
};

// One run of text on a page: where and what (Windows-1252, as the program gave it).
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

class PrinterDevice;

// Makes the devices of printer contexts: the PDF printer (to CUPS or a file) unless another
// driver is installed, as the robot installs the recording printer.
class PrinterDriver {
public:
    virtual ~PrinterDriver() = default;
    virtual std::unique_ptr<PrinterDevice> make(const PrinterTarget& target) = 0;
    // The number of copies the print dialog reports when `asked` were asked for.
    virtual int copies(int asked) const { return asked; }
};

// The driver of the printer contexts made from now on; null for the PDF printer.
void install_printer_driver(std::unique_ptr<PrinterDriver> driver);
PrinterDriver* installed_printer_driver();

// A printer context for `target`, made by the installed driver; its default font is the
// printer's own.
HDC create_printer_dc(const PrinterTarget& target);

// Called at every page end of every printer, with the page's number (from 1), before the
// abort procedure is asked: a test acts there as a user would while the job prints.
void set_page_end_observer(std::function<void(int page)> observer);

// A printer's default font as GetTextMetrics reports it: a monospaced face of the whole
// Windows-1252 range, whose sizes are the printer's and the rest the same for every printer.
// The descent is what the cell leaves below the ascent.
struct PrinterFontSizes {
    int height = 0;  // the cell
    int ascent = 0;
    int internal_leading = 0;
    int external_leading = 0;
    int advance = 0;  // of every character
};
TEXTMETRIC printer_font_metrics(const PrinterFontSizes& sizes);

// A printer's page: the job its escapes run (pages ended after asking the abort procedure,
// the job kept as a PrintJob when jobs are recorded) and the text set in the printer's own
// font, with every run of text recorded. What the pages become is the kind of printer's.
class PrinterDevice : public Device {
public:
    // `metrics`: the printer's default font as GetTextMetrics reports it (printer_font_metrics).
    PrinterDevice(const PrinterTarget& target, const TEXTMETRIC& metrics);
    ~PrinterDevice() override;

    bool can_draw() const override { return true; }
    display::Region visible() const override;
    PixelFormat format() const override { return PixelFormat::TrueColor; }
    int capability(int index) const override;
    bool read(int, int, uint32_t&) const override { return false; }
    void read(const display::IRect& r, display::Pixmap& out) const override;

    // The printer's own font while the context has its default font selected; any other
    // font is drawn as on any device.
    std::unique_ptr<TextFace> text_face(const DeviceContext& dc) override;
    PrinterDevice* printer() override { return this; }

    // The escapes; results as Escape returns them.
    int start_document(const char* name, int count);
    int new_frame();
    int end_document();
    int abort_document();
    void set_abort_procedure(FARPROC procedure) { abort_procedure_ = procedure; }
    POINT page_size() const { return POINT{int16_t(target_.page_width), int16_t(target_.page_height)}; }
    POINT printing_offset() const { return POINT{int16_t(target_.margin_left), int16_t(target_.margin_top)}; }

    void set_handle(HDC hdc) { handle_ = hdc; }

protected:
    // What a kind of printer does with its pages: STARTDOC's result (above 0 when the job
    // may start), a page ended (false when it could not be written), the job delivered (or
    // why not), and everything of a job given up.
    virtual int open_output(const std::string& document) = 0;
    virtual bool end_page() = 0;
    virtual bool deliver(std::string& error) = 0;
    virtual void discard() = 0;
    // Whether its jobs are kept whether or not jobs are recorded.
    virtual bool keeps_jobs() const { return false; }
    // Sets a run in the printer's font as real text.
    virtual void set_text(const DeviceContext& dc, int x, int y, const char* text, int count) = 0;
    // Sets a run in the context's own font as real text, as wide as `measured` makes it; false
    // when this printer draws such text as any device does.
    virtual bool set_text_in_font(const DeviceContext& dc, const TextFace& measured, int x, int y, const char* text,
                                  int count) {
        return false;
    }

    bool printing() const { return started_ && !cancelled_; }
    const PrinterTarget& target() const { return target_; }
    const TEXTMETRIC& metrics() const { return metrics_; }
    const std::string& document() const { return document_; }  // the name STARTDOC gave
    PrintJob* job();

private:
    class Face;  // the printer's font, or the context's; every run recorded
    bool uses_default_font(const DeviceContext& dc) const;
    bool keep_going();  // asks the abort procedure

    PrinterTarget target_;
    TEXTMETRIC metrics_;
    HDC handle_;
    FARPROC abort_procedure_;
    bool started_ = false;
    bool cancelled_ = false;
    std::string document_;  // the name STARTDOC gave
    int job_index_ = -1;    // in the record of jobs, when kept
    int pages_ended_ = 0;
    PrintedPage page_;
};

}  // namespace gdi
