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

}  // namespace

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
    std::string name = printer.name, instance;
    size_t slash = name.find('/');
    if (slash != std::string::npos) instance = name.substr(slash + 1), name.resize(slash);
    const DWORD size = DM_PAPERWIDTH | DM_PAPERLENGTH;
    if (wanted && (wanted->dmFields & size) == size && wanted->dmPaperWidth > 0 && wanted->dmPaperLength > 0) {
        // Tenths of a millimetre.
        int width = wanted->dmPaperWidth * 10, length = wanted->dmPaperLength * 10;
        if (!printer.cups || !gdi::destination_media_for_size(name, instance, width, length, printer.media))
            printer.media = gdi::sized_media(width, length);
    } else if (!printer.cups) {
        printer.media = gdi::file_media();
    } else if (!gdi::destination_default_media(name, instance, printer.media)) {
        printer.media = gdi::locale_media();
    }
    printer.media_known = true;
    printer.page_width = device_units(printer.media.width);
    printer.page_height = device_units(printer.media.length);
}

gdi::PrinterTarget printer_target(const PrinterChoice& printer, const std::string& file) {
    gdi::PrinterTarget target;
    target.kind = printer.cups ? gdi::PrinterTarget::Kind::Cups : gdi::PrinterTarget::Kind::File;
    target.name = printer.cups ? printer.name.substr(0, printer.name.find('/')) : file;
    target.media = printer.media.name;
    target.page_width = printer.page_width;
    target.page_height = printer.page_height;
    target.margin_left = device_units(printer.media.left);
    target.margin_top = device_units(printer.media.top);
    target.margin_right = device_units(printer.media.right);
    target.margin_bottom = device_units(printer.media.bottom);
    // A sheet smaller than its margins prints nowhere: take it whole instead.
    if (target.printable_width() <= 0 || target.printable_height() <= 0)
        target.margin_left = target.margin_top = target.margin_right = target.margin_bottom = 0;
    return target;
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
