// GetOpenFileName and GetSaveFileName: a modal dialog of the platform's own with a file name
// box, the files of the current folder that match the chosen type, the folders beside them,
// the list of types and the folder shown.
#include <commdlg.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "commdlg/file_names.h"
#include "user/window_class.h"

namespace {

enum {
    ID_NAME_LABEL = 1090,
    ID_NAME = 1152,
    ID_FILES = 1120,
    ID_FOLDERS_LABEL = 1091,
    ID_FOLDER = 1088,
    ID_FOLDERS = 1121,
    ID_TYPES_LABEL = 1089,
    ID_TYPES = 1136,
};

const char dialogClass[] = "CommonFileDialog";

struct FilterType {
    std::string description;
    std::string pattern;
};

struct FileDialog {
    OPENFILENAME* ofn = nullptr;
    std::string title;
    std::string folder;
    std::vector<FilterType> types;
    std::string pattern;  // the chosen type's, or one typed into the name box
    HWND hwnd, name, files, folders, folder_text, type_list, ok, cancel;
    bool done = false;
    BOOL result = FALSE;
};

// One file dialog at a time: it is modal.
FileDialog* active;

std::vector<FilterType> read_filter(LPCSTR filter) {
    std::vector<FilterType> types;
    while (filter && *filter) {
        FilterType type;
        type.description = filter;
        filter += type.description.size() + 1;
        type.pattern = filter;
        filter += type.pattern.size() + 1;
        types.push_back(type);
        if (type.pattern.empty()) break;
    }
    if (types.empty()) types.push_back({"All Files (*.*)", "*.*"});
    return types;
}

std::string window_text(HWND hwnd) {
    char buffer[1024];
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
}

void warn(FileDialog& d, const std::string& text) {
    MessageBox(d.hwnd, text.c_str(), d.title.c_str(), MB_OK | MB_ICONEXCLAMATION);
    SetFocus(d.name);
}

void add_items(HWND list, const std::vector<std::string>& items) {
    for (const std::string& item : items) SendMessage(list, LB_ADDSTRING, 0, PTR_LPARAM(item.c_str()));
}

void fill_lists(FileDialog& d) {
    SetWindowText(d.folder_text, d.folder.c_str());
    SendMessage(d.files, LB_RESETCONTENT, 0, 0);
    add_items(d.files, commdlg::list_files(d.folder, d.pattern));
    SendMessage(d.folders, LB_RESETCONTENT, 0, 0);
    if (d.folder != "/") SendMessage(d.folders, LB_ADDSTRING, 0, PTR_LPARAM(".."));
    add_items(d.folders, commdlg::list_folders(d.folder));
}

void change_folder(FileDialog& d, const std::string& folder) {
    d.folder = folder;
    fill_lists(d);
}

std::string list_text(HWND list) {
    LRESULT item = SendMessage(list, LB_GETCURSEL, 0, 0);
    if (item < 0) return {};
    LRESULT length = SendMessage(list, LB_GETTEXTLEN, WPARAM(item), 0);
    if (length < 0) return {};
    std::string text(size_t(length) + 1, '\0');
    SendMessage(list, LB_GETTEXT, WPARAM(item), PTR_LPARAM(text.data()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

void open_chosen_folder(FileDialog& d) {
    std::string chosen = list_text(d.folders);
    if (chosen.empty()) return;
    change_folder(d, commdlg::resolve_path(d.folder, chosen));
}

// Hands the chosen path back in the caller's buffer, whole or not at all.
bool return_path(FileDialog& d, const std::string& path) {
    OPENFILENAME& ofn = *d.ofn;
    if (!ofn.lpstrFile || path.size() + 1 > ofn.nMaxFile) {
        warn(d, path + "\nThis path is too long: it has " + std::to_string(path.size()) +
                    " characters, and at most " +
                    std::to_string(ofn.nMaxFile ? ofn.nMaxFile - 1 : 0) + " fit.");
        return false;
    }
    std::memcpy(ofn.lpstrFile, path.c_str(), path.size() + 1);
    std::string name = commdlg::name_of(path);
    ofn.nFileOffset = UINT(path.size() - name.size());
    size_t dot = name.find_last_of('.');
    ofn.nFileExtension = dot == std::string::npos ? UINT(0) : UINT(ofn.nFileOffset + dot + 1);
    if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0) {
        size_t length = std::min(name.size(), size_t(ofn.nMaxFileTitle - 1));
        std::memcpy(ofn.lpstrFileTitle, name.c_str(), length);
        ofn.lpstrFileTitle[length] = 0;
    }
    ofn.nFilterIndex = DWORD(SendMessage(d.type_list, LB_GETCURSEL, 0, 0) + 1);
    return true;
}

// OK: a folder is entered, a pattern becomes the filter, a file name is checked against
// the flags and returned.
void accept(FileDialog& d) {
    std::string typed = window_text(d.name);
    while (!typed.empty() && typed.back() == ' ') typed.pop_back();
    while (!typed.empty() && typed.front() == ' ') typed.erase(0, 1);
    if (typed.empty()) {
        SetFocus(d.name);
        return;
    }
    std::string path = commdlg::resolve_path(d.folder, typed);
    if (commdlg::is_folder(path)) {
        change_folder(d, path);
        SetWindowText(d.name, "");
        SetFocus(d.name);
        return;
    }
    std::string folder = commdlg::folder_of(path);
    std::string name = commdlg::name_of(path);
    bool folderExists = commdlg::is_folder(folder);
    if (name.find_first_of("*?") != std::string::npos) {
        if (!folderExists) {
            warn(d, folder + "\nThis folder does not exist. Check the path and try again.");
            return;
        }
        d.pattern = name;
        change_folder(d, folder);
        SetWindowText(d.name, name.c_str());
        return;
    }
    DWORD flags = d.ofn->Flags;
    if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !folderExists) {
        warn(d, folder + "\nThis folder does not exist. Check the path and try again.");
        return;
    }
    if ((flags & OFN_FILEMUSTEXIST) && !commdlg::is_file(path)) {
        warn(d, path + "\nThis file does not exist. Check the file name and try again.");
        return;
    }
    if (!return_path(d, path)) return;
    d.result = TRUE;
    d.done = true;
}

void cancel(FileDialog& d) {
    d.result = FALSE;
    d.done = true;
}

LRESULT dialog_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    FileDialog* d = active && active->hwnd == hwnd ? active : nullptr;
    if (!d) return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_COMMAND:
        switch (wParam) {
        case IDOK: accept(*d); return 0;
        case IDCANCEL: cancel(*d); return 0;
        case ID_FILES:
            if (HIWORD(lParam) == LBN_SELCHANGE || HIWORD(lParam) == LBN_DBLCLK) {
                std::string chosen = list_text(d->files);
                if (!chosen.empty()) SetWindowText(d->name, chosen.c_str());
                if (HIWORD(lParam) == LBN_DBLCLK && !chosen.empty()) accept(*d);
            }
            return 0;
        case ID_FOLDERS:
            if (HIWORD(lParam) == LBN_DBLCLK) open_chosen_folder(*d);
            return 0;
        case ID_TYPES:
            if (HIWORD(lParam) == LBN_SELCHANGE) {
                LRESULT type = SendMessage(d->type_list, LB_GETCURSEL, 0, 0);
                if (type >= 0 && size_t(type) < d->types.size()) {
                    d->pattern = d->types[size_t(type)].pattern;
                    fill_lists(*d);
                }
            }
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

HWND control(FileDialog& d, const char* className, const char* text, DWORD style, int id, int x,
             int y, int width, int height) {
    return CreateWindow(className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, d.hwnd,
                        HMENU(WORD(id)), HINSTANCE(), nullptr);
}

// Lays the dialog out in units of the system font, as a dialog template would be.
void create_controls(FileDialog& d) {
    HDC hdc = GetDC(d.hwnd);
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    ReleaseDC(d.hwnd, hdc);
    int cx = tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 7;
    int cy = tm.tmHeight + tm.tmExternalLeading > 0 ? tm.tmHeight + tm.tmExternalLeading : 16;
    int line = cy + cy / 2;
    const DWORD list = WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY;

    control(d, "static", "File Name:", SS_LEFT, ID_NAME_LABEL, cx, cy / 2, 28 * cx, cy);
    d.name = control(d, "edit", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, ID_NAME, cx,
                     cy / 2 + cy, 28 * cx, line);
    d.files = control(d, "listbox", "", list, ID_FILES, cx, 4 * cy, 28 * cx, 9 * cy);
    control(d, "static", "Folders:", SS_LEFT, ID_FOLDERS_LABEL, 31 * cx, cy / 2, 20 * cx, cy);
    d.folder_text = control(d, "static", "", SS_LEFT | SS_NOPREFIX, ID_FOLDER, 31 * cx,
                            cy / 2 + cy, 32 * cx, cy);
    d.folders = control(d, "listbox", "", list, ID_FOLDERS, 31 * cx, 4 * cy, 20 * cx, 9 * cy);
    control(d, "static", "List Files of Type:", SS_LEFT, ID_TYPES_LABEL, cx, 13 * cy + cy / 2,
            28 * cx, cy);
    d.type_list = control(d, "listbox", "", WS_BORDER | WS_TABSTOP | LBS_NOTIFY, ID_TYPES, cx,
                          14 * cy + cy / 2, 28 * cx, 3 * cy + cy / 2);
    d.ok = control(d, "button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, 53 * cx, 4 * cy,
                   10 * cx, line);
    d.cancel = control(d, "button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 53 * cx,
                       4 * cy + 2 * line, 10 * cx, line);

    for (const FilterType& type : d.types)
        SendMessage(d.type_list, LB_ADDSTRING, 0, PTR_LPARAM(type.description.c_str()));

    int width = 64 * cx + 2 * GetSystemMetrics(SM_CXDLGFRAME);
    int height = 19 * cy + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYDLGFRAME);
    RECT over;
    HWND owner = d.ofn->hwndOwner;
    if (owner && IsWindow(owner)) GetWindowRect(owner, &over);
    else SetRect(&over, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    int x = std::max(0, (over.left + over.right - width) / 2);
    int y = std::max(0, (over.top + over.bottom - height) / 2);
    MoveWindow(d.hwnd, x, y, width, height, FALSE);
}

// The keys a dialog gives meaning to: Tab and Shift+Tab move among the controls, Enter is OK
// (or enters the chosen folder), Esc is Cancel.
bool dialog_key(FileDialog& d, const MSG& msg) {
    if (msg.message != WM_KEYDOWN || (msg.hwnd != d.hwnd && !IsChild(d.hwnd, msg.hwnd)))
        return false;
    switch (msg.wParam) {
    case VK_TAB: {
        const HWND order[] = {d.name, d.files, d.folders, d.type_list, d.ok, d.cancel};
        const int count = int(sizeof order / sizeof order[0]);
        int at = 0;
        for (int i = 0; i < count; ++i)
            if (order[i] == GetFocus()) at = i;
        int step = GetKeyState(VK_SHIFT) < 0 ? count - 1 : 1;
        for (int tries = 0; tries < count; ++tries) {
            at = (at + step) % count;
            if (order[at]) break;
        }
        SetFocus(order[at]);
        if (order[at] == d.name) SendMessage(d.name, EM_SETSEL, 0, MAKELONG(0, 0x7FFF));
        return true;
    }
    case VK_RETURN:
        if (GetFocus() == d.folders) open_chosen_folder(d);
        else if (GetFocus() == d.cancel) cancel(d);
        else accept(d);
        return true;
    case VK_ESCAPE:
        cancel(d);
        return true;
    }
    return false;
}

BOOL run_file_dialog(OPENFILENAME* ofn, bool save) {
    if (!ofn || active) return FALSE;
    static bool registered = false;
    if (!registered) {
        user::register_system_class(dialogClass, 0, dialog_procedure, 0,
                                    HBRUSH(WORD(COLOR_WINDOW + 1)));
        registered = true;
    }
    FileDialog d;
    d.ofn = ofn;
    d.title = ofn->lpstrTitle ? ofn->lpstrTitle : save ? "Save As" : "Open";
    d.folder = ofn->lpstrInitialDir && commdlg::is_folder(ofn->lpstrInitialDir)
                   ? commdlg::resolve_path(commdlg::current_folder(), ofn->lpstrInitialDir)
                   : commdlg::current_folder();
    d.types = read_filter(ofn->lpstrFilter);
    size_t type = ofn->nFilterIndex > 0 && ofn->nFilterIndex <= d.types.size()
                      ? size_t(ofn->nFilterIndex - 1)
                      : 0;
    d.pattern = d.types[type].pattern;

    HWND owner = ofn->hwndOwner && IsWindow(ofn->hwndOwner) ? ofn->hwndOwner : HWND();
    active = &d;
    d.hwnd = CreateWindow(dialogClass, d.title.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0,
                          0, 0, owner, HMENU(), HINSTANCE(), nullptr);
    if (!d.hwnd) {
        active = nullptr;
        return FALSE;
    }
    create_controls(d);
    SendMessage(d.type_list, LB_SETCURSEL, WPARAM(type), 0);
    fill_lists(d);
    SetWindowText(d.name, ofn->lpstrFile ? ofn->lpstrFile : "");

    if (owner) EnableWindow(owner, FALSE);
    ShowWindow(d.hwnd, SW_SHOWNORMAL);
    SetFocus(d.name);
    SendMessage(d.name, EM_SETSEL, 0, MAKELONG(0, 0x7FFF));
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
    // The owner takes the activation back before the dialog goes.
    if (owner) EnableWindow(owner, TRUE);
    DestroyWindow(d.hwnd);
    if (owner) SetActiveWindow(owner);
    active = nullptr;
    return d.result;
}

}  // namespace

BOOL GetOpenFileName(OPENFILENAME* ofn) { return run_file_dialog(ofn, false); }

BOOL GetSaveFileName(OPENFILENAME* ofn) { return run_file_dialog(ofn, true); }
