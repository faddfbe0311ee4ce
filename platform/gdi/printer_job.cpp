// A print job on a printer device: STARTDOC opens a PDF in a temporary file, NEWFRAME ends a
// page after asking the abort procedure, ENDDOC delivers the PDF to CUPS or to its file.
// Pages stream to the file, so a long job takes no more memory than a short one.
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cairo_library.h"
#include "cups_library.h"
#include "kernel/file_contents.h"
#include "kernel/file_errors.h"
#include "kernel/procedures.h"
#include "printer_device.h"
#include "printer_jobs.h"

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

}  // namespace

PrintJob* PrinterDevice::job() { return job_index_ >= 0 ? &kept_print_jobs()[size_t(job_index_)] : nullptr; }

int PrinterDevice::start_document(const char* name, int count) {
    if (started_) return SP_ERROR;
    if (target_.kind == PrinterTarget::Kind::Test && target_.start_result < 0) return target_.start_result;
    std::string document = name && count > 0 ? std::string(name, strnlen(name, size_t(count))) : std::string();
    // Without the cairo library nothing can be drawn: the job still runs as the program prints
    // it, and its end tells the user why nothing came out.
    const CairoLibrary* c = target_.kind == PrinterTarget::Kind::Test ? nullptr : cairo();
    if (c) {
        output_path_ = temporary_folder() + "/quorvane-print-XXXXXX";
        output_fd_ = mkostemp(output_path_.data(), O_CLOEXEC);
        if (output_fd_ < 0) {
            output_path_.clear();
            return SP_OUTOFDISK;
        }
        double points = 72.0 / printer_dpi;
        surface_ = c->pdf_surface_create_for_stream(write_to_fd, &output_fd_, target_.page_width * points,
                                                    target_.page_height * points);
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
    }
    started_ = true;
    cancelled_ = false;
    document_ = document;
    pages_ended_ = 0;
    page_ = PrintedPage();
    job_index_ = begin_print_job(target_, document);
    return target_.kind == PrinterTarget::Kind::Test ? target_.start_result : 1;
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
        result = SP_APPABORT;
    } else {
        if (cairo_) {
            cairo()->show_page(cairo_);
            if (cairo()->status(cairo_) != CAIRO_STATUS_SUCCESS) stream_failed_ = true;
        }
        if (PrintJob* j = job()) j->pages.push_back(std::move(page_));
        page_ = PrintedPage();
        if (stream_failed_) result = SP_OUTOFDISK;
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
    } else if (target_.kind == PrinterTarget::Kind::Test) {
        if (j) j->delivered = true;
    } else {
        std::string error;
        bool delivered = deliver(error);
        j = job();  // delivery may show a message box, whose messages may print
        if (j) j->delivered = delivered, j->error = error;
        if (!delivered) {
            result = SP_ERROR;
            report_print_failure(document_, error);
        }
    }
    if (j) j->ended = true, j->enddoc_result = result;
    discard();
    started_ = false;
    job_index_ = -1;
    return result;
}

int PrinterDevice::abort_document() {
    if (!started_) return SP_ERROR;
    cancelled_ = true;
    if (PrintJob* j = job()) j->cancelled = true;
    discard();
    started_ = false;
    job_index_ = -1;
    return 1;
}

// Ends the PDF and hands it on; the temporary file is removed by discard().
bool PrinterDevice::deliver(std::string& error) {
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
    if (PrintJob* j = job()) j->pdf = kernel::read_whole(output_path_).value_or("");
    if (target_.kind == PrinterTarget::Kind::File) {
        UINT code = 0;
        if (kernel::copy_replacing(output_path_, target_.name, 0666, code)) return true;
        error = target_.name + ": " + kernel::file_error_text(code);
        return false;
    }

    // One copy: the program prints its copies itself. The media is the page the program laid
    // out, so that the server neither crops nor moves it.
    const CupsLibrary* c = cups();
    if (!c) {
        error = "The printing system (CUPS) is not installed.";
        return false;
    }
    int numOptions = 0;
    cups_option_t* options = nullptr;
    int hundredthsWide = int(long(target_.page_width) * 2540 / printer_dpi);
    int hundredthsHigh = int(long(target_.page_height) * 2540 / printer_dpi);
    if (pwg_media_t* media = c->MediaForSize(hundredthsWide, hundredthsHigh))
        numOptions = c->AddOption("media", media->pwg, numOptions, &options);
    int id = c->PrintFile(target_.name.c_str(), output_path_.c_str(), document_.c_str(), numOptions, options);
    c->FreeOptions(numOptions, options);
    if (id == 0) {
        error = c->LastErrorString() ? c->LastErrorString() : "The print server refused the job.";
        return false;
    }
    return true;
}

void PrinterDevice::discard() {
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
    page_ = PrintedPage();
}

}  // namespace gdi
