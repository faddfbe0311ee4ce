// The record of print jobs kept for tests, and the failure reporter, as the printer device
// uses them. The record is the tests' hooks' (test_hooks/kept_jobs.h); without them no job is
// kept.
#pragma once

#include <string>
#include <vector>

#include "printer_device.h"

namespace gdi {

// Starts the record of a job; its index, or -1 when jobs are not kept (`always`: they are,
// where they are kept at all).
int begin_print_job(const PrinterTarget& target, const std::string& name, bool always);
// The job recorded at `index`, or null when none is.
PrintJob* kept_print_job(int index);
void observe_page_end(int page);
void report_print_failure(const std::string& job, const std::string& reason);

}  // namespace gdi
