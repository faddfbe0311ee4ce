// A job's paper: the size asked for in tenths of a millimetre, the sheet in CUPS's hundredths,
// the page in device units, and back to tenths for the DEVMODE the dialog hands out.
#include "printer_paper.h"

#include "printer_media.h"

namespace gdi {

namespace {

// Hundredths of a millimetre to device units.
int device_units(int hundredths) { return int((long(hundredths) * printer_dpi + 1270) / 2540); }

// Device units to tenths of a millimetre.
int tenths(int units) { return int((long(units) * 254 + printer_dpi / 2) / printer_dpi); }

}  // namespace

PaperSize asked_size(const DEVMODE* mode) {
    const DWORD size = DM_PAPERWIDTH | DM_PAPERLENGTH;
    if (!mode || (mode->dmFields & size) != size || mode->dmPaperWidth <= 0 || mode->dmPaperLength <= 0) return {};
    return {mode->dmPaperWidth * 10, mode->dmPaperLength * 10};
}

PrinterMedia chosen_media(bool cups, cups_dest_t* dest, PaperSize size) {
    // Only a CUPS destination loads the library, and one looked up has it loaded already.
    const CupsLibrary* c = cups && dest ? gdi::cups() : nullptr;
    if (size.asked()) {
        // A file needs no name for its sheet, and so no printing system to name it.
        if (!cups) {
            PrinterMedia media;
            media.width = size.width, media.length = size.length;
            return media;
        }
        return c ? destination_media_for_size(*c, dest, size.width, size.length) : sized_media(size.width, size.length);
    }
    if (!cups) return file_media();
    PrinterMedia media;
    if (c && destination_default_media(*c, dest, media)) return media;
    return locale_media();
}

PrinterTarget printer_target(bool cups, const std::string& name, const PrinterMedia& media) {
    PrinterTarget target;
    target.kind = cups ? PrinterTarget::Kind::Cups : PrinterTarget::Kind::File;
    target.name = cups ? name.substr(0, name.find('/')) : name;
    target.media = media.name;
    target.turned = media.turned;
    PrinterMedia page = media;
    if (media.turned) {
        // The page's top runs along the sheet's left edge, its left along the sheet's bottom.
        page.width = media.length, page.length = media.width;
        page.left = media.bottom, page.top = media.left, page.right = media.top, page.bottom = media.right;
    }
    target.page_width = device_units(page.width);
    target.page_height = device_units(page.length);
    target.margin_left = device_units(page.left);
    target.margin_top = device_units(page.top);
    target.margin_right = device_units(page.right);
    target.margin_bottom = device_units(page.bottom);
    if (target.printable_width() <= 0 || target.printable_height() <= 0)
        target.margin_left = target.margin_top = target.margin_right = target.margin_bottom = 0;
    return target;
}

PrinterPaper paper_on(bool cups, const PrinterMedia& media) {
    PrinterTarget page = printer_target(cups, "", media);
    PrinterPaper paper;
    paper.media = media;
    paper.page_width_tenths = tenths(page.page_width);
    paper.page_length_tenths = tenths(page.page_height);
    return paper;
}

void locale_page_size(int& width, int& height) {
    PrinterTarget page = printer_target(false, "", locale_media());
    width = page.page_width;
    height = page.page_height;
}

}  // namespace gdi
