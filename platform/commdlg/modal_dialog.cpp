// The file and print dialogs as dialogs of the dialog manager: their layout, the procedure that
// hands OK, Cancel and the notifications to them, and their modal run.
#include "commdlg/modal_dialog.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "user/metrics.h"

namespace commdlg {

namespace {

constexpr DWORD dialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;

// The kinds of dialog running now. Never destroyed: a process may exit while a dialog still
// runs on the program's thread, which leaves it after the exit's destructors have run.
std::vector<const char*>& running_kinds() {
    static auto* kinds = new std::vector<const char*>;
    return *kinds;
}

// Marks a kind as running for as long as it lives.
struct RunningKind {
    explicit RunningKind(const char* kind) : kind(kind) { running_kinds().push_back(kind); }
    ~RunningKind() {
        std::vector<const char*>& kinds = running_kinds();
        kinds.erase(std::find(kinds.begin(), kinds.end(), kind));
    }
    const char* kind;
};

}  // namespace

// The dialog window knows the object that runs it.
struct ModalDialog::Extension : user::DialogExtension {
    explicit Extension(ModalDialog* dialog) : dialog(dialog) {}
    ModalDialog* dialog;
};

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

ModalDialog::ModalDialog(const char* kind, std::string title, HWND owner)
    : kind_(kind), title_(std::move(title)), owner_(owner && IsWindow(owner) ? owner : HWND()) {}

bool ModalDialog::running(const char* kind) {
    for (const char* k : running_kinds())
        if (std::strcmp(k, kind) == 0) return true;
    return false;
}

ModalDialog::FontUnits ModalDialog::font_units() {
    HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    TEXTMETRIC tm{};
    GetTextMetrics(ic, &tm);
    DeleteDC(ic);
    int cx = tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 7;
    int cy = tm.tmHeight + tm.tmExternalLeading > 0 ? tm.tmHeight + tm.tmExternalLeading : 16;
    return {cx, cy, cy + cy / 2};
}

void ModalDialog::control(const char* className, const char* text, DWORD style, int id, int x,
                          int y, int width, int height) {
    user::DialogItemLayout item;
    item.class_name = className;
    item.text = text;
    item.id = id;
    item.rect = {x, y, x + width, y + height};
    item.style = style;
    layout_.items.push_back(std::move(item));
}

BOOL ModalDialog::run(int clientWidth, int clientHeight) {
    RunningKind marked(kind_);
    // The window is the client area with a dialog frame and a caption around it, placed as every
    // dialog is; its thin border leaves what the frame would take to the client area.
    int width = clientWidth + 2 * GetSystemMetrics(SM_CXDLGFRAME);
    int height = clientHeight + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYDLGFRAME);
    POINT at = user::dialog_position(owner_, width, height);
    int x = at.x, y = at.y;
    user::Decoration d = user::decoration_for(dialogStyle, 0, false, false);
    layout_.style = dialogStyle;
    layout_.caption = title_;
    layout_.client = {x + d.left, y + d.top, x + width - d.right, y + height - d.bottom};

    bool ownerWasDisabled = owner_ && !IsWindowEnabled(owner_);
    if (owner_) EnableWindow(owner_, FALSE);
    HWND dialog = user::build_dialog(layout_, owner_, HINSTANCE(), procedure, 0,
                                     std::make_unique<Extension>(this));
    if (!dialog) {
        if (owner_ && !ownerWasDisabled) EnableWindow(owner_, TRUE);
        return FALSE;
    }
    int result = user::run_modal_dialog(dialog, owner_, ownerWasDisabled);
    hwnd_ = HWND();
    return result == IDOK;
}

void ModalDialog::close(BOOL result) { EndDialog(hwnd_, result ? IDOK : IDCANCEL); }

void ModalDialog::focus(HWND control) { user::set_dialog_focus(hwnd_, control); }

void ModalDialog::warn(const std::string& text) {
    MessageBox(hwnd_, text.c_str(), title_.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

bool ModalDialog::ask(const std::string& text) {
    return MessageBox(hwnd_, text.c_str(), title_.c_str(), MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

BOOL ModalDialog::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* extension = dynamic_cast<Extension*>(user::dialog_of(hwnd));
    if (!extension) return FALSE;
    ModalDialog& d = *extension->dialog;
    switch (message) {
    case WM_INITDIALOG:
        d.hwnd_ = hwnd;
        d.initialize();
        return TRUE;  // the first tab stop takes the focus
    case WM_COMMAND:
        if (wParam == IDOK) d.accept();
        else if (wParam == IDCANCEL) d.close(FALSE);
        else d.command(wParam, HIWORD(lParam));
        return TRUE;
    default: return FALSE;
    }
}

}  // namespace commdlg
