// The dialog window class: every message goes to the dialog procedure first; what it leaves
// alone gets the default handling of a dialog.
#include "dialog.h"

#include "user/window_class.h"

namespace user {

const char dialog_class_name[] = "#32770";

DialogExtension* dialog_of(HWND hwnd) {
    Window* w = window_from_handle(hwnd);
    return w ? dynamic_cast<DialogExtension*>(w->extension.get()) : nullptr;
}

namespace {

HWND first_tab_item(HWND dialog) { return GetNextDlgTabItem(dialog, HWND(), FALSE); }

// Where the focus goes when the dialog itself would get it: the control that had it last,
// else the first tab stop.
HWND focus_target(HWND dialog) {
    Window* w = window_from_handle(dialog);
    if (w && IsWindow(w->last_focus) && IsChild(dialog, w->last_focus) &&
        IsWindowEnabled(w->last_focus) && IsWindowVisible(w->last_focus))
        return w->last_focus;
    return first_tab_item(dialog);
}

LRESULT default_dialog_handling(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        // Closing a dialog is cancelling it.
        SendMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
        return 0;
    case WM_ACTIVATE:
        if (wParam != WA_INACTIVE) {
            HWND focus = GetFocus();
            if (!focus || (focus != hwnd && !IsChild(hwnd, focus)))
                if (HWND target = focus_target(hwnd)) set_dialog_focus(hwnd, target);
            if (!GetFocus()) SetFocus(hwnd);
        }
        return 0;
    case WM_SETFOCUS:
        if (HWND target = focus_target(hwnd)) set_dialog_focus(hwnd, target);
        return 0;
    case WM_GETFONT:
        if (DialogExtension* d = dialog_of(hwnd)) return WORD(d->font);
        return 0;
    case WM_NEXTDLGCTL: {
        HWND target = LOWORD(lParam) ? HWND(wParam)
                                     : GetNextDlgTabItem(hwnd, GetFocus(), wParam != 0);
        if (target) set_dialog_focus(hwnd, target);
        return 0;
    }
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

LRESULT dialog_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogExtension* d = dialog_of(hwnd);
    if (d && d->procedure) {
        BOOL handled = d->procedure(hwnd, message, wParam, lParam);
        // A brush handle comes back in the BOOL: it must not be sign-extended.
        if (handled) return message == WM_CTLCOLOR ? LRESULT(WORD(handled)) : LRESULT(handled);
        if (!IsWindow(hwnd)) return 0;
    }
    LRESULT result = default_dialog_handling(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY && d && d->owns_font) {
        // The controls are gone, and the font they drew with can go too.
        DeleteObject(d->font);
        d->font = HFONT();
        d->owns_font = false;
    }
    return result;
}

}  // namespace

void register_dialog_class() {
    register_system_class(dialog_class_name, CS_SAVEBITS, dialog_procedure, 0,
                          HBRUSH(WORD(COLOR_WINDOW + 1)));
}

}  // namespace user
