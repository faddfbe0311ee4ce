// What the print dialog offers: the CUPS destinations and "PDF file", each with its page size,
// and the blocks that describe the chosen one to the caller.
#pragma once

#include <commdlg.h>
#include <translate.h>

#include "gdi/printer/printing.h"

#include <string>
#include <vector>

namespace commdlg {

// A printer the dialog lists, with the paper it takes a job on once it has been chosen.
struct PrinterChoice {
    gdi::PrinterDestination destination;  // named as listed: the CUPS destination, or "PDF file"
    gdi::PrinterPaper paper;
    bool paper_known = false;  // read from the destination, by choose_page_size
};

inline constexpr const char* pdf_file_printer = N_("PDF file");

// Every CUPS destination the server knows, then "PDF file"; the default is marked (the
// server's, else "PDF file"). Page sizes are read for the chosen one by choose_page_size.
std::vector<PrinterChoice> list_printers();
// The paper the printer takes a job on for what `wanted` asks (gdi::printer_paper), read once.
void choose_page_size(PrinterChoice& printer, const DEVMODE* wanted);

// Movable blocks describing the chosen printer; the caller frees them.
HGLOBAL make_dev_mode(const PrinterChoice& printer, int copies);
HGLOBAL make_dev_names(const PrinterChoice& printer, const std::string& output);

}  // namespace commdlg
