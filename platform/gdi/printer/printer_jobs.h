// The record of print jobs kept for tests, and the failure reporter, as the printer device
// uses them.
#pragma once

#include <string>
#include <vector>

#include "printer_device.h"

namespace gdi {

std::vector<PrintJob>& kept_print_jobs();
// Starts the record of a job; its index, or -1 when jobs are not kept (`always`: they are).
int begin_print_job(const PrinterTarget& target, const std::string& name, bool always);
void observe_page_end(int page);
void report_print_failure(const std::string& job, const std::string& reason);

}  // namespace gdi
