// The paper of a job, worked out in one place: the size a DEVMODE asks for, the sheet the
// destination takes for it, and the page on that sheet in the printer's device units.
#pragma once

#include <windows.h>

#include <string>

#include "cups_library.h"
#include "printer_device.h"
#include "printing.h"

namespace gdi {

// A paper size asked for, in hundredths of a millimetre; none when either side is 0.
struct PaperSize {
    int width = 0;
    int length = 0;
    bool asked() const { return width > 0 && length > 0; }
};

// The size a DEVMODE asks for (both DM_PAPERWIDTH and DM_PAPERLENGTH, above 0); none without.
PaperSize asked_size(const DEVMODE* mode);

// The sheet a job goes out on: with a size asked for, the CUPS destination `dest`'s own sheet
// of that size or a custom one (a file gets the size without margins); else the destination's
// default media or the locale's paper, and a file the locale's paper with a laser printer's
// margins. `dest` is null for a file or a destination the server does not know.
PrinterMedia chosen_media(bool cups, cups_dest_t* dest, PaperSize size);

// Where the pages go on `media`: the CUPS destination `name` (an "/instance" is dropped) or
// the file `name`. A sheet smaller than its margins is taken whole.
PrinterTarget printer_target(bool cups, const std::string& name, const PrinterMedia& media);

// The media with its page as a DEVMODE reports it.
PrinterPaper paper_on(bool cups, const PrinterMedia& media);

// The page size of the locale's paper, A4 or Letter, in device units.
void locale_page_size(int& width, int& height);

}  // namespace gdi
