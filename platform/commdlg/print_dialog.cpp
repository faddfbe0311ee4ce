// PrintDlg: a modal dialog of the platform's own listing every CUPS destination and
// "PDF file" with the path of the file, and the number of copies.
#include <commdlg.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "commdlg/file_names.h"
#include "commdlg/print_dialog.h"
#include "gdi/printer_device.h"
#include "user/window_class.h"

namespace {

enum {
    ID_PRINTER_LABEL = 1093,
    ID_PRINTERS = 1139,
    ID_PATH_LABEL = 1094,
    ID_PATH = 1152,
    ID_COPIES_LABEL = 1095,
    ID_COPIES = 1154,
};

const char dialogClass[] = "CommonPrintDialog";
const char dialogTitle[] = "Print";

struct PrintDialog {
    PRINTDLG* pd = nullptr;
    std::vector<commdlg::PrinterChoice> printers;
    HWND hwnd, list, path, copies, ok, cancel;
    bool done = false;
    BOOL result = FALSE;
    int chosen = -1;
    int copy_count = 1;
    std::string file;
};

// One print dialog at a time: it is modal.
PrintDialog* active;

std::string window_text(HWND hwnd) {
    char buffer[1024];
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
}

std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    while (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

void warn(PrintDialog& d, const char* text, HWND field) {
    MessageBox(d.hwnd, text, dialogTitle, MB_OK | MB_ICONEXCLAMATION);
    SetFocus(field);
    SendMessage(field, EM_SETSEL, 0, MAKELONG(0, 0x7FFF));
}

// The copy count as typed: digits only, 1 to 9999.
bool read_copies(const std::string& typed, int& copies) {
    std::string text = trimmed(typed);
    if (text.empty() || text.size() > 4) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    copies = std::atoi(text.c_str());
    return copies >= 1 && copies <= 9999;
}

void accept(PrintDialog& d) {
    LRESULT item = SendMessage(d.list, LB_GETCURSEL, 0, 0);
    if (item < 0 || size_t(item) >= d.printers.size()) {
        MessageBox(d.hwnd, "Choose a printer.", dialogTitle, MB_OK | MB_ICONEXCLAMATION);
        SetFocus(d.list);
        return;
    }
    int copies = 0;
    if (!read_copies(window_text(d.copies), copies)) {
        warn(d, "The number of copies must be a whole number from 1 to 9999.", d.copies);
        return;
    }
    const commdlg::PrinterChoice& printer = d.printers[size_t(item)];
    std::string file;
    if (!printer.cups) {
        std::string typed = trimmed(window_text(d.path));
        if (typed.empty()) {
            warn(d, "Type the name of the PDF file to print to.", d.path);
            return;
        }
        file = commdlg::resolve_path(commdlg::current_folder(), typed);
        if (commdlg::is_folder(file)) {
            warn(d, "This is a folder. Type the name of a file in it.", d.path);
            return;
        }
        if (!commdlg::is_folder(commdlg::folder_of(file))) {
            warn(d, "This folder does not exist. Check the path and try again.", d.path);
            return;
        }
    }
    d.chosen = int(item);
    d.copy_count = copies;
    d.file = file;
    d.result = TRUE;
    d.done = true;
}

void cancel(PrintDialog& d) {
    d.result = FALSE;
    d.done = true;
}

LRESULT dialog_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    PrintDialog* d = active && active->hwnd == hwnd ? active : nullptr;
    if (!d) return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_COMMAND:
        switch (wParam) {
        case IDOK: accept(*d); return 0;
        case IDCANCEL: cancel(*d); return 0;
        case ID_PRINTERS:
            if (HIWORD(lParam) == LBN_DBLCLK) accept(*d);
            return 0;
        }
        return 0;
    case WM_CLOSE:
        cancel(*d);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

HWND control(PrintDialog& d, const char* className, const char* text, DWORD style, int id, int x, int y,
             int width, int height) {
    return CreateWindow(className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, d.hwnd,
                        HMENU(WORD(id)), HINSTANCE(), nullptr);
}

// Laid out in units of the system font, as a dialog template would be.
void create_controls(PrintDialog& d) {
    HDC hdc = GetDC(d.hwnd);
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    ReleaseDC(d.hwnd, hdc);
    int cx = tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 7;
    int cy = tm.tmHeight + tm.tmExternalLeading > 0 ? tm.tmHeight + tm.tmExternalLeading : 16;
    int line = cy + cy / 2;

    control(d, "static", "Printer:", SS_LEFT, ID_PRINTER_LABEL, cx, cy / 2, 30 * cx, cy);
    d.list = control(d, "listbox", "", WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY, ID_PRINTERS, cx,
                     cy / 2 + cy, 36 * cx, 6 * cy);
    control(d, "static", "PDF file name:", SS_LEFT, ID_PATH_LABEL, cx, 8 * cy, 36 * cx, cy);
    d.path = control(d, "edit", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, ID_PATH, cx, 9 * cy, 36 * cx, line);
    control(d, "static", "Copies:", SS_LEFT, ID_COPIES_LABEL, cx, 11 * cy, 8 * cx, cy);
    d.copies = control(d, "edit", "1", WS_BORDER | WS_TABSTOP, ID_COPIES, 10 * cx, 11 * cy - cy / 4, 7 * cx, line);
    d.ok = control(d, "button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, 39 * cx, cy / 2 + cy, 10 * cx, line);
    d.cancel = control(d, "button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 39 * cx,
                       cy / 2 + cy + 2 * line, 10 * cx, line);

    int selected = 0;
    for (size_t i = 0; i < d.printers.size(); ++i) {
        SendMessage(d.list, LB_ADDSTRING, 0, PTR_LPARAM(d.printers[i].name.c_str()));
        if (d.printers[i].is_default) selected = int(i);
    }
    SendMessage(d.list, LB_SETCURSEL, WPARAM(selected), 0);
    std::string folder = commdlg::current_folder();
    std::string suggested = (folder == "/" ? "" : folder) + "/labels.pdf";
    SetWindowText(d.path, suggested.c_str());

    int width = 50 * cx + 2 * GetSystemMetrics(SM_CXDLGFRAME);
    int height = 13 * cy + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYDLGFRAME);
    RECT over;
    HWND owner = d.pd->hwndOwner;
    if (owner && IsWindow(owner)) GetWindowRect(owner, &over);
    else SetRect(&over, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    int x = std::max(0, (over.left + over.right - width) / 2);
    int y = std::max(0, (over.top + over.bottom - height) / 2);
    MoveWindow(d.hwnd, x, y, width, height, FALSE);
}

// Tab and Shift+Tab move among the controls, Enter is OK (Cancel when it has the focus), Esc
// is Cancel.
bool dialog_key(PrintDialog& d, const MSG& msg) {
    if (msg.message != WM_KEYDOWN || (msg.hwnd != d.hwnd && !IsChild(d.hwnd, msg.hwnd))) return false;
    switch (msg.wParam) {
    case VK_TAB: {
        const HWND order[] = {d.list, d.path, d.copies, d.ok, d.cancel};
        const int count = int(sizeof order / sizeof order[0]);
        int at = 0;
        for (int i = 0; i < count; ++i)
            if (order[i] == GetFocus()) at = i;
        at = (at + (GetKeyState(VK_SHIFT) < 0 ? count - 1 : 1)) % count;
        SetFocus(order[at]);
        if (order[at] == d.path || order[at] == d.copies) SendMessage(order[at], EM_SETSEL, 0, MAKELONG(0, 0x7FFF));
        return true;
    }
    case VK_RETURN:
        if (GetFocus() == d.cancel) cancel(d);
        else accept(d);
        return true;
    case VK_ESCAPE:
        cancel(d);
        return true;
    }
    return false;
}

// Runs the dialog until OK or Cancel; with `show` false the default printer is taken as it is.
BOOL run_print_dialog(PrintDialog& d, bool show) {
    if (!show) {
        for (size_t i = 0; i < d.printers.size(); ++i)
            if (d.printers[i].is_default) d.chosen = int(i);
        std::string folder = commdlg::current_folder();
        d.file = (folder == "/" ? "" : folder) + "/labels.pdf";
        return d.chosen >= 0;
    }
    static bool registered = false;
    if (!registered) {
        user::register_system_class(dialogClass, 0, dialog_procedure, 0, HBRUSH(WORD(COLOR_WINDOW + 1)));
        registered = true;
    }
    HWND owner = d.pd->hwndOwner && IsWindow(d.pd->hwndOwner) ? d.pd->hwndOwner : HWND();
    active = &d;
    d.hwnd = CreateWindow(dialogClass, dialogTitle, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 0, owner,
                          HMENU(), HINSTANCE(), nullptr);
    if (!d.hwnd) {
        active = nullptr;
        return FALSE;
    }
    create_controls(d);
    if (owner) EnableWindow(owner, FALSE);
    ShowWindow(d.hwnd, SW_SHOWNORMAL);
    SetFocus(d.list);
    MSG msg;
    while (!d.done) {
        if (!GetMessage(&msg, HWND(), 0, 0)) {
            // The program is ending: the quit goes on to its own loop.
            PostQuitMessage(int(msg.wParam));
            d.result = FALSE;
            break;
        }
        if (dialog_key(d, msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    if (owner) EnableWindow(owner, TRUE);
    DestroyWindow(d.hwnd);
    if (owner) SetActiveWindow(owner);
    active = nullptr;
    return d.result;
}

// A job that cannot be delivered is told to the user at once, over whatever window is active.
void report_print_failure(const std::string& job, const std::string& reason) {
    std::string text = "Unable to print\n" + reason;
    MessageBox(GetActiveWindow(), text.c_str(), job.empty() ? dialogTitle : job.c_str(), MB_OK | MB_ICONSTOP);
}

}  // namespace

// The record is 52 bytes on the API's own platform; the size of ours is taken as well.
BOOL PrintDlg(PRINTDLG* pd) {
    if (!pd || (pd->lStructSize != 52 && pd->lStructSize != sizeof(PRINTDLG)) || active) return FALSE;
    gdi::set_print_failure_reporter(report_print_failure);

    PrintDialog d;
    d.pd = pd;
    d.printers = commdlg::list_printers();
    if (!run_print_dialog(d, !(pd->Flags & PD_RETURNDEFAULT))) return FALSE;

    commdlg::PrinterChoice printer = d.printers[size_t(d.chosen)];
    commdlg::choose_page_size(printer);
    gdi::PrinterTarget target;
    int testCopies = -1;
    if (gdi::take_test_printer(target, testCopies)) {
        if (testCopies >= 0) d.copy_count = testCopies;
    } else {
        target.kind = printer.cups ? gdi::PrinterTarget::Kind::Cups : gdi::PrinterTarget::Kind::File;
        target.name = printer.cups ? printer.name.substr(0, printer.name.find('/')) : d.file;
        target.page_width = printer.page_width;
        target.page_height = printer.page_height;
    }
    HDC hdc;
    if (pd->Flags & (PD_RETURNDC | PD_RETURNIC)) {
        hdc = gdi::create_printer_dc(target);
        if (!hdc) return FALSE;
    }
    if (pd->hDevMode) GlobalFree(pd->hDevMode);
    if (pd->hDevNames) GlobalFree(pd->hDevNames);
    pd->hDevMode = commdlg::make_dev_mode(printer, d.copy_count);
    pd->hDevNames = commdlg::make_dev_names(printer, printer.cups ? printer.name : d.file);
    pd->hDC = hdc;
    pd->nCopies = UINT(d.copy_count);
    return TRUE;
}
