// What a window does with a message its procedure leaves alone.
#include <algorithm>
#include <cstring>

#include "caret.h"
#include "focus.h"
#include "input.h"
#include "user/menus/menu_tracking.h"
#include "nonclient.h"
#include "paint.h"
#include "user/menus/system_menu.h"
#include "window.h"
#include "window_class.h"

using namespace user;

namespace {

// A null text counts as empty. Only a window that is not a child passes its text on as the
// display's title and has its frame marked for repainting.
LRESULT set_text(Window* w, LPCSTR text) {
    w->text = text ? text : "";
    if (!w->is_child()) {
        if (w->surface && display::installed()) display::current().set_title(w->surface, w->text);
        w->nonclient_dirty = true;
    }
    return TRUE;
}

// `max` counts the terminating null: with 5, "Notepad" is copied as "Note" and 4 is returned. A
// `max` of 0 has to be turned away first, since subtracting 1 would wrap around.
LRESULT get_text(Window* w, WPARAM max, char* buffer) {
    if (!buffer || max == 0) return 0;
    size_t n = std::min(size_t(max) - 1, w->text.size());
    std::memcpy(buffer, w->text.data(), n);
    buffer[n] = 0;
    return LRESULT(n);
}

// Returning 0 tells the sender that the background was not erased, here because the class has no
// brush.
LRESULT erase_background(HWND hwnd, HDC hdc) {
    Window* w = window_from_handle(hwnd);
    if (!w || !w->window_class || !WORD(w->window_class->background)) return 0;
    RECT rc;
    GetClientRect(hwnd, &rc);
    erase_with_class_background(hwnd, hdc, rc);
    return 1;
}

// The low four bits are not part of the command. For a press on the menu bar, SC_MOUSEMENU
// (0xF090) plus HTMENU (5) arrives as 0xF095: the mask finds the command and `command & 0x000F`
// gives back the 5.
LRESULT system_command(HWND hwnd, WPARAM command, LPARAM lParam) {
    switch (command & 0xFFF0) {
    case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); return 0;
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); return 0;
    case SC_MOUSEMENU:
        // The casts keep the sign, so a point left of or above the screen's origin stays negative:
        // 0xFFFF is -1.
        track_menu_with_mouse(hwnd, command & 0x000F, int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam)));
        return 0;
    case SC_KEYMENU: track_menu_with_keyboard(hwnd, char(LOWORD(lParam))); return 0;
    default: return 0;
    }
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = window_from_handle(hwnd);
    if (!w) return 0;
    switch (message) {
    case WM_NCCREATE: return TRUE;
    // The last message a window gets, and so the place to drop what is kept elsewhere under its
    // handle.
    case WM_NCDESTROY:
        caret_window_destroyed(hwnd);
        forget_system_menu(hwnd);
        return 0;
    case WM_NCPAINT: paint_nonclient(w); return 0;
    case WM_NCHITTEST: return hit_test(w, int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam)));
    case WM_NCACTIVATE: set_caption_active(w, wParam != 0); return TRUE;
    case WM_NCLBUTTONDOWN:
        // Posted, so the window is minimized only after the handling of this press has returned.
        if (wParam == HTREDUCE) PostMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, lParam);
        // The menu opens at the press; the hit code rides in the low bits of SC_MOUSEMENU.
        if (wParam == HTMENU || wParam == HTSYSMENU)
            SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU + wParam, lParam);
        return 0;
    case WM_NCLBUTTONDBLCLK:
        if (wParam == HTSYSMENU) PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
        return 0;
    // Focus already in this window or one of its children is left alone. Otherwise it goes back to
    // the child that had it last, or to the window itself if that child is gone or no longer
    // belongs here.
    case WM_ACTIVATE:
        if (wParam != WA_INACTIVE) {
            HWND focus = focus_window();
            if (!focus || (focus != hwnd && !IsChild(hwnd, focus))) {
                HWND last = w->last_focus;
                SetFocus(IsWindow(last) && IsChild(hwnd, last) ? last : hwnd);
            }
        }
        return 0;
    case WM_SETTEXT: return set_text(w, LPARAM_PTR(LPCSTR, lParam));
    case WM_GETTEXT: return get_text(w, wParam, LPARAM_PTR(char*, lParam));
    case WM_GETTEXTLENGTH: return LRESULT(w->text.size());
    case WM_ERASEBKGND: return erase_background(hwnd, HDC(wParam));
    // The empty pair validates the update region; without it WM_PAINT would keep coming.
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    // A program that wants to ask before closing must handle WM_CLOSE itself and not pass it on.
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND: return system_command(hwnd, wParam, lParam);
    case WM_KEYDOWN:
    case WM_SYSKEYUP: menu_key(hwnd, message, wParam, lParam); return 0;
    case WM_SYSKEYDOWN:
        // The menu sees the key first, and a key it uses goes no further.
        if (menu_key(hwnd, message, wParam, lParam)) return 0;
        // Alt+F4 closes the top-level window even when a child has the focus. It goes through
        // WM_SYSCOMMAND, so the program can still intercept it.
        if (wParam == VK_F4 && (lParam & key_alt_down))
            PostMessage(top_level_of(w)->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    // Climbs from parent to parent until a window procedure handles the wheel itself or a window
    // that is not a child is reached.
    case WM_MOUSEWHEEL:
        if (w->is_child()) return SendMessage(w->parent, message, wParam, lParam);
        return 0;
    default: return 0;
    }
}
