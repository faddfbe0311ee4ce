// The jobs kept, in place of the shipped program's printers that keep none
// (gdi/printer/printer_jobs.cpp).
#include "test_hooks/kept_jobs.h"

#include "gdi/printer/printer_jobs.h"

namespace gdi {

namespace {

bool recording = false;
std::vector<PrintJob> jobs;

}  // namespace

void record_print_jobs(bool on) { recording = on; }
const std::vector<PrintJob>& print_jobs() { return jobs; }

int begin_print_job(const PrinterTarget& target, const std::string& name, bool always) {
    if (!recording && !always) return -1;
    PrintJob job;
    job.target = target;
    job.name = name;
    jobs.push_back(std::move(job));
    return int(jobs.size()) - 1;
}

PrintJob* kept_print_job(int index) { return &jobs[size_t(index)]; }

}  // namespace gdi
