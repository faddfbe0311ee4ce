// GetOpenFileName and GetSaveFileName: a modal dialog of the platform's own with a file name
// box, the files of the current folder that match the chosen type, the folders beside them,
// the list of types and the folder shown.
#include <commdlg.h>
#include <translate.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "commdlg/file_names.h"
#include "commdlg/modal_dialog.h"
#include "kernel/charset/charset.h"

namespace {

// Runs one modal dialog from the caller's OPENFILENAME to a chosen path. run_dialog takes the
// starting folder, types and pattern from the structure before any control exists, and initialize
// then fetches the control handles and fills the lists. From there folder_ and pattern_ are the
// shared state: commands change them and fill_lists shows the result. Both OK and a double-click
// on a file end in accept, which closes the dialog only after return_path has written the path
// into the caller's buffer.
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

// Opening and saving share this kind, so the one check in run_file_dialog covers both.
const char dialogKind[] = "file";

struct FilterType {
    std::string description;
    std::string pattern;
};

std::vector<FilterType> read_filter(LPCSTR filter) {
    std::vector<FilterType> types;
    while (filter && *filter) {
        FilterType type;
        type.description = filter;
        filter += type.description.size() + 1;
        // The caller's names of its types, in the user's language where they have a translation.
        type.description = _(type.description.c_str());
        type.pattern = filter;
        filter += type.pattern.size() + 1;
        types.push_back(type);
        if (type.pattern.empty()) break;
    }
    if (types.empty()) types.push_back({_("All Files (*.*)"), "*.*"});
    return types;
}

void add_items(HWND list, const std::vector<std::string>& items) {
    for (const std::string& item : items) SendMessage(list, LB_ADDSTRING, 0, PTR_LPARAM(item.c_str()));
}

// Gives an empty string when nothing is selected or the list reports an error, since both come
// back as negative numbers.
std::string list_text(HWND list) {
    LRESULT item = SendMessage(list, LB_GETCURSEL, 0, 0);
    if (item < 0) return {};
    LRESULT length = SendMessage(list, LB_GETTEXTLEN, WPARAM(item), 0);
    if (length < 0) return {};
    std::string text(size_t(length) + 1, '\0');
    SendMessage(list, LB_GETTEXT, WPARAM(item), PTR_LPARAM(text.data()));
    // The text ends at its terminator, which drops the extra byte and whatever else the reported
    // length had beyond it.
    text.resize(std::strlen(text.c_str()));
    return text;
}

// A folder too long for its place shows its last folders after "...", so that the folder the
// user is in stays in sight.
std::string folder_that_fits(HWND control, const std::string& folder) {
    RECT place;
    GetClientRect(control, &place);
    HDC dc = GetDC(control);
    // The width has to be measured in the font the control draws with. Without one, the font
    // already in the device context serves.
    HFONT font = HFONT(SendMessage(control, WM_GETFONT, 0, 0));
    HFONT old = font ? HFONT(SelectObject(dc, font)) : HFONT();
    auto width = [dc](const std::string& text) {
        return int(LOWORD(GetTextExtent(dc, text.c_str(), int(text.size()))));
    };
    std::string shown = folder;
    // The search starts at 1 to pass the leading slash. "/home/work/labels" becomes
    // ".../work/labels", then ".../labels"; the last folder stays even if it is still too wide.
    for (size_t cut = folder.find('/', 1); width(shown) > place.right && cut != std::string::npos;
         cut = folder.find('/', cut + 1))
        shown = "..." + folder.substr(cut);
    if (font) SelectObject(dc, old);
    ReleaseDC(control, dc);
    return shown;
}

class FileDialog : public commdlg::ModalDialog {
public:
    FileDialog(OPENFILENAME* ofn, bool save)
        : ModalDialog(dialogKind, ofn->lpstrTitle ? ofn->lpstrTitle : save ? _("Save As") : _("Open"),
                      ofn->hwndOwner),
          ofn_(ofn), save_(save) {}

    BOOL run_dialog();

private:
    void add_controls();
    void initialize() override;
    void fill_lists();
    void change_folder(const std::string& folder);
    void open_chosen_folder();
    void warn_at_name(const std::string& text);
    std::string default_extension() const;
    bool return_path(const std::string& path);
    void accept() override;
    void command(WPARAM id, UINT notification) override;

    OPENFILENAME* ofn_;
    bool save_;
    // Once the controls exist, change_folder is the way to set this, because the lists do not
    // follow by themselves.
    std::string folder_;
    std::vector<FilterType> types_;
    size_t type_ = 0;  // the type chosen when the dialog comes up
    std::string pattern_;  // the chosen type's, or one typed into the name box
    HWND name_ = HWND(), files_ = HWND(), folders_ = HWND(), folder_text_ = HWND(),
         type_list_ = HWND();
};

void FileDialog::warn_at_name(const std::string& text) {
    warn(text);
    SetFocus(name_);
}

// Rebuilds both lists from folder_ and pattern_, so these must be set before the call. The name
// box is left alone.
void FileDialog::fill_lists() {
    SetWindowText(folder_text_, folder_that_fits(folder_text_, folder_).c_str());
    SendMessage(files_, LB_RESETCONTENT, 0, 0);
    add_items(files_, commdlg::list_files(folder_, pattern_));
    SendMessage(folders_, LB_RESETCONTENT, 0, 0);
    // list_folders leaves out names that begin with a dot, so the way up is added by hand. The
    // root has no parent to offer.
    if (folder_ != "/") SendMessage(folders_, LB_ADDSTRING, 0, PTR_LPARAM(".."));
    add_items(folders_, commdlg::list_folders(folder_));
}

void FileDialog::change_folder(const std::string& folder) {
    folder_ = folder;
    fill_lists();
}

void FileDialog::open_chosen_folder() {
    std::string chosen = list_text(folders_);
    if (chosen.empty()) return;
    change_folder(commdlg::resolve_path(folder_, chosen));
}

// The extension a name typed without one takes: the chosen type's, when the caller asks for
// it and the type is one extension of plain letters; otherwise lpstrDefExt's ("" for none).
std::string FileDialog::default_extension() const {
    if (ofn_->Flags & OFN_EXTENSIONOFTYPE) {
        LRESULT type = SendMessage(type_list_, LB_GETCURSEL, 0, 0);
        if (type >= 0 && size_t(type) < types_.size()) {
            const std::string& pattern = types_[size_t(type)].pattern;
            // "*.lab" gives "lab". "*.*" and "*.lab;*.txt" hold characters that no single
            // extension has, and fall through to lpstrDefExt.
            if (pattern.size() > 2 && pattern.compare(0, 2, "*.") == 0 &&
                pattern.find_first_of("*?;. ", 2) == std::string::npos)
                return pattern.substr(2);
        }
    }
    return ofn_->lpstrDefExt ? ofn_->lpstrDefExt : "";
}

// Hands the chosen path back in the caller's buffer, whole or not at all.
bool FileDialog::return_path(const std::string& path) {
    OPENFILENAME& ofn = *ofn_;
    if (!ofn.lpstrFile || path.size() + 1 > ofn.nMaxFile) {
        char why[256];
        wsprintf(why, _("This path is too long: it has %d characters, and at most %d fit."), int(path.size()),
                 int(ofn.nMaxFile ? ofn.nMaxFile - 1 : 0));
        warn_at_name(path + "\n" + why);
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
    ofn.nFilterIndex = DWORD(SendMessage(type_list_, LB_GETCURSEL, 0, 0) + 1);
    return true;
}

// OK: a folder is entered, a pattern becomes the filter, a file name is checked against
// the flags and returned. Enter in the folder list enters the chosen folder.
void FileDialog::accept() {
    if (GetFocus() == folders_) {
        open_chosen_folder();
        return;
    }
    std::string typed = commdlg::trimmed(commdlg::window_text(name_));
    if (typed.empty()) {
        SetFocus(name_);
        return;
    }
    std::string path = commdlg::resolve_path(folder_, typed);
    if (commdlg::is_folder(path)) {
        change_folder(path);
        SetWindowText(name_, "");
        SetFocus(name_);
        return;
    }
    std::string folder = commdlg::folder_of(path);
    std::string name = commdlg::name_of(path);
    bool folderExists = commdlg::is_folder(folder);
    // A name listed with a character Windows-1252 lacks shows '?' there, and is a file, not a pattern.
    if (name.find_first_of("*?") != std::string::npos && !commdlg::is_file(path)) {
        if (!folderExists) {
            warn_at_name(folder + "\n" + _("This folder does not exist. Check the path and try again."));
            return;
        }
        pattern_ = name;
        change_folder(folder);
        SetWindowText(name_, name.c_str());
        return;
    }
    if (std::any_of(name.begin(), name.end(), [](char c) { return kernel::is_control((unsigned char)c); })) {
        warn_at_name(name + "\n" + _("This name holds a character that file names cannot have."));
        return;
    }
    DWORD flags = ofn_->Flags;
    if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !folderExists) {
        warn_at_name(folder + "\n" + _("This folder does not exist. Check the path and try again."));
        return;
    }
    // A device or a pipe is no file to open or to replace, and a name that leads to one is
    // taken as typed: "/dev/full" is never "/dev/full.csv".
    auto refuse_device = [&](const std::string& chosen) {
        if (!commdlg::is_device_or_pipe(chosen)) return false;
        warn_at_name(chosen + "\n" + _("This is a device or a pipe, not a file. Choose a file."));
        return true;
    };
    if (refuse_device(path)) return;
    // A name typed without an extension takes the default one: always when saving, and when
    // opening if no file has the name as typed.
    if (save_ || !commdlg::is_file(path)) path = commdlg::with_extension(path, default_extension());
    if (refuse_device(path)) return;
    if ((flags & OFN_FILEMUSTEXIST) && !commdlg::is_file(path)) {
        warn_at_name(path + "\n" + _("This file does not exist. Check the file name and try again."));
        return;
    }
    if (save_ && (flags & OFN_OVERWRITEPROMPT) && commdlg::is_file(path) && !ask(commdlg::replace_question(path))) {
        SetFocus(name_);
        return;
    }
    if (!return_path(path)) return;
    close(TRUE);
}

void FileDialog::command(WPARAM id, UINT notification) {
    switch (id) {
    case ID_FILES:
        if (notification == LBN_SELCHANGE || notification == LBN_DBLCLK) {
            std::string chosen = list_text(files_);
            if (!chosen.empty()) SetWindowText(name_, chosen.c_str());
            // accept reads the name box and not the list, so the box has to be filled first.
            if (notification == LBN_DBLCLK && !chosen.empty()) accept();
        }
        return;
    case ID_FOLDERS:
        if (notification == LBN_DBLCLK) open_chosen_folder();
        return;
    case ID_TYPES:
        if (notification == LBN_SELCHANGE) {
            LRESULT type = SendMessage(type_list_, LB_GETCURSEL, 0, 0);
            if (type >= 0 && size_t(type) < types_.size()) {
                // Replaces a pattern typed into the name box as well; the folder stays the same.
                pattern_ = types_[size_t(type)].pattern;
                fill_lists();
            }
        }
        return;
    }
}

// Lays the dialog out in units of the system font, as a dialog template would be.
void FileDialog::add_controls() {
    auto [cx, cy, line] = font_units();
    const DWORD list = WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY;

    control("static", _("File Name:"), SS_LEFT, ID_NAME_LABEL, cx, cy / 2, 28 * cx, cy);
    control("edit", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, ID_NAME, cx, cy / 2 + cy, 28 * cx,
            line);
    control("listbox", "", list, ID_FILES, cx, 4 * cy, 28 * cx, 9 * cy);
    control("static", _("Folders:"), SS_LEFT, ID_FOLDERS_LABEL, 31 * cx, cy / 2, 20 * cx, cy);
    control("static", "", SS_LEFT | SS_NOPREFIX, ID_FOLDER, 31 * cx, cy / 2 + cy, 32 * cx, cy);
    control("listbox", "", list, ID_FOLDERS, 31 * cx, 4 * cy, 20 * cx, 9 * cy);
    control("static", _("List Files of Type:"), SS_LEFT, ID_TYPES_LABEL, cx, 13 * cy + cy / 2,
            28 * cx, cy);
    // Four whole types show, and the scroll bar reaches the others.
    control("listbox", "", list, ID_TYPES, cx, 14 * cy + cy / 2, 28 * cx, 4 * cy + 2);
    control("button", _("OK"), BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, 53 * cx, 4 * cy, 10 * cx, line);
    control("button", _("Cancel"), BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 53 * cx, 4 * cy + 2 * line,
            10 * cx, line);
}

void FileDialog::initialize() {
    name_ = GetDlgItem(window(), ID_NAME);
    files_ = GetDlgItem(window(), ID_FILES);
    folder_text_ = GetDlgItem(window(), ID_FOLDER);
    folders_ = GetDlgItem(window(), ID_FOLDERS);
    type_list_ = GetDlgItem(window(), ID_TYPES);
    for (const FilterType& type : types_)
        SendMessage(type_list_, LB_ADDSTRING, 0, PTR_LPARAM(type.description.c_str()));
    SendMessage(type_list_, LB_SETCURSEL, WPARAM(type_), 0);
    fill_lists();
    // The buffer is input as well as output: the caller must put a string in it before the call,
    // if only an empty one.
    SetWindowText(name_, ofn_->lpstrFile ? ofn_->lpstrFile : "");
}

BOOL FileDialog::run_dialog() {
    const OPENFILENAME& ofn = *ofn_;
    // A starting folder that is missing or is no folder gives way to the current one. A relative
    // one is resolved, so that folder_ is a full path.
    folder_ = ofn.lpstrInitialDir && commdlg::is_folder(ofn.lpstrInitialDir)
                  ? commdlg::resolve_path(commdlg::current_folder(), ofn.lpstrInitialDir)
                  : commdlg::current_folder();
    types_ = read_filter(ofn.lpstrFilter);
    // The caller's index counts from 1: 2 selects types_[1], while 0 or a number past the last
    // type selects the first.
    type_ = ofn.nFilterIndex > 0 && ofn.nFilterIndex <= types_.size() ? size_t(ofn.nFilterIndex - 1) : 0;
    pattern_ = types_[type_].pattern;
    add_controls();
    FontUnits units = font_units();
    // The controls reach 63 * cx to the right and at most 18 * cy down, which leaves one unit as a
    // margin. A control moved or added beyond that needs a larger size here.
    return run(64 * units.cx, 19 * units.cy);
}

BOOL run_file_dialog(OPENFILENAME* ofn, bool save) {
    if (!ofn || commdlg::ModalDialog::running(dialogKind)) return FALSE;
    FileDialog d(ofn, save);
    return d.run_dialog();
}

}  // namespace

BOOL GetOpenFileName(OPENFILENAME* ofn) { return run_file_dialog(ofn, false); }

// Besides the title, saving differs in two steps of accept: the default extension is added even if
// a file has the name as typed, and the replace question can come up.
BOOL GetSaveFileName(OPENFILENAME* ofn) { return run_file_dialog(ofn, true); }
