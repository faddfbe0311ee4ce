// Printer contexts made by name, as CreateDC makes them from what a DEVNAMES block names: a
// CUPS destination or a PDF file, on the paper a DEVMODE asks for, without any dialog or window.
#pragma once

#include <windows.h>

#include <string>

#include "printer_device.h"
#include "printer_media.h"

namespace gdi {

// The drivers a DEVNAMES block of the print dialog names.
inline constexpr const char* cups_driver = "CUPS";
inline constexpr const char* pdf_driver = "PDF";

// Where the pages go on `media`: the CUPS destination `name` (an "/instance" is dropped) or
// the file `name`. A sheet smaller than its margins is taken whole.
PrinterTarget printer_target(bool cups, const std::string& name, const PrinterMedia& media);

// A printer context for the destination `device` of driver "CUPS" (empty or null: the one CUPS
// names as the default) or for the file `output` of driver "PDF", on the paper of
// `widthTenths` x `lengthTenths` (tenths of a millimetre; 0 for the destination's own). Null
// when the destination does not exist or takes no jobs, or the file cannot be written, with
// the reason in `error`, in the user's words.
HDC create_named_printer_dc(const std::string& driver, const char* device, const char* output, int widthTenths,
                            int lengthTenths, std::string& error);

// The reason the last printer context could not be made, or its job's PDF not delivered; set by
// CreateDC and by ENDDOC, cleared by a context made and a job delivered.
void set_last_printer_error(const std::string& reason);
const std::string& last_printer_error();

}  // namespace gdi
