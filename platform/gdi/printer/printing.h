// Printing as the rest of the platform asks for it: the CUPS destinations and the default
// among them, the sheet a destination takes for the paper asked, and a printer context for
// the choice. The print dialog and CreateDC both come here; how CUPS is asked, and how a
// size becomes a sheet and a page on it, stay behind this header.
#pragma once

#include <commdlg.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace gdi {

// The drivers a DEVNAMES block names: a CUPS destination, or a PDF file.
inline constexpr const char* cups_driver = "CUPS";
inline constexpr const char* pdf_driver = "PDF";

// A printer context's device units to the inch.
inline constexpr int printer_dpi = 300;

// Whether `driver` is one of the two: CreateDC makes a printer context for it.
bool is_printer_driver(LPCSTR driver);

// Somewhere pages can go: a CUPS destination ("name" or "name/instance"), or a PDF file.
struct PrinterDestination {
    std::string name;
    bool cups = false;
    bool is_default = false;  // the one CUPS names as the default
};

// Every destination the CUPS server knows, at most one of them marked the default: the one
// lpoptions names, else the server's. Empty without a server or without CUPS installed.
std::vector<PrinterDestination> cups_destinations();

// A sheet a printer takes, sizes in hundredths of a millimetre as CUPS gives them.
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

// What a destination prints a job on: its sheet, and the page on it as a DEVMODE reports it.
struct PrinterPaper {
    PrinterMedia media;
    int page_width_tenths = 0;  // tenths of a millimetre
    int page_length_tenths = 0;
};

// The sheet `destination` takes for the paper `wanted` asks for (DM_PAPERWIDTH and
// DM_PAPERLENGTH, tenths of a millimetre): its own sheet of that size, else that size turned,
// else a custom one; a file gets the size without margins. Without a size asked for, a CUPS
// destination's default media (else the locale's paper) and a file the locale's paper with a
// laser printer's margins.
PrinterPaper printer_paper(const PrinterDestination& destination, const DEVMODE* wanted);

// How the dialog names a sheet: "A4, 210 x 297 mm".
std::string describe_media(const PrinterMedia& media);

// A printer context on `paper` for `destination`, its pages going to the CUPS destination or,
// for a file, to `file`. Null when there is not the memory for it.
HDC create_printer_context(const PrinterDestination& destination, const PrinterPaper& paper,
                           const std::string& file);

// CreateDC's printer context, from what a DEVNAMES block names: the destination `device` of
// driver "CUPS" (empty or null: the one CUPS names as the default) or the file `output` of
// driver "PDF", on the paper `mode` asks for (null: the destination's own). Null when the
// destination does not exist or takes no jobs, or the file cannot be written, with the reason
// in `error`, in the user's words.
HDC create_named_printer_context(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODE* mode,
                                 std::string& error);

// The number of copies the print dialog reports when `asked` were asked for: a test's printer
// may make them itself.
int printer_copies(int asked);

// Who tells the user that a finished job could not be delivered: the dialogs put up a message
// box. Without one the failure is only recorded in the job.
void set_print_failure_reporter(std::function<void(const std::string& job, const std::string& reason)> report);

// The reason the last printer context could not be made, or its job's PDF not delivered; set by
// CreateDC and by ENDDOC, cleared by a context made and a job delivered.
void set_last_printer_error(const std::string& reason);
const std::string& last_printer_error();

}  // namespace gdi
