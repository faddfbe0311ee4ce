// What the print dialog offers: the CUPS destinations and "PDF file", each with its page size,
// and the blocks that describe the chosen one to the caller.
#pragma once

#include <commdlg.h>
#include <translate.h>

#include "gdi/printer/printer_device.h"
#include "gdi/printer/printer_media.h"

#include <string>
#include <vector>

namespace commdlg {

struct PrinterChoice {
    std::string name;    // as listed: the CUPS destination, or "PDF file"
    bool cups = false;
    bool is_default = false;
    int page_width = 0;  // device units, 300 to the inch
    int page_height = 0;
    gdi::PrinterMedia media;  // the sheet, as the printer names it
    bool media_known = false; // read from the destination, by choose_page_size
};

inline constexpr const char* pdf_file_printer = N_("PDF file");

// Every CUPS destination the server knows, then "PDF file"; the default is marked (the
// server's, else "PDF file"). Page sizes are read for the chosen one by choose_page_size.
std::vector<PrinterChoice> list_printers();
// The destination's default media, else the locale's paper; "PDF file" prints on the
// locale's paper with a laser printer's margins.
// With `wanted` naming a paper size, the destination's sheet of that size (a custom size where
// it has none; a file gets it without margins).
void choose_page_size(PrinterChoice& printer, const DEVMODE* wanted);

// Where the chosen printer's pages go: the destination or `file`, on its sheet and margins.
gdi::PrinterTarget printer_target(const PrinterChoice& printer, const std::string& file);

// Movable blocks describing the chosen printer; the caller frees them.
HGLOBAL make_dev_mode(const PrinterChoice& printer, int copies);
HGLOBAL make_dev_names(const PrinterChoice& printer, const std::string& output);

}  // namespace commdlg
