// The printer driver, who reports a failed delivery, and the shipped program's answer to a job
// that starts: nothing is kept.
#include "printer_jobs.h"

#include <langinfo.h>
#include <locale.h>

#include "gdi/device_context.h"
#include "pdf_printer.h"

namespace gdi {

namespace {

std::unique_ptr<PrinterDriver> driver;
std::function<void(const std::string&, const std::string&)> failure_reporter;
std::function<void(int)> page_end_observer;

}  // namespace

// Weak, so that the record the tests' hooks keep (test_hooks/kept_jobs.cpp) replaces them at
// link time when a test links it.
[[gnu::weak]] int begin_print_job(const PrinterTarget&, const std::string&, bool) { return -1; }
[[gnu::weak]] PrintJob* kept_print_job(int) { return nullptr; }

void set_page_end_observer(std::function<void(int)> observer) { page_end_observer = std::move(observer); }

void observe_page_end(int page) {
    if (page_end_observer) page_end_observer(page);
}

void set_print_failure_reporter(std::function<void(const std::string&, const std::string&)> report) {
    failure_reporter = std::move(report);
}

void report_print_failure(const std::string& job, const std::string& reason) {
    if (failure_reporter) failure_reporter(job, reason);
}

void install_printer_driver(std::unique_ptr<PrinterDriver> installed) { driver = std::move(installed); }

PrinterDriver* installed_printer_driver() { return driver.get(); }

// Only two papers are offered: Letter where the locale uses it (216 x 279 mm), A4 elsewhere.
void locale_page_size(int& width, int& height) {
    width = 2480;  // A4: 210 x 297 mm
    height = 3508;
    locale_t paper = newlocale(LC_PAPER_MASK, "", locale_t(0));
    if (!paper) return;
    auto millimetres_wide = int(reinterpret_cast<intptr_t>(nl_langinfo_l(_NL_PAPER_WIDTH, paper)));
    auto millimetres_high = int(reinterpret_cast<intptr_t>(nl_langinfo_l(_NL_PAPER_HEIGHT, paper)));
    freelocale(paper);
    if (millimetres_wide == 216 && millimetres_high == 279) {
        width = 2550;  // 8.5 x 11 inches
        height = 3300;
    }
}

HDC create_printer_dc(const PrinterTarget& target) {
    std::unique_ptr<PrinterDevice> device = driver ? driver->make(target) : std::make_unique<PdfPrinter>(target);
    PrinterDevice* printer = device.get();
    HDC hdc = add_context(std::make_unique<DeviceContext>(ContextKind::Printer, std::move(device)));
    if (hdc) printer->set_handle(hdc);
    return hdc;
}

}  // namespace gdi
