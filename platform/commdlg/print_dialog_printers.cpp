// The printers the print dialog lists, their page sizes from CUPS or the locale, and the
// DEVMODE and DEVNAMES blocks of the chosen one.
#include <algorithm>
#include <cstring>

#include "commdlg/print_dialog.h"
#include "gdi/printer/cups_library.h"
#include "gdi/printer/named_printer.h"
#include "gdi/printer/printer_device.h"

namespace commdlg {

std::vector<PrinterChoice> list_printers() {
    std::vector<PrinterChoice> printers;
    const gdi::CupsLibrary* c = gdi::cups();
    cups_dest_t* dests = nullptr;
    int count = c ? c->GetDests2(CUPS_HTTP_DEFAULT, &dests) : 0;
    // The default as CUPS names it: lpoptions first, then the server's. The list's own marks
    // miss it once the user has saved options for some printer.
    std::string defaultName;
    if (cups_dest_t* named = c ? c->GetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr) : nullptr) {
        defaultName = named->name;
        if (named->instance) defaultName += std::string("/") + named->instance;
        c->FreeDests(1, named);
    }
    bool anyDefault = false;
    for (int i = 0; i < count; ++i) {
        PrinterChoice p;
        p.name = dests[i].name;
        if (dests[i].instance) p.name += std::string("/") + dests[i].instance;
        p.cups = true;
        p.is_default = !anyDefault && (defaultName.empty() ? dests[i].is_default != 0 : p.name == defaultName);
        anyDefault = anyDefault || p.is_default;
        printers.push_back(p);
    }
    if (c) c->FreeDests(count, dests);
    PrinterChoice pdf;
    pdf.name = pdf_file_printer;
    pdf.is_default = !anyDefault;
    printers.push_back(pdf);
    return printers;
}

void choose_page_size(PrinterChoice& printer, const DEVMODE* wanted) {
    if (printer.media_known) return;
    const DWORD size = DM_PAPERWIDTH | DM_PAPERLENGTH;
    bool sized = wanted && (wanted->dmFields & size) == size && wanted->dmPaperWidth > 0 && wanted->dmPaperLength > 0;
    // Tenths of a millimetre in the record, hundredths for the media.
    printer.media = gdi::chosen_media(printer.cups, printer.name, sized ? wanted->dmPaperWidth * 10 : 0,
                                      sized ? wanted->dmPaperLength * 10 : 0);
    printer.media_known = true;
    gdi::PrinterTarget sheet = gdi::printer_target(printer.cups, printer.name, printer.media);
    printer.page_width = sheet.page_width;
    printer.page_height = sheet.page_height;
}

gdi::PrinterTarget printer_target(const PrinterChoice& printer, const std::string& file) {
    return gdi::printer_target(printer.cups, printer.cups ? printer.name : file, printer.media);
}

HGLOBAL make_dev_mode(const PrinterChoice& printer, int copies) {
    HGLOBAL block = GlobalAlloc(GHND, sizeof(DEVMODE));
    auto* mode = static_cast<DEVMODE*>(GlobalLock(block));
    if (!mode) return block;
    size_t length = std::min(printer.name.size(), size_t(CCHDEVICENAME - 1));
    std::memcpy(mode->dmDeviceName, printer.name.data(), length);
    mode->dmSpecVersion = 0x30A;
    mode->dmSize = UINT(sizeof(DEVMODE));
    mode->dmFields = 0x0100 | 0x0004 | 0x0008;  // copies, paper length and width
    mode->dmOrientation = 1;                     // portrait
    // Tenths of a millimetre.
    mode->dmPaperLength = int16_t((long(printer.page_height) * 254 + gdi::printer_dpi / 2) / gdi::printer_dpi);
    mode->dmPaperWidth = int16_t((long(printer.page_width) * 254 + gdi::printer_dpi / 2) / gdi::printer_dpi);
    mode->dmScale = 100;
    mode->dmCopies = int16_t(copies);
    mode->dmPrintQuality = gdi::printer_dpi;
    GlobalUnlock(block);
    return block;
}

// The driver, the device and the output, each NUL-terminated after the offsets.
HGLOBAL make_dev_names(const PrinterChoice& printer, const std::string& output) {
    const std::string driver = printer.cups ? gdi::cups_driver : gdi::pdf_driver;
    size_t size = sizeof(DEVNAMES) + driver.size() + 1 + printer.name.size() + 1 + output.size() + 1;
    HGLOBAL block = GlobalAlloc(GHND, DWORD(size));
    auto* bytes = static_cast<char*>(GlobalLock(block));
    if (!bytes) return block;
    DEVNAMES names{};
    size_t at = sizeof(DEVNAMES);
    names.wDriverOffset = WORD(at);
    std::memcpy(bytes + at, driver.c_str(), driver.size() + 1);
    at += driver.size() + 1;
    names.wDeviceOffset = WORD(at);
    std::memcpy(bytes + at, printer.name.c_str(), printer.name.size() + 1);
    at += printer.name.size() + 1;
    names.wOutputOffset = WORD(at);
    std::memcpy(bytes + at, output.c_str(), output.size() + 1);
    names.wDefault = printer.is_default ? 1 : 0;
    std::memcpy(bytes, &names, sizeof names);
    GlobalUnlock(block);
    return block;
}

}  // namespace commdlg
