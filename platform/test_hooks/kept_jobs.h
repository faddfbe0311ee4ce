// The record of print jobs for tests: linking it (quorvane_test_hooks) makes printers keep
// their jobs for whoever asks.
#pragma once

#include <vector>

#include "gdi/printer/printer_device.h"

namespace gdi {

// Jobs are kept once record_print_jobs(true) was called, and always those of a printer that
// records (a long run of real jobs keeps nothing).
void record_print_jobs(bool on);
const std::vector<PrintJob>& print_jobs();

}  // namespace gdi
