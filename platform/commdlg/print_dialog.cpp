// PrintDlg: a modal dialog of the platform's own listing every CUPS destination and
// "PDF file" with the paper each prints on, the path of the file, and the number of copies.
#include <commdlg.h>
#include <translate.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "commdlg/file_names.h"
#include "commdlg/modal_dialog.h"
#include "commdlg/print_dialog.h"
#include "gdi/printer/printing.h"

namespace {

// Runs the print dialog and turns the user's choice into the caller's PRINTDLG record. PrintDlg
// checks the record, builds a PrintDialog and calls run_dialog, which either shows the window or
// takes the default printer unseen. While the window is up, list positions index `printers`, and
// accept() checks every field before it stores the printer, copies and file and closes. Only after
// that does PrintDlg create the device context and replace the caller's blocks, so a cancelled
// dialog leaves the record as it was.
enum {
    ID_PRINTER_LABEL = 1093,
    ID_PRINTERS = 1139,
    ID_PATH_LABEL = 1094,
    ID_PATH = 1152,
    ID_COPIES_LABEL = 1095,
    ID_COPIES = 1154,
    ID_PAPER = 1096,
};

const char dialogKind[] = "print";
const char dialogTitle[] = N_("Print");

// The file "PDF file" suggests: labels.pdf in the current folder.
std::string suggested_file() {
    std::string folder = commdlg::current_folder();
    // At the root the folder is dropped, since "/" + "/labels.pdf" would begin with two slashes.
    return (folder == "/" ? "" : folder) + "/labels.pdf";
}

// The copy count as typed: digits only, 1 to 9999.
bool read_copies(const std::string& typed, int& copies) {
    std::string text = commdlg::trimmed(typed);
    // Four characters at most keep atoi far from overflow; the price is that "00012" is refused
    // although its value is in range.
    if (text.empty() || text.size() > 4) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    copies = std::atoi(text.c_str());
    // Digits alone can still spell zero: "0" and "0000" fail here, while "007" passes as 7.
    return copies >= 1 && copies <= 9999;
}

class PrintDialog : public commdlg::ModalDialog {
public:
    explicit PrintDialog(PRINTDLG* pd)
        : ModalDialog(dialogKind, _(dialogTitle), pd->hwndOwner), printers(commdlg::list_printers()) {
        // The caller's record may ask for a paper size: the stock it prints on.
        if (auto* mode = static_cast<const DEVMODE*>(pd->hDevMode ? GlobalLock(pd->hDevMode) : nullptr)) {
            wanted = *mode;
            has_wanted = true;
            GlobalUnlock(pd->hDevMode);
        }
    }

    const DEVMODE* paper_wanted() const { return has_wanted ? &wanted : nullptr; }

    // Runs the dialog until OK or Cancel; with `show` false the default printer is taken as it is.
    BOOL run_dialog(bool show);

    // In the order of the list box, so a list position is also an index here.
    std::vector<commdlg::PrinterChoice> printers;
    // Index into `printers`, or -1 until a choice is made; PrintDlg uses it only after run_dialog
    // has returned TRUE.
    int chosen = -1;
    int copy_count = 1;
    std::string file;

private:
    void add_controls();
    void initialize() override;
    void show_paper();
    void warn_at(const char* text, HWND field);
    void accept() override;
    void command(WPARAM id, UINT notification) override;

    HWND list_ = HWND(), path_ = HWND(), copies_ = HWND();
    DEVMODE wanted{};
    bool has_wanted = false;
};

// The chosen printer's sheet, as that printer will take the job.
void PrintDialog::show_paper() {
    LRESULT item = SendMessage(list_, LB_GETCURSEL, 0, 0);
    std::string text = _("Paper:");
    if (item >= 0 && size_t(item) < printers.size()) {
        commdlg::PrinterChoice& printer = printers[size_t(item)];
        commdlg::choose_page_size(printer, paper_wanted());
        text += " " + gdi::describe_media(printer.paper.media);
    }
    SetDlgItemText(window(), ID_PAPER, text.c_str());
}

void PrintDialog::warn_at(const char* text, HWND field) {
    warn(text);
    focus(field);
}

void PrintDialog::accept() {
    LRESULT item = SendMessage(list_, LB_GETCURSEL, 0, 0);
    if (item < 0 || size_t(item) >= printers.size()) {
        warn_at(_("Choose a printer."), list_);
        return;
    }
    int copies = 0;
    if (!read_copies(commdlg::window_text(copies_), copies)) {
        warn_at(_("The number of copies must be a whole number from 1 to 9999."), copies_);
        return;
    }
    const commdlg::PrinterChoice& printer = printers[size_t(item)];
    std::string chosenFile;
    if (!printer.destination.cups) {
        std::string typed = commdlg::trimmed(commdlg::window_text(path_));
        if (typed.empty()) {
            warn_at(_("Type the name of the PDF file to print to."), path_);
            return;
        }
        chosenFile = commdlg::with_extension(commdlg::resolve_path(commdlg::current_folder(), typed), "pdf");
        if (commdlg::is_folder(chosenFile)) {
            warn_at(_("This is a folder. Type the name of a file in it."), path_);
            return;
        }
        if (!commdlg::is_folder(commdlg::folder_of(chosenFile))) {
            warn_at(_("This folder does not exist. Check the path and try again."), path_);
            return;
        }
        if (commdlg::is_file(chosenFile) && !ask(commdlg::replace_question(chosenFile))) {
            focus(path_);
            return;
        }
    }
    chosen = int(item);
    copy_count = copies;
    file = chosenFile;
    close(TRUE);
}

void PrintDialog::command(WPARAM id, UINT notification) {
    // A double click goes through the same checks as OK.
    if (id == ID_PRINTERS && notification == LBN_DBLCLK) accept();
    if (id == ID_PRINTERS && notification == LBN_SELCHANGE) show_paper();
}

// Laid out in units of the system font, as a dialog template would be.
void PrintDialog::add_controls() {
    auto [cx, cy, line] = font_units();

    control("static", _("Printer:"), SS_LEFT, ID_PRINTER_LABEL, cx, cy / 2, 30 * cx, cy);
    control("listbox", "", WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY, ID_PRINTERS, cx,
            cy / 2 + cy, 36 * cx, 6 * cy);
    control("static", _("Paper:"), SS_LEFT, ID_PAPER, cx, 8 * cy, 36 * cx, cy);
    control("static", _("PDF file name:"), SS_LEFT, ID_PATH_LABEL, cx, 9 * cy + cy / 2, 36 * cx, cy);
    control("edit", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, ID_PATH, cx, 10 * cy + cy / 2, 36 * cx, line);
    control("static", _("Copies:"), SS_LEFT, ID_COPIES_LABEL, cx, 12 * cy + cy / 2, 8 * cx, cy);
    control("edit", "1", WS_BORDER | WS_TABSTOP, ID_COPIES, 10 * cx, 12 * cy + cy / 4, 7 * cx, line);
    control("button", _("OK"), BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, 39 * cx, cy / 2 + cy, 10 * cx, line);
    control("button", _("Cancel"), BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 39 * cx, cy / 2 + cy + 2 * line,
            10 * cx, line);
}

void PrintDialog::initialize() {
    list_ = GetDlgItem(window(), ID_PRINTERS);
    path_ = GetDlgItem(window(), ID_PATH);
    copies_ = GetDlgItem(window(), ID_COPIES);
    int selected = 0;
    for (size_t i = 0; i < printers.size(); ++i) {
        // A queue is listed by its name; the PDF file in the user's language.
        const gdi::PrinterDestination& destination = printers[i].destination;
        const char* shown = destination.cups ? destination.name.c_str() : _(destination.name.c_str());
        SendMessage(list_, LB_ADDSTRING, 0, PTR_LPARAM(shown));
        if (destination.is_default) selected = int(i);
    }
    SendMessage(list_, LB_SETCURSEL, WPARAM(selected), 0);
    SetWindowText(path_, suggested_file().c_str());
    show_paper();
}

BOOL PrintDialog::run_dialog(bool show) {
    if (!show) {
        for (size_t i = 0; i < printers.size(); ++i)
            if (printers[i].destination.is_default) chosen = int(i);
        file = suggested_file();
        return chosen >= 0;
    }
    add_controls();
    FontUnits units = font_units();
    return run(50 * units.cx, 14 * units.cy + units.cy / 2);
}

// A job that cannot be delivered is told to the user at once, over whatever window is active.
void report_print_failure(const std::string& job, const std::string& reason) {
    std::string text = std::string(_("Unable to print")) + "\n" + reason;
    MessageBox(GetActiveWindow(), text.c_str(), job.empty() ? _(dialogTitle) : job.c_str(), MB_OK | MB_ICONSTOP);
}

}  // namespace

// The record is 52 bytes on the API's own platform; the size of ours is taken as well.
BOOL PrintDlg(PRINTDLG* pd) {
    if (!pd || (pd->lStructSize != 52 && pd->lStructSize != sizeof(PRINTDLG)) ||
        commdlg::ModalDialog::running(dialogKind))
        return FALSE;
    gdi::set_print_failure_reporter(report_print_failure);

    PrintDialog d(pd);
    if (!d.run_dialog(!(pd->Flags & PD_RETURNDEFAULT))) return FALSE;

    commdlg::PrinterChoice printer = d.printers[size_t(d.chosen)];
    commdlg::choose_page_size(printer, d.paper_wanted());
    d.copy_count = gdi::printer_copies(d.copy_count);
    HDC hdc;
    if (pd->Flags & (PD_RETURNDC | PD_RETURNIC)) {
        hdc = gdi::create_printer_context(printer.destination, printer.paper, d.file);
        if (!hdc) return FALSE;
    }
    if (pd->hDevMode) GlobalFree(pd->hDevMode);
    if (pd->hDevNames) GlobalFree(pd->hDevNames);
    pd->hDevMode = commdlg::make_dev_mode(printer, d.copy_count);
    pd->hDevNames = commdlg::make_dev_names(printer, printer.destination.cups ? printer.destination.name : d.file);
    pd->hDC = hdc;
    pd->nCopies = UINT(d.copy_count);
    return TRUE;
}
