// The PDF printer's job: STARTDOC opens a PDF in a temporary file, each page end writes a page
// to it, and ENDDOC delivers the PDF to CUPS or to its file.
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cairo_library.h"
#include "cups_library.h"
#include "pdf_printer.h"

namespace gdi {

namespace {

cairo_status_t write_to_fd(void* closure, const unsigned char* data, unsigned int length) {
    auto* device_fd = static_cast<int*>(closure);
    while (length > 0) {
        ssize_t written = ::write(*device_fd, data, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return CAIRO_STATUS_WRITE_ERROR;
        data += written;
        length -= unsigned(written);
    }
    return CAIRO_STATUS_SUCCESS;
}

std::string temporary_folder() {
    const char* folder = getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

bool read_whole_file(const std::string& path, std::string& bytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bytes.clear();
    char buffer[65536];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, size_t(n));
    ::close(fd);
    return n == 0;
}

// Writes a new file beside `path` and renames it over `path`, so that a failure leaves what
// was there before.
bool write_file_in_place(const std::string& from, const std::string& path, std::string& error) {
    std::string temporary = path + ".XXXXXX";
    int out = mkstemp(temporary.data());
    if (out < 0) {
        error = std::string(path) + ": " + std::strerror(errno);
        return false;
    }
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    bool ok = in >= 0;
    char buffer[65536];
    while (ok) {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        for (ssize_t done = 0; ok && done < n;) {
            ssize_t w = ::write(out, buffer + done, size_t(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) ok = false;
            else done += w;
        }
    }
    int saved = errno;
    if (in >= 0) ::close(in);
    mode_t mask = umask(0);
    umask(mask);
    fchmod(out, 0666 & ~mask);
    if (::fsync(out) != 0 && ok) ok = false, saved = errno;
    if (::close(out) != 0 && ok) ok = false, saved = errno;
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) ok = false, saved = errno;
    if (!ok) {
        ::unlink(temporary.c_str());
        error = path + ": " + std::strerror(saved ? saved : EIO);
    }
    return ok;
}

}  // namespace

int PdfPrinter::open_output(const std::string& document) {
    // Without the cairo library nothing can be drawn: the job still runs as the program prints
    // it, and its end tells the user why nothing came out.
    const CairoLibrary* c = cairo();
    if (!c) return 1;
    output_path_ = temporary_folder() + "/quorvane-print-XXXXXX";
    output_fd_ = mkostemp(output_path_.data(), O_CLOEXEC);
    if (output_fd_ < 0) {
        output_path_.clear();
        return SP_OUTOFDISK;
    }
    double points = 72.0 / printer_dpi;
    surface_ = c->pdf_surface_create_for_stream(write_to_fd, &output_fd_, target().page_width * points,
                                                target().page_height * points);
    c->pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, document.c_str());
    cairo_ = c->create(surface_);
    if (c->status(cairo_) != CAIRO_STATUS_SUCCESS) {
        discard();
        return SP_OUTOFMEMORY;
    }
    // Device units: 300 to the inch.
    c->scale(cairo_, points, points);
    c->select_font_face(cairo_, printer_font_family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_font_options_t* options = c->font_options_create();
    c->font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    c->font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    c->set_font_options(cairo_, options);
    c->font_options_destroy(options);
    c->set_font_size(cairo_, font_size_);
    return 1;
}

bool PdfPrinter::end_page() {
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
    if (::close(output_fd_) != 0) written = false;
    output_fd_ = -1;
    if (!written) {
        error = "The print file could not be written.";
        return false;
    }
    if (PrintJob* j = job()) read_whole_file(output_path_, j->pdf);
    if (target().kind == PrinterTarget::Kind::File) return write_file_in_place(output_path_, target().name, error);

    // One copy: the program prints its copies itself. The media is the page the program laid
    // out, so that the server neither crops nor moves it.
    const CupsLibrary* c = cups();
    if (!c) {
        error = "The printing system (CUPS) is not installed.";
        return false;
    }
    int numOptions = 0;
    cups_option_t* options = nullptr;
    int hundredthsWide = int(long(target().page_width) * 2540 / printer_dpi);
    int hundredthsHigh = int(long(target().page_height) * 2540 / printer_dpi);
    if (pwg_media_t* media = c->MediaForSize(hundredthsWide, hundredthsHigh))
        numOptions = c->AddOption("media", media->pwg, numOptions, &options);
    int id = c->PrintFile(target().name.c_str(), output_path_.c_str(), document().c_str(), numOptions, options);
    c->FreeOptions(numOptions, options);
    if (id == 0) {
        error = c->LastErrorString() ? c->LastErrorString() : "The print server refused the job.";
        return false;
    }
    return true;
}

void PdfPrinter::discard() {
    if (cairo_) cairo()->destroy(cairo_);
    cairo_ = nullptr;
    if (surface_) {
        // Whatever cairo still writes goes nowhere: the file is about to go.
        if (output_fd_ >= 0) ::close(output_fd_);
        output_fd_ = -1;
        cairo()->surface_destroy(surface_);
    }
    surface_ = nullptr;
    if (output_fd_ >= 0) ::close(output_fd_);
    output_fd_ = -1;
    if (!output_path_.empty()) ::unlink(output_path_.c_str());
    output_path_.clear();
}

}  // namespace gdi
