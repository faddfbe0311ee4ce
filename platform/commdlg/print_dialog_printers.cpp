// The printers the print dialog lists, their page sizes from CUPS or the locale, and the
// DEVMODE and DEVNAMES blocks of the chosen one.
#include <algorithm>
#include <cstring>

#include "commdlg/print_dialog.h"
#include "gdi/printer/cups_library.h"
#include "gdi/printer/printer_device.h"

namespace commdlg {

namespace {

// Hundredths of a millimetre to device units.
int device_units(int hundredthsOfMillimetre) {
    return int((long(hundredthsOfMillimetre) * gdi::printer_dpi + 1270) / 2540);
}

bool media_size_from_option(const gdi::CupsLibrary& c, cups_dest_t* dest, int& width, int& length) {
    const char* media = c.GetOption("media", dest->num_options, dest->options);
    if (!media) return false;
    pwg_media_t* size = c.MediaForPWG(media);
    if (!size) size = c.MediaForLegacy(media);
    if (!size || size->width <= 0 || size->length <= 0) return false;
    width = size->width;
    length = size->length;
    return true;
}

}  // namespace

std::vector<PrinterChoice> list_printers() {
    std::vector<PrinterChoice> printers;
    const gdi::CupsLibrary* c = gdi::cups();
    cups_dest_t* dests = nullptr;
    int count = c ? c->GetDests2(CUPS_HTTP_DEFAULT, &dests) : 0;
    bool anyDefault = false;
    for (int i = 0; i < count; ++i) {
        PrinterChoice p;
        p.name = dests[i].name;
        if (dests[i].instance) p.name += std::string("/") + dests[i].instance;
        p.cups = true;
        p.is_default = dests[i].is_default && !anyDefault;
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

void choose_page_size(PrinterChoice& printer) {
    gdi::locale_page_size(printer.page_width, printer.page_height);
    const gdi::CupsLibrary* c = gdi::cups();
    if (!printer.cups || !c) return;
    std::string name = printer.name, instance;
    size_t slash = name.find('/');
    if (slash != std::string::npos) instance = name.substr(slash + 1), name.resize(slash);
    cups_dest_t* dest = c->GetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), instance.empty() ? nullptr : instance.c_str());
    if (!dest) return;
    int width = 0, length = 0;
    cups_size_t size{};
    if (cups_dinfo_t* info = c->CopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        if (c->GetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, 0, &size) && size.width > 0 && size.length > 0)
            width = size.width, length = size.length;
        c->FreeDestInfo(info);
    }
    if (!width) media_size_from_option(*c, dest, width, length);
    c->FreeDests(1, dest);
    if (width > 0 && length > 0) {
        printer.page_width = device_units(width);
        printer.page_height = device_units(length);
    }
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
    const std::string driver = printer.cups ? "CUPS" : "PDF";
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
