// The recording printer: a printer whose pages go nowhere. It keeps every job it runs, with
// the text of each page, and answers as it is told: its page, its font's metrics, what
// STARTDOC returns and the copies the print dialog reports. Tests print on it as the program
// does, and look at what was printed.
#pragma once

#include "printer_device.h"

namespace gdi {

struct RecordingPrinterSetup {
    int page_width = 2400;
    int page_height = 0;
    // The default font as GetTextMetrics reports it.
    int font_height = 0;
    int external_leading = 0;
    int average_width = 0;
    int copies = -1;       // the copies the print dialog reports; -1: those asked for
    int start_result = 1;  // STARTDOC's answer; below 0 the job does not start
};

// A driver whose every printer context records, on the setup's page and font.
std::unique_ptr<PrinterDriver> recording_printer_driver(const RecordingPrinterSetup& setup);

}  // namespace gdi
