// The printers the print dialog lists, the paper of the chosen one, and the DEVMODE and
// DEVNAMES blocks that describe it.
#include <algorithm>
#include <cstring>

#include "commdlg/print_dialog.h"

namespace commdlg {

// Gathers the CUPS queues into a list that ends with the PDF entry, and turns a chosen entry into
// the two global memory blocks that PrintDlg hands back. list_printers leaves the paper unread;
// choose_page_size fills it in and has to run before make_dev_mode, which copies the paper's size.
// The PDF entry is marked default just when no queue is, so the list is never empty and holds a
// default even with no queue at all.
std::vector<PrinterChoice> list_printers() {
    std::vector<PrinterChoice> printers;
    bool anyDefault = false;
    for (const gdi::PrinterDestination& destination : gdi::cups_destinations()) {
        PrinterChoice p;
        p.destination = destination;
        anyDefault = anyDefault || destination.is_default;
        printers.push_back(p);
    }
    PrinterChoice pdf;
    pdf.destination.name = pdf_file_printer;
    pdf.destination.is_default = !anyDefault;
    printers.push_back(pdf);
    return printers;
}

void choose_page_size(PrinterChoice& printer, const DEVMODE* wanted) {
    // The first call decides the paper: a later one with another `wanted` changes nothing.
    // PrintDlg can therefore call this again on a printer the dialog has already shown.
    if (printer.paper_known) return;
    printer.paper = gdi::printer_paper(printer.destination, wanted);
    printer.paper_known = true;
}

HGLOBAL make_dev_mode(const PrinterChoice& printer, int copies) {
    HGLOBAL block = GlobalAlloc(GHND, sizeof(DEVMODE));
    auto* mode = static_cast<DEVMODE*>(GlobalLock(block));
    if (!mode) return block;
    const std::string& name = printer.destination.name;
    // GHND zeroes the block, so copying at most CCHDEVICENAME - 1 bytes leaves the name
    // NUL-terminated; a longer name is cut.
    size_t length = std::min(name.size(), size_t(CCHDEVICENAME - 1));
    std::memcpy(mode->dmDeviceName, name.data(), length);
    mode->dmSpecVersion = 0x30A;
    mode->dmSize = UINT(sizeof(DEVMODE));
    mode->dmFields = 0x0100 | 0x0004 | 0x0008;  // copies, paper length and width
    mode->dmOrientation = 1;                     // portrait
    mode->dmPaperLength = int16_t(printer.paper.page_length_tenths);
    mode->dmPaperWidth = int16_t(printer.paper.page_width_tenths);
    mode->dmScale = 100;
    mode->dmCopies = int16_t(copies);
    mode->dmPrintQuality = gdi::printer_dpi;
    GlobalUnlock(block);
    return block;
}

// The driver, the device and the output, each NUL-terminated after the offsets.
HGLOBAL make_dev_names(const PrinterChoice& printer, const std::string& output) {
    const std::string driver = printer.destination.cups ? gdi::cups_driver : gdi::pdf_driver;
    const std::string& device = printer.destination.name;
    // Each + 1 is a string's NUL. With an 8-byte DEVNAMES and a driver of 3 characters, the driver
    // starts at 8 and the device at 12.
    size_t size = sizeof(DEVNAMES) + driver.size() + 1 + device.size() + 1 + output.size() + 1;
    HGLOBAL block = GlobalAlloc(GHND, DWORD(size));
    auto* bytes = static_cast<char*>(GlobalLock(block));
    if (!bytes) return block;
    DEVNAMES names{};
    size_t at = sizeof(DEVNAMES);
    names.wDriverOffset = WORD(at);
    std::memcpy(bytes + at, driver.c_str(), driver.size() + 1);
    at += driver.size() + 1;
    names.wDeviceOffset = WORD(at);
    std::memcpy(bytes + at, device.c_str(), device.size() + 1);
    at += device.size() + 1;
    names.wOutputOffset = WORD(at);
    std::memcpy(bytes + at, output.c_str(), output.size() + 1);
    names.wDefault = printer.destination.is_default ? 1 : 0;
    std::memcpy(bytes, &names, sizeof names);
    GlobalUnlock(block);
    return block;
}

}  // namespace commdlg
