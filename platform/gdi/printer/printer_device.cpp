// A printer's page: its size and capabilities, the text set on it, and the job its escapes
// run: STARTDOC opens the output, NEWFRAME ends a page after asking the abort procedure,
// ENDDOC delivers, ABORTDOC (or the context's deletion in mid-job) gives everything up.
#include "printer_device.h"

#include <cstring>

#include "gdi/device_context.h"
#include "kernel/procedures.h"
#include "printing.h"
#include "printer_jobs.h"
#include "gdi/text.h"

namespace gdi {

// Every run is recorded on the page of a kept job; the printer's font sets it as real text,
// another font draws as on any device.
class PrinterDevice::Face final : public TextFace {
public:
    Face(PrinterDevice& printer, std::unique_ptr<TextFace> other) : printer_(printer), other_(std::move(other)) {}

    const TEXTMETRIC& metrics() const override { return other_ ? other_->metrics() : printer_.metrics_; }
    int advance(unsigned char byte) const override {
        return other_ ? other_->advance(byte) : printer_.metrics_.tmAveCharWidth;
    }
    int width(const char* text, int count) const override {
        return other_ ? other_->width(text, count) : count * printer_.metrics_.tmAveCharWidth;
    }
    void draw(DeviceContext& dc, int x, int y, const char* text, int count) override {
        // Only a kept job keeps its runs: a print nobody reads back records nothing.
        if (printer_.printing() && printer_.job_index_ >= 0)
            printer_.page_.texts.push_back(PrintedText{x, y, std::string(text ? text : "", size_t(count))});
        if (other_) {
            if (!printer_.printing() || count == 0) return;
            if (!printer_.set_text_in_font(dc, *other_, x, y, text, count)) other_->draw(dc, x, y, text, count);
        } else if (printer_.printing() && count > 0) printer_.set_text(dc, x, y, text, count);
    }

private:
    PrinterDevice& printer_;
    std::unique_ptr<TextFace> other_;
};

TEXTMETRIC printer_font_metrics(const PrinterFontSizes& sizes) {
    TEXTMETRIC tm{};
    tm.tmHeight = int16_t(sizes.height);
    tm.tmAscent = int16_t(sizes.ascent);
    tm.tmDescent = int16_t(tm.tmHeight - tm.tmAscent);
    tm.tmInternalLeading = int16_t(sizes.internal_leading);
    tm.tmExternalLeading = int16_t(sizes.external_leading);
    tm.tmAveCharWidth = int16_t(sizes.advance);
    tm.tmMaxCharWidth = int16_t(sizes.advance);
    tm.tmWeight = FW_NORMAL;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = '?';
    tm.tmBreakChar = ' ';
    tm.tmPitchAndFamily = BYTE(0x06 | FF_MODERN);  // fixed pitch: the low bit clear
    tm.tmCharSet = ANSI_CHARSET;
    tm.tmDigitizedAspectX = printer_dpi;
    tm.tmDigitizedAspectY = printer_dpi;
    return tm;
}

PrinterDevice::PrinterDevice(const PrinterTarget& target, const TEXTMETRIC& metrics)
    : target_(target), metrics_(metrics) {}

PrinterDevice::~PrinterDevice() {
    // A context deleted in mid-job abandons it: nothing half-done is delivered. (The kind of
    // printer has given up its output already.)
    if (started_ && !cancelled_) {
        cancelled_ = true;
        if (PrintJob* j = job()) j->cancelled = true;
    }
}

display::Region PrinterDevice::visible() const {
    return display::Region(display::IRect{0, 0, target_.printable_width(), target_.printable_height()});
}

int PrinterDevice::capability(int index) const {
    switch (index) {
    case TECHNOLOGY: return DT_RASPRINTER;
    // The printable area; GETPHYSPAGESIZE tells the whole sheet.
    case HORZRES: return target_.printable_width();
    case VERTRES: return target_.printable_height();
    case HORZSIZE: return target_.printable_width() * 254 / (printer_dpi * 10);
    case VERTSIZE: return target_.printable_height() * 254 / (printer_dpi * 10);
    case LOGPIXELSX:
    case LOGPIXELSY: return printer_dpi;
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    default: return display_capability(index);
    }
}

void PrinterDevice::read(const display::IRect& r, display::Pixmap& out) const {
    out = display::Pixmap(r.width(), r.height(), 0xFFFFFF);
}

bool PrinterDevice::uses_default_font(const DeviceContext& dc) const {
    return dc.font == HFONT(GetStockObject(SYSTEM_FONT));
}

std::unique_ptr<TextFace> PrinterDevice::text_face(const DeviceContext& dc) {
    std::unique_ptr<TextFace> other;
    if (!uses_default_font(dc)) {
        other = Device::text_face(dc);
        if (!other) return nullptr;
    }
    return std::make_unique<Face>(*this, std::move(other));
}

PrintJob* PrinterDevice::job() { return job_index_ >= 0 ? kept_print_job(job_index_) : nullptr; }

int PrinterDevice::start_document(const char* name, int count) {
    if (started_) return SP_ERROR;
    std::string document = name && count > 0 ? std::string(name, strnlen(name, size_t(count))) : std::string();
    int result = open_output(document);
    if (result < 0) return result;
    started_ = true;
    cancelled_ = false;
    document_ = document;
    pages_ended_ = 0;
    page_ = PrintedPage();
    job_index_ = begin_print_job(target_, document, keeps_jobs());
    return result;
}

bool PrinterDevice::keep_going() {
    if (!abort_procedure_) return true;
    kernel::Procedure procedure = kernel::procedure_address(abort_procedure_.token);
    if (!procedure) return true;
    return reinterpret_cast<ABORTPROCTYPE>(procedure)(handle_, 0) != 0;
}

int PrinterDevice::new_frame() {
    if (!started_) return SP_ERROR;
    int result = 1;
    if (!cancelled_) observe_page_end(++pages_ended_);
    if (cancelled_) {
        result = SP_APPABORT;
    } else if (!keep_going()) {
        // The user cancelled: the whole job goes, and every page end after this one fails.
        cancelled_ = true;
        if (PrintJob* j = job()) j->cancelled = true;
        discard();
        page_ = PrintedPage();
        result = SP_APPABORT;
    } else {
        bool written = end_page();
        if (PrintJob* j = job()) j->pages.push_back(std::move(page_));
        page_ = PrintedPage();
        if (!written) result = SP_OUTOFDISK;
    }
    if (PrintJob* j = job()) j->newframe_results.push_back(result);
    return result;
}

int PrinterDevice::end_document() {
    if (!started_) return SP_ERROR;
    int result = 1;
    PrintJob* j = job();
    if (cancelled_) {
        result = SP_APPABORT;
    } else {
        std::string error;
        bool delivered = deliver(error);
        j = job();  // delivery may show a message box, whose messages may print
        if (j) j->delivered = delivered, j->error = error;
        set_last_printer_error(error);
        if (!delivered) {
            result = SP_ERROR;
            report_print_failure(document_, error);
        }
    }
    if (j) j->ended = true, j->enddoc_result = result;
    discard();
    page_ = PrintedPage();
    started_ = false;
    job_index_ = -1;
    return result;
}

int PrinterDevice::abort_document() {
    if (!started_) return SP_ERROR;
    cancelled_ = true;
    if (PrintJob* j = job()) j->cancelled = true;
    discard();
    page_ = PrintedPage();
    started_ = false;
    job_index_ = -1;
    return 1;
}

}  // namespace gdi
