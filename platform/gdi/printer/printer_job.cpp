// The PDF printer's job: STARTDOC opens a PDF (pdf_output.h), each page end writes a page to
// it, and ENDDOC puts it in its file's place or hands it to CUPS.
#include <cmath>
#include <utility>
#include <cstring>

#include "cairo_library.h"
#include "cups_library.h"
#include "kernel/files/file_contents.h"
#include "kernel/files/file_errors.h"
#include "kernel/files/native_names.h"
#include "pdf_printer.h"

namespace gdi {

namespace {

cairo_status_t write_to_output(void* closure, const unsigned char* data, unsigned int length) {
    return static_cast<PdfOutput*>(closure)->write(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// Whether the print server takes connections: a refusal says too little on its own.
bool server_answers(const CupsLibrary& c) {
    http_t* http = c.Connect(c.Server(), c.Port(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1, 5000, nullptr);
    if (http) c.Close(http);
    return http != nullptr;
}

// What failed, in the user's words, with CUPS's own message after it.
std::string delivery_failure(const CupsLibrary& c, const std::string& queue) {
    const char* message = c.LastErrorString();
    std::string detail = message && *message ? std::string("\n(") + message + ")" : std::string();
    if (!server_answers(c)) return "The printer server is not running." + detail;
    switch (c.LastError()) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS: return "Queue " + queue + " is not accepting jobs." + detail;
    case IPP_STATUS_ERROR_NOT_FOUND: return "Queue " + queue + " does not exist." + detail;
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_FORBIDDEN: return "Printing on queue " + queue + " is not allowed." + detail;
    default: return "Queue " + queue + " refused the job." + detail;
    }
}

}  // namespace

int PdfPrinter::open_output(const std::string& document) {
    // Without the cairo library nothing can be drawn: the job still runs as the program prints
    // it, and its end tells the user why nothing came out.
    const CairoLibrary* c = cairo();
    if (!c) return 1;
    marked_.clear();
    // A file that cannot be written says so when the job is delivered, as CUPS's refusal does.
    output_ = target().kind == PrinterTarget::Kind::File ? PdfOutput::to_file(kernel::native_path(target().name))
                                                        : PdfOutput::to_temporary_file();
    if (!output_) return SP_OUTOFDISK;
    double points = 72.0 / printer_dpi;
    double across = target().page_width * points, down = target().page_height * points;
    if (target().turned) std::swap(across, down);
    surface_ = c->pdf_surface_create_for_stream(write_to_output, output_.get(), across, down);
    c->pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, document.c_str());
    cairo_ = c->create(surface_);
    if (c->status(cairo_) != CAIRO_STATUS_SUCCESS) {
        discard();
        return SP_OUTOFMEMORY;
    }
    // Device units: 300 to the inch, from the printable area's corner, and nothing outside it,
    // as a printer would print the page.
    c->scale(cairo_, points, points);
    if (target().turned) {
        c->translate(cairo_, 0, target().page_width);
        c->rotate(cairo_, -M_PI / 2);
    }
    c->translate(cairo_, target().margin_left, target().margin_top);
    c->rectangle(cairo_, 0, 0, target().printable_width(), target().printable_height());
    c->clip(cairo_);
    c->select_font_face(cairo_, printer_font_family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_font_options_t* options = c->font_options_create();
    c->font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    c->font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    c->set_font_options(cairo_, options);
    c->font_options_destroy(options);
    c->set_font_size(cairo_, font_size_);
    text_font_.reset();
    return 1;
}

bool PdfPrinter::end_page() {
    marked_.clear();
    if (cairo_) {
        cairo()->show_page(cairo_);
        if (cairo()->status(cairo_) != CAIRO_STATUS_SUCCESS) stream_failed_ = true;
    }
    return !stream_failed_;
}

// Ends the PDF and hands it on; the temporary file is removed by discard().
bool PdfPrinter::deliver(std::string& error) {
    if (!cairo()) {
        error = cairo_missing_reason;
        return false;
    }
    cairo()->destroy(cairo_);
    cairo_ = nullptr;
    cairo()->surface_finish(surface_);
    bool written = cairo()->surface_status(surface_) == CAIRO_STATUS_SUCCESS && !stream_failed_;
    cairo()->surface_destroy(surface_);
    surface_ = nullptr;
    // A PDF that cairo could not end is never put in the file's place.
    bool toFile = target().kind == PrinterTarget::Kind::File;
    if (!written || !output_->finish()) {
        UINT code = output_->error();
        error = toFile && code ? target().name + ": " + kernel::file_error_text(code) : "The print file could not be written.";
        return false;
    }
    if (PrintJob* j = job()) {
        // The record of the job keeps the PDF for the tests to read; one too large for that is
        // still printed.
        UINT unread = 0;
        j->pdf = kernel::read_whole(toFile ? kernel::native_path(target().name) : output_->temporary_path(),
                                    size_t(1) << 30, unread)
                     .value_or("");
    }
    if (toFile) return true;

    // One copy: the program prints its copies itself. The media is the sheet the program laid
    // out, as the printer names it, so that the server neither crops, scales nor moves it.
    const CupsLibrary* c = cups();
    if (!c) {
        error = "The printing system (CUPS) is not installed.";
        return false;
    }
    int numOptions = 0;
    cups_option_t* options = nullptr;
    std::string media = target().media;
    if (media.empty()) {
        int hundredthsWide = int(long(target().page_width) * 2540 / printer_dpi);
        int hundredthsHigh = int(long(target().page_height) * 2540 / printer_dpi);
        if (target().turned) std::swap(hundredthsWide, hundredthsHigh);
        if (pwg_media_t* known = c->MediaForSize(hundredthsWide, hundredthsHigh)) media = known->pwg;
    }
    if (!media.empty()) numOptions = c->AddOption("media", media.c_str(), numOptions, &options);
    int id = c->PrintFile(target().name.c_str(), output_->temporary_path().c_str(), document().c_str(), numOptions,
                          options);
    c->FreeOptions(numOptions, options);
    if (id == 0) error = delivery_failure(*c, target().name);
    return id != 0;
}

void PdfPrinter::discard() {
    if (cairo_) cairo()->destroy(cairo_);
    cairo_ = nullptr;
    for (auto& [file, face] : faces_)
        if (face) cairo()->font_face_destroy(face);
    faces_.clear();
    // Whatever cairo still writes as the surface goes reaches a file that is about to go.
    if (surface_) cairo()->surface_destroy(surface_);
    surface_ = nullptr;
    output_.reset();
}

}  // namespace gdi
