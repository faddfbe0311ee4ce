// The sheet a printer takes: its size, its printable area and the name CUPS knows it by, read
// from the destination the way the printer itself would choose it.
#pragma once

#include <string>

#include "cups_library.h"
#include "printing.h"

namespace gdi {

// What the CUPS destination `dest` prints on when nothing else is asked for: its "media" option
// (lpoptions or the server's defaults), else the printer's media-col-default or media-default,
// else the PPD's default page size. False when none of them names a size the library knows.
bool destination_default_media(const CupsLibrary& c, cups_dest_t* dest, PrinterMedia& media);

// The destination's own media of this size (its margins included), else its media of this size
// turned (portrait where a landscape page is asked for, as label printers list their labels),
// else a custom size.
PrinterMedia destination_media_for_size(const CupsLibrary& c, cups_dest_t* dest, int width, int length);

// The locale's paper, A4 or Letter, without margins.
PrinterMedia locale_media();

// "PDF file": the locale's paper with the margin of a common laser printer, 6.35 mm all round,
// so that what prints to a file prints the same on paper.
PrinterMedia file_media();
inline constexpr int file_margin = 635;

// A sheet of this size by the name CUPS gives it (a custom size's where it has none), without
// margins: what a destination the server does not know gets when the program asks for a size.
PrinterMedia sized_media(int width, int length);

}  // namespace gdi
