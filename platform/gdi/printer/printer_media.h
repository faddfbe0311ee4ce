// The sheet a printer takes: its size, its printable area and the name CUPS knows it by, read
// from the destination the way the printer itself would choose it.
#pragma once

#include <string>

namespace gdi {

// Sizes in hundredths of a millimetre, as CUPS gives them.
struct PrinterMedia {
    std::string name;   // the PWG name to ask for ("iso_a4_210x297mm"); empty for a file
    int width = 0;
    int length = 0;
    int left = 0, top = 0, right = 0, bottom = 0;  // unprintable margins
    // The destination lists this sheet standing the other way from the page asked for, as
    // label printers list a label that an address is printed across: the page is drawn turned
    // a quarter on it. The size and the margins are the sheet's, as listed.
    bool turned = false;
};

// What a CUPS destination prints on when nothing else is asked for: its "media" option (lpoptions
// or the server's defaults), else the printer's media-col-default or media-default, else the
// PPD's default page size. False when none of them names a size the library knows.
bool destination_default_media(const std::string& destination, const std::string& instance, PrinterMedia& media);

// The destination's own media of this size (its margins included), else its media of this size
// turned (portrait where a landscape page is asked for, as label printers list their labels),
// else a custom size; false when the destination cannot be reached.
bool destination_media_for_size(const std::string& destination, const std::string& instance, int width,
                                 int length, PrinterMedia& media);

// The locale's paper, A4 or Letter, without margins.
PrinterMedia locale_media();

// "PDF file": the locale's paper with the margin of a common laser printer, 6.35 mm all round,
// so that what prints to a file prints the same on paper.
PrinterMedia file_media();
inline constexpr int file_margin = 635;

// A sheet of this size by the name CUPS gives it (a custom size's where it has none), without
// margins: what a file gets when the program asks for a size.
PrinterMedia sized_media(int width, int length);

// The sheet a destination takes a job on: with a size asked for (hundredths of a millimetre,
// both above 0), its own sheet of that size or a custom one (a file gets it without margins);
// else a CUPS destination's default media or the locale's paper, and a file the locale's
// paper with a laser printer's margins. `destination` may end in "/instance".
PrinterMedia chosen_media(bool cups, const std::string& destination, int width, int length);

// How the dialog names a sheet: "A4, 210 x 297 mm".
std::string describe_media(const PrinterMedia& media);

}  // namespace gdi
