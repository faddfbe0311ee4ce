// The printer driver, who reports a failed delivery, and the shipped program's answer to a job
// that starts: nothing is kept.
#include "printer_jobs.h"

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
    // Calling an empty std::function throws, so having no observer must be checked for.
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

HDC create_printer_dc(const PrinterTarget& target) {
    std::unique_ptr<PrinterDevice> device = driver ? driver->make(target) : std::make_unique<PdfPrinter>(target);
    // Taken before the move empties `device`; the context owns the printer from then on.
    PrinterDevice* printer = device.get();
    HDC hdc = add_context(std::make_unique<DeviceContext>(ContextKind::Printer, std::move(device)));
    if (hdc) printer->set_handle(hdc);
    return hdc;
}

}  // namespace gdi
