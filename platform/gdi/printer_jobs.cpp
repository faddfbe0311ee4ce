// Print jobs kept for tests, the pending test printer, and who reports a failed delivery.
#include "printer_jobs.h"

#include <langinfo.h>
#include <locale.h>

#include "device_context.h"

namespace gdi {

namespace {

bool recording = false;
// A device refers to its job by index, not by pointer, because the vector may move its elements
// when another job is added.
std::vector<PrintJob> jobs;
// Set by set_test_printer() and cleared by the first take, so each call serves one printer
// context.
bool test_printer_pending = false;
PrinterTarget test_printer;
int test_printer_copies = -1;
std::function<void(const std::string&, const std::string&)> failure_reporter;
std::function<void(int)> page_end_observer;

}  // namespace

void record_print_jobs(bool on) { recording = on; }
const std::vector<PrintJob>& print_jobs() { return jobs; }
void clear_print_jobs() { jobs.clear(); }
std::vector<PrintJob>& kept_print_jobs() { return jobs; }

int begin_print_job(const PrinterTarget& target, const std::string& name) {
    // With -1 the device's job() yields null, and the job runs without leaving a record.
    if (!recording && target.kind != PrinterTarget::Kind::Test) return -1;
    PrintJob job;
    job.target = target;
    job.name = name;
    jobs.push_back(std::move(job));
    return int(jobs.size()) - 1;
}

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

void set_test_printer(int pageHeight, int fontHeight, int externalLeading, int averageWidth) {
    // Starting afresh also resets the STARTDOC answer to 1, as the copies below go back to -1.
    // set_test_printer_answers() therefore has to be called after this function, or its values are
    // lost.
    test_printer = PrinterTarget();
    test_printer.kind = PrinterTarget::Kind::Test;
    test_printer.name = "Test printer";
    test_printer.page_width = 2400;
    test_printer.page_height = pageHeight;
    test_printer.font_height = fontHeight;
    test_printer.external_leading = externalLeading;
    test_printer.average_width = averageWidth;
    test_printer_pending = true;
    test_printer_copies = -1;
}

void set_test_printer_answers(int copies, int startResult) {
    test_printer_copies = copies;
    test_printer.start_result = startResult;
}

bool take_test_printer(PrinterTarget& target) {
    int copies;
    return take_test_printer(target, copies);
}

bool take_test_printer(PrinterTarget& target, int& copies) {
    // Neither `target` nor `copies` is written when no test printer is pending.
    if (!test_printer_pending) return false;
    target = test_printer;
    copies = test_printer_copies;
    test_printer_pending = false;
    return true;
}

// Only two papers are offered: Letter where the locale uses it (216 x 279 mm), A4 elsewhere.
void locale_page_size(int& width, int& height) {
    // At 300 units to the inch, 210 / 25.4 * 300 is 2480 and 297 / 25.4 * 300 is 3508, rounded.
    // These values stand if the locale cannot be opened or names a paper other than Letter.
    width = 2480;  // A4: 210 x 297 mm
    height = 3508;
    locale_t paper = newlocale(LC_PAPER_MASK, "", locale_t(0));
    if (!paper) return;
    // For the paper items glibc returns the number itself in place of a string pointer, so the
    // pointer is converted and must not be dereferenced.
    auto millimetres_wide = int(reinterpret_cast<intptr_t>(nl_langinfo_l(_NL_PAPER_WIDTH, paper)));
    auto millimetres_high = int(reinterpret_cast<intptr_t>(nl_langinfo_l(_NL_PAPER_HEIGHT, paper)));
    freelocale(paper);
    if (millimetres_wide == 216 && millimetres_high == 279) {
        width = 2550;  // 8.5 x 11 inches
        height = 3300;
    }
}

HDC create_printer_dc(const PrinterTarget& target) {
    auto device = std::make_unique<PrinterDevice>(target);
    // Kept because the context takes ownership of the device in the next step, while the handle is
    // known only afterwards. The device needs it to pass to the abort procedure.
    PrinterDevice* printer = device.get();
    HDC hdc = add_context(std::make_unique<DeviceContext>(ContextKind::Printer, std::move(device)));
    if (hdc) printer->set_handle(hdc);
    return hdc;
}

}  // namespace gdi
