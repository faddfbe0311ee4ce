// The window, keys and modal run the file and print dialogs share.
#include "commdlg/modal_dialog.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "user/window_class.h"

namespace commdlg {

namespace {

// The dialogs running now, innermost last; their window procedure finds each by its window.
std::vector<ModalDialog*>& running_dialogs() {
    static std::vector<ModalDialog*> dialogs;
    return dialogs;
}

void forget(ModalDialog* dialog) {
    std::vector<ModalDialog*>& dialogs = running_dialogs();
    dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), dialog), dialogs.end());
}

}  // namespace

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

ModalDialog::ModalDialog(const char* className, std::string title, HWND owner)
    : class_name_(className), title_(std::move(title)),
      owner_(owner && IsWindow(owner) ? owner : HWND()) {}

bool ModalDialog::running(const char* className) {
    for (const ModalDialog* dialog : running_dialogs())
        if (std::strcmp(dialog->class_name_, className) == 0) return true;
    return false;
}

bool ModalDialog::create() {
    user::register_system_class(class_name_, 0, procedure, 0, HBRUSH(WORD(COLOR_WINDOW + 1)));
    running_dialogs().push_back(this);
    hwnd_ = CreateWindow(class_name_, title_.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0,
                         0, owner_, HMENU(), HINSTANCE(), nullptr);
    if (!hwnd_) forget(this);
    return hwnd_ != HWND();
}

HWND ModalDialog::control(const char* className, const char* text, DWORD style, int id, int x,
                          int y, int width, int height) {
    HWND hwnd = CreateWindow(className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height,
                             hwnd_, HMENU(WORD(id)), HINSTANCE(), nullptr);
    if (hwnd && (style & WS_TABSTOP)) tab_order_.push_back(hwnd);
    if (hwnd && std::strcmp(className, "edit") == 0) edits_.push_back(hwnd);
    if (hwnd && id == IDCANCEL) cancel_ = hwnd;
    return hwnd;
}

ModalDialog::FontUnits ModalDialog::font_units() const {
    HDC hdc = GetDC(hwnd_);
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    ReleaseDC(hwnd_, hdc);
    int cx = tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 7;
    int cy = tm.tmHeight + tm.tmExternalLeading > 0 ? tm.tmHeight + tm.tmExternalLeading : 16;
    return {cx, cy, cy + cy / 2};
}

void ModalDialog::centre(int clientWidth, int clientHeight) {
    int width = clientWidth + 2 * GetSystemMetrics(SM_CXDLGFRAME);
    int height =
        clientHeight + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYDLGFRAME);
    RECT over;
    if (owner_) GetWindowRect(owner_, &over);
    else SetRect(&over, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    int x = std::max(0, (over.left + over.right - width) / 2);
    int y = std::max(0, (over.top + over.bottom - height) / 2);
    MoveWindow(hwnd_, x, y, width, height, FALSE);
}

BOOL ModalDialog::run(HWND first) {
    if (owner_) EnableWindow(owner_, FALSE);
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    focus(first);
    MSG msg;
    while (!done_) {
        if (!GetMessage(&msg, HWND(), 0, 0)) {
            // The program is ending: the quit goes on to its own loop.
            PostQuitMessage(int(msg.wParam));
            result_ = FALSE;
            break;
        }
        if (key(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // The owner takes the activation back before the dialog goes.
    if (owner_) EnableWindow(owner_, TRUE);
    DestroyWindow(hwnd_);
    if (owner_) SetActiveWindow(owner_);
    forget(this);
    return result_;
}

void ModalDialog::close(BOOL result) {
    result_ = result;
    done_ = true;
}

void ModalDialog::focus(HWND control) {
    SetFocus(control);
    if (std::find(edits_.begin(), edits_.end(), control) != edits_.end())
        SendMessage(control, EM_SETSEL, 0, MAKELONG(0, 0x7FFF));
}

void ModalDialog::warn(const std::string& text) {
    MessageBox(hwnd_, text.c_str(), title_.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

LRESULT ModalDialog::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    std::vector<ModalDialog*>& dialogs = running_dialogs();
    auto found = std::find_if(dialogs.begin(), dialogs.end(),
                              [hwnd](const ModalDialog* dialog) { return dialog->hwnd_ == hwnd; });
    if (found == dialogs.end()) return DefWindowProc(hwnd, message, wParam, lParam);
    ModalDialog& d = **found;
    switch (message) {
    case WM_COMMAND:
        if (wParam == IDOK) d.accept();
        else if (wParam == IDCANCEL) d.close(FALSE);
        else d.command(wParam, HIWORD(lParam));
        return 0;
    case WM_CLOSE:
        d.close(FALSE);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// The keys a dialog gives meaning to: Tab and Shift+Tab move among the controls, Enter is OK
// (Cancel when it has the focus), Esc is Cancel.
bool ModalDialog::key(const MSG& msg) {
    if (msg.message != WM_KEYDOWN || (msg.hwnd != hwnd_ && !IsChild(hwnd_, msg.hwnd)))
        return false;
    switch (msg.wParam) {
    case VK_TAB:
        tab(GetKeyState(VK_SHIFT) < 0);
        return true;
    case VK_RETURN:
        if (GetFocus() == cancel_) close(FALSE);
        else enter();
        return true;
    case VK_ESCAPE:
        close(FALSE);
        return true;
    }
    return false;
}

void ModalDialog::tab(bool backwards) {
    if (tab_order_.empty()) return;
    size_t count = tab_order_.size();
    size_t at = 0;
    for (size_t i = 0; i < count; ++i)
        if (tab_order_[i] == GetFocus()) at = i;
    focus(tab_order_[(at + (backwards ? count - 1 : 1)) % count]);
}

}  // namespace commdlg
