// The dialog keyboard: Tab and the arrows move the focus, Enter presses the default button,
// Esc cancels, and a mnemonic presses the button it names.
#include <cctype>

#include "dialog.h"
#include "user/input.h"
#include "user/mnemonic.h"
#include "user/window_class.h"

namespace user {

namespace {

// Gives a dialog its keyboard. IsDialogMessage offers key messages to handle_key, which first asks
// the focused window what it wants for itself and then moves the focus, presses a mnemonic or
// sends WM_COMMAND; anything it declines is translated and dispatched as usual. Focus moves go
// through set_dialog_focus, which also lets the default look follow the focus. Order is that of
// the dialog's child list, for Tab, groups and mnemonics alike.
std::vector<HWND> controls_of(HWND dialog) {
    Window* w = window_from_handle(dialog);
    // A copy, because the callers send messages while walking it and a handler may create or
    // destroy controls.
    return w ? w->children : std::vector<HWND>{};
}

bool usable(HWND control) {
    Window* c = window_from_handle(control);
    // The control's own visible flag is tested, not IsWindowVisible: build_dialog looks for the
    // first tab stop while the dialog is still hidden.
    return c && c->visible && c->enabled();
}

bool is_push_button(UINT code) { return code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON); }

// The controls of the group `control` belongs to: from the WS_GROUP control at or before it
// to the one before the next WS_GROUP control.
std::vector<HWND> group_of(HWND dialog, HWND control) {
    std::vector<HWND> all = controls_of(dialog);
    size_t at = 0;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == control) at = i;
    size_t start = at;
    while (start > 0 && !(GetWindowLong(all[start], GWL_STYLE) & WS_GROUP)) --start;
    // The search starts after the control, so its own WS_GROUP does not end the group.
    size_t end = at + 1;
    while (end < all.size() && !(GetWindowLong(all[end], GWL_STYLE) & WS_GROUP)) ++end;
    return std::vector<HWND>(all.begin() + long(start), all.begin() + long(end));
}

HWND next_in_group(HWND dialog, HWND control, bool previous) {
    std::vector<HWND> group = group_of(dialog, control);
    int n = int(group.size()), at = 0;
    for (int i = 0; i < n; ++i)
        if (group[size_t(i)] == control) at = i;
    for (int step = 1; step < n; ++step) {
        // Adding n * 2 keeps the remainder positive: in a group of 3, one step back from 0 is (0 -
        // 1 + 6) % 3 = 2. The steps stop short of n, so the control itself is never the answer.
        HWND h = group[size_t((at + (previous ? -step : step) + n * 2) % n)];
        if (usable(h) && !(dialog_code(h) & DLGC_STATIC)) return h;
    }
    return HWND();
}

void click_button(HWND button) {
    // Pressed and released where it stands, as a click would: the button itself decides
    // what a click means (a check box toggles) and tells the dialog.
    SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(1, 1));
    // The press may have led the dialog to destroy the button.
    if (IsWindow(button)) SendMessage(button, WM_LBUTTONUP, 0, MAKELONG(1, 1));
}

// A mnemonic: a button is pressed; a label hands the focus to the control after it.
bool press_mnemonic(HWND dialog, char key) {
    std::vector<HWND> all = controls_of(dialog);
    for (size_t i = 0; i < all.size(); ++i) {
        Window* c = window_from_handle(all[i]);
        // The first visible control with the mnemonic decides; later ones with the same letter are
        // not reached.
        if (!c || !c->visible || mnemonic_of(c->text) != key) continue;
        UINT code = dialog_code(all[i]);
        if (code & DLGC_STATIC) {
            for (size_t j = i + 1; j < all.size(); ++j)
                if (usable(all[j]) && !(dialog_code(all[j]) & DLGC_STATIC)) {
                    set_dialog_focus(dialog, all[j]);
                    return true;
                }
            return true;
        }
        // A disabled control still uses up the key, so it does nothing rather than reach another
        // control.
        if (!c->enabled()) return true;
        if (code & DLGC_BUTTON) {
            set_dialog_focus(dialog, all[i]);
            // Moving the focus sends messages, and their handlers may have destroyed the button.
            if (IsWindow(all[i])) click_button(all[i]);
            return true;
        }
        set_dialog_focus(dialog, all[i]);
        return true;
    }
    return false;
}

HWND focus_in(HWND dialog) {
    HWND focus = GetFocus();
    return focus && IsChild(dialog, focus) ? focus : HWND();
}

// The control of the dialog the focus lies in, also when the focus is in a child of it.
HWND focus_control(HWND dialog) {
    HWND focus = focus_in(dialog);
    while (focus && GetParent(focus) != dialog) focus = GetParent(focus);
    return focus;
}

bool handle_key(HWND dialog, const MSG& m) {
    HWND focus = focus_control(dialog);
    // The question goes to the window that really has the focus, which may lie inside the control,
    // as that is where the key would arrive.
    UINT code = focus ? UINT(SendMessage(GetFocus(), WM_GETDLGCODE, m.wParam, 0)) : 0;
    if (m.message == WM_SYSKEYDOWN) {
        bool alt = (m.lParam & key_alt_down) != 0;
        WPARAM vk = m.wParam;
        if (!alt) return false;
        char key = mnemonic_of_key(vk);
        return key && press_mnemonic(dialog, key);
    }
    if (m.message == WM_CHAR) {
        // A plain letter works as a mnemonic only while the focus is on something that takes no
        // characters, such as a button.
        if (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) return false;
        char key = char(std::tolower((unsigned char)m.wParam));
        if (!std::isalnum((unsigned char)key)) return false;
        return press_mnemonic(dialog, key);
    }
    if (m.message != WM_KEYDOWN || (code & DLGC_WANTALLKEYS)) return false;
    switch (m.wParam) {
    case VK_TAB: {
        if (code & DLGC_WANTTAB) return false;
        // A negative key state means that Shift is down.
        bool back = GetKeyState(VK_SHIFT) < 0;
        if (HWND next = GetNextDlgTabItem(dialog, focus, back)) set_dialog_focus(dialog, next);
        return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        // Without a focused control there is no group to move in.
        if ((code & DLGC_WANTARROWS) || !focus) return false;
        bool back = m.wParam == VK_LEFT || m.wParam == VK_UP;
        if (HWND next = next_in_group(dialog, focus, back)) set_dialog_focus(dialog, next);
        return true;
    }
    case VK_RETURN: {
        HWND button = default_button(dialog);
        // A disabled default button blocks Enter; the key does not fall through to IDOK.
        if (button && !IsWindowEnabled(button)) {
            MessageBeep(0);
            return true;
        }
        DialogExtension* d = dialog_of(dialog);
        // The id comes from the button that looks default now, else from the template's default,
        // else it is IDOK.
        WORD id = button ? WORD(GetDlgCtrlID(button)) : d && d->default_id ? WORD(d->default_id) : WORD(IDOK);
        SendMessage(dialog, WM_COMMAND, id, button ? MAKELONG(button, BN_CLICKED) : 0);
        return true;
    }
    case VK_ESCAPE:
        SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
        return true;
    default: return false;
    }
}

}  // namespace

UINT dialog_code(HWND control) { return IsWindow(control) ? UINT(SendMessage(control, WM_GETDLGCODE, 0, 0)) : 0; }

HWND default_button(HWND dialog) {
    // The live look is asked for, not default_id, since the default moves with the focus.
    for (HWND h : controls_of(dialog))
        if (IsWindowVisible(h) && (dialog_code(h) & DLGC_DEFPUSHBUTTON)) return h;
    return HWND();
}

void update_default_button(HWND dialog, HWND focus) {
    DialogExtension* d = dialog_of(dialog);
    // A focused push button takes the default look; with the focus in an edit, say, it returns to
    // the template's button.
    HWND wanted = focus && is_push_button(dialog_code(focus)) ? focus
                  : d && d->default_id                         ? GetDlgItem(dialog, d->default_id)
                                                               : HWND();
    // Only buttons whose look is wrong get a message, so unchanged ones are not redrawn. Controls
    // that report neither push button code are left alone.
    for (HWND h : controls_of(dialog)) {
        UINT code = dialog_code(h);
        if (h == wanted && (code & DLGC_UNDEFPUSHBUTTON))
            SendMessage(h, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        else if (h != wanted && (code & DLGC_DEFPUSHBUTTON))
            SendMessage(h, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
}

void set_dialog_focus(HWND dialog, HWND control) {
    if (!IsWindow(control)) return;
    SetFocus(control);
    // A focus handler may have sent the focus elsewhere; its choice stands.
    if (GetFocus() != control) return;
    if (dialog_code(control) & DLGC_HASSETSEL) SendMessage(control, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
    update_default_button(dialog, control);
}

}  // namespace user

using namespace user;

// Starts after `control`, or at the end of the list when it is null or not a direct child: with 4
// controls, forward begins at 0 and backward at 3. The last step comes back to `control`, so a
// lone tab stop finds itself.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> all = controls_of(dialog);
    int n = int(all.size());
    if (n == 0) return HWND();
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (all[size_t(i)] == control) at = i;
    for (int step = 1; step <= n; ++step) {
        int i = at < 0 ? (previous ? n - step : step - 1) : (at + (previous ? -step : step) + 2 * n) % n;
        HWND h = all[size_t(i)];
        if (usable(h) && (GetWindowLong(h, GWL_STYLE) & WS_TABSTOP)) return h;
    }
    return HWND();
}

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
    if (!msg || !IsWindow(dialog)) return FALSE;
    // FALSE leaves the message to the caller's loop. After TRUE it has been dealt with here, and
    // dispatching it again would deliver it twice.
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
    bool key = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN || msg->message == WM_CHAR;
    if (key && handle_key(dialog, *msg)) return TRUE;
    TranslateMessage(msg);
    DispatchMessage(msg);
    // A push button that took the focus (by a click, say) is now the default.
    if (IsWindow(dialog)) {
        // Read after dispatching, because the message itself may have moved the focus.
        HWND focus = GetFocus();
        if (focus && IsChild(dialog, focus) && (dialog_code(focus) & DLGC_UNDEFPUSHBUTTON))
            update_default_button(dialog, focus);
    }
    return TRUE;
}
