// Buttons: push buttons, default push buttons, check boxes, radio buttons, group boxes and
// owner-drawn buttons.
#include <windows.h>

#include <algorithm>
#include <string>

#include "control_common.h"
#include "gdi/gdi_internal.h"
#include "user/input.h"
#include "user/window.h"

namespace controls {

namespace {

// Implements every kind of button with one window procedure, the low bits of the window style
// choosing look and behaviour. Mouse and Space input sets the flags in ButtonState; set_highlight
// shows the pressed look, and a completed press ends in clicked(), which updates the check mark
// through messages and then tells the parent. Painting reads the same state and the window's style
// and text afresh each time, so most changes merely invalidate the window. Owner-drawn buttons
// instead have the parent draw them at once through WM_DRAWITEM.
struct ButtonState : user::WindowExtension {
    // 0 clear, 1 checked, 2 the grey third state, which BM_SETCHECK admits only for the
    // three-state kinds.
    int check = 0;
    bool highlight = false;  // pushed in
    bool focused = false;
    bool tracking = false;   // the mouse pressed on it, captured
    bool space = false;      // Space held down on it
    // Set by WM_SETFONT and only borrowed: nothing here deletes it.
    HFONT font;
};

// The kind is the low four bits; flags above them, such as BS_LEFTTEXT, fall away: 0x23
// (BS_LEFTTEXT with BS_AUTOCHECKBOX) gives 3.
int kind_of(DWORD style) { return int(style & 0x0F); }

bool is_check(int kind) {
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE;
}
bool is_radio(int kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }

UINT item_state(HWND hwnd, ButtonState* st) {
    UINT s = 0;
    if (st->highlight) s |= ODS_SELECTED;
    if (st->focused) s |= ODS_FOCUS;
    if (!IsWindowEnabled(hwnd)) s |= ODS_DISABLED;
    if (st->check) s |= ODS_CHECKED;
    return s;
}

// The structure lives on this stack frame, so the parent may use it only while it handles the
// message.
void send_draw_item(HWND hwnd, ButtonState* st, UINT action, HDC hdc) {
    user::Window* w = user::window_from_handle(hwnd);
    if (!w) return;
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = w->id;
    dis.itemID = 0;
    dis.itemAction = action;
    dis.itemState = item_state(hwnd, st);
    dis.hwndItem = hwnd;
    dis.hDC = hdc;
    GetClientRect(hwnd, &dis.rcItem);
    SendMessage(w->parent, WM_DRAWITEM, w->id, PTR_LPARAM(&dis));
}

// Draws outside WM_PAINT with a device context of its own, so a hidden window has to be skipped
// here. `action` tells the parent what changed.
void owner_draw_now(HWND hwnd, ButtonState* st, UINT action) {
    if (!IsWindowVisible(hwnd)) return;
    HDC hdc = GetDC(hwnd);
    if (!hdc) return;
    send_draw_item(hwnd, st, action, hdc);
    ReleaseDC(hwnd, hdc);
}

bool owner_drawn(HWND hwnd) {
    user::Window* w = user::window_from_handle(hwnd);
    return w && kind_of(w->style) == BS_OWNERDRAW;
}

void set_highlight(HWND hwnd, ButtonState* st, bool on) {
    // Mouse moves call this over and over during a press; without this test each of them would
    // redraw the button.
    if (st->highlight == on) return;
    // Stored before drawing, because item_state reads it for the parent.
    st->highlight = on;
    if (owner_drawn(hwnd)) owner_draw_now(hwnd, st, ODA_SELECT);
    else InvalidateRect(hwnd, nullptr, FALSE);
}

// The end is exclusive, so x1 = 1 and x2 = 79 paint pixels 1 to 78. An empty or reversed range, as
// a tiny button produces, paints nothing.
void hline(HDC hdc, int x1, int x2, int y, COLORREF color) {
    if (x2 > x1) fill_color(hdc, RECT{int16_t(x1), int16_t(y), int16_t(x2), int16_t(y + 1)}, color);
}
void vline(HDC hdc, int x, int y1, int y2, COLORREF color) {
    if (y2 > y1) fill_color(hdc, RECT{int16_t(x), int16_t(y1), int16_t(x + 1), int16_t(y2)}, color);
}

// Where the text lies when drawn centred in `area` (for the focus rectangle).
RECT text_box(HDC hdc, const std::string& text, const RECT& area, UINT format) {
    // Measured without the prefix characters, which DrawText does not show as such, or the focus
    // rectangle would be too wide.
    std::string s = gdi::without_prefixes(text);
    DWORD ext = GetTextExtent(hdc, s.c_str(), int(s.size()));
    int tw = LOWORD(ext), th = HIWORD(ext);
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    // A text without height takes the font's, so that the box does not collapse.
    if (th == 0) th = tm.tmHeight;
    int x;
    // In an area from 4 to 96 a text 30 wide starts at (4 + 96 - 30) / 2 = 35 when centred.
    if (format & DT_CENTER) x = (area.left + area.right - tw) / 2;
    else if (format & DT_RIGHT) x = area.right - tw;
    else x = area.left;
    int y = (area.top + area.bottom - th) / 2;
    return RECT{int16_t(x), int16_t(y), int16_t(x + tw), int16_t(y + th)};
}

void paint_push(HWND hwnd, user::Window* w, ButtonState* st, HDC hdc) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    int W = rc.right, H = rc.bottom;
    COLORREF black = GetSysColor(COLOR_WINDOWFRAME);
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    // The corners belong to what lies behind the button.
    fill_sys(hdc, rc, COLOR_WINDOW);
    RECT face{1, 1, int16_t(W - 1), int16_t(H - 1)};
    fill_sys(hdc, face, COLOR_BTNFACE);
    hline(hdc, 1, W - 1, 0, black);
    hline(hdc, 1, W - 1, H - 1, black);
    vline(hdc, 0, 1, H - 1, black);
    vline(hdc, W - 1, 1, H - 1, black);
    // Thickness of the dark border: 1, or 2 with the extra ring of a default button. The bevel,
    // the text and the focus rectangle are all inset from it.
    int b = 1;
    bool isDefault = kind_of(w->style) == BS_DEFPUSHBUTTON;
    if (isDefault) {
        frame_color(hdc, RECT{1, 1, int16_t(W - 1), int16_t(H - 1)}, black);
        b = 2;
    }
    int offset = 0;
    if (st->highlight) {
        hline(hdc, b, W - b, b, shadow);
        vline(hdc, b, b, H - b, shadow);
        offset = 1;
    } else {
        // Each pass moves in by one pixel and shortens the light lines, so light and shadow meet
        // on a diagonal. For W = 80 and b = 1 the light rows cover x 1 to 77 and then 1 to 76,
        // with shadow columns at 78 and 77.
        for (int i = 0; i < 2; ++i) {
            hline(hdc, b, W - b - 1 - i, b + i, light);
            vline(hdc, b + i, b, H - b - 1 - i, light);
            hline(hdc, b + i, W - b, H - b - 1 - i, shadow);
            vline(hdc, W - b - 1 - i, b + i, H - b, shadow);
        }
    }
    HFONT old = select_font(hdc, st->font);
    SetBkMode(hdc, TRANSPARENT);
    bool enabled = IsWindowEnabled(hwnd);
    SetTextColor(hdc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    // A pressed button shifts its text one pixel right and down: for W = 80 and b = 1 the area
    // runs from 3 to 77, or 4 to 78 when pressed.
    RECT area{int16_t(b + 2 + offset), int16_t(b + 2 + offset), int16_t(W - b - 2 + offset),
              int16_t(H - b - 2 + offset)};
    UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    DrawText(hdc, w->text.c_str(), -1, &area, format);
    if (st->focused) {
        RECT f = text_box(hdc, w->text, area, format);
        InflateRect(&f, 2, 1);
        // The limit for the focus rectangle does not shift with the press; a long text would
        // otherwise push the rectangle over the border.
        RECT inner{int16_t(b + 2), int16_t(b + 2), int16_t(W - b - 2), int16_t(H - b - 2)};
        RECT clipped;
        if (IntersectRect(&clipped, &f, &inner)) DrawFocusRect(hdc, &clipped);
    }
    SelectObject(hdc, old);
}

void paint_check_or_radio(HWND hwnd, user::Window* w, ButtonState* st, HDC hdc) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    fill_sys(hdc, rc, COLOR_WINDOW);
    HFONT old = select_font(hdc, st->font);
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    // Two pixels less than the font's height, held between 8 and 13: height 12 gives 10, height 16
    // gives 13.
    int box = std::min<int>(13, std::max<int>(8, tm.tmHeight > 0 ? tm.tmHeight - 2 : 13));
    bool leftText = (w->style & BS_LEFTTEXT) != 0;
    int bx = leftText ? rc.right - box : 0;
    int by = (rc.bottom - box) / 2;
    RECT boxRect{int16_t(bx), int16_t(by), int16_t(bx + box), int16_t(by + box)};
    COLORREF black = GetSysColor(COLOR_WINDOWFRAME);
    bool enabled = IsWindowEnabled(hwnd);
    int kind = kind_of(w->style);
    if (is_radio(kind)) {
        HBRUSH white = HBRUSH(GetStockObject(WHITE_BRUSH));
        // A thicker outline is the pressed look of a radio button; check boxes get a second inner
        // frame instead.
        HPEN pen = CreatePen(PS_SOLID, st->highlight ? 2 : 1, black);
        HPEN oldPen = SelectObject(hdc, pen);
        HBRUSH oldBrush = SelectObject(hdc, white);
        Ellipse(hdc, boxRect.left, boxRect.top, boxRect.right, boxRect.bottom);
        if (st->check) {
            SelectObject(hdc, HBRUSH(GetStockObject(BLACK_BRUSH)));
            SelectObject(hdc, HPEN(GetStockObject(BLACK_PEN)));
            Ellipse(hdc, boxRect.left + 3, boxRect.top + 3, boxRect.right - 3, boxRect.bottom - 3);
        }
        SelectObject(hdc, oldBrush);
        // The pen must be out of the device context before it is deleted.
        SelectObject(hdc, oldPen);
        DeleteObject(pen);
    } else {
        fill_color(hdc, boxRect, st->check == 2 ? GetSysColor(COLOR_BTNFACE) : RGB(255, 255, 255));
        frame_color(hdc, boxRect, black);
        if (st->highlight) {
            RECT in = boxRect;
            InflateRect(&in, -1, -1);
            frame_color(hdc, in, black);
        }
        if (st->check) {
            COLORREF mark = st->check == 2 ? GetSysColor(COLOR_BTNSHADOW) : black;
            HPEN pen = CreatePen(PS_SOLID, 1, mark);
            HPEN oldPen = SelectObject(hdc, pen);
            // LineTo leaves out its end point, so in a box of 13 both strokes cover offsets 1 to
            // 11 and stay inside the frame.
            MoveTo(hdc, boxRect.left + 1, boxRect.top + 1);
            LineTo(hdc, boxRect.right - 1, boxRect.bottom - 1);
            MoveTo(hdc, boxRect.right - 2, boxRect.top + 1);
            LineTo(hdc, boxRect.left, boxRect.bottom - 1);
            SelectObject(hdc, oldPen);
            DeleteObject(pen);
        }
    }
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    RECT area = rc;
    // Four pixels separate the text from the box on either side.
    if (leftText) area.right = int16_t(bx - 4);
    else area.left = int16_t(box + 4);
    UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    DrawText(hdc, w->text.c_str(), -1, &area, format);
    if (st->focused && !w->text.empty()) {
        RECT f = text_box(hdc, w->text, area, format);
        InflateRect(&f, 1, 1);
        RECT clipped;
        if (IntersectRect(&clipped, &f, &rc)) DrawFocusRect(hdc, &clipped);
    }
    SelectObject(hdc, old);
}

// The interior is not filled, so whatever is already drawn inside the box stays.
void paint_group(HWND hwnd, user::Window* w, ButtonState* st, HDC hdc) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    HFONT old = select_font(hdc, st->font);
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    // The frame starts at half the text height, so its top line runs through the middle of the
    // caption.
    int top = tm.tmHeight / 2;
    RECT frame{0, int16_t(top), rc.right, rc.bottom};
    frame_color(hdc, frame, GetSysColor(COLOR_WINDOWFRAME));
    if (!w->text.empty()) {
        std::string s = gdi::without_prefixes(w->text);
        int tw = LOWORD(GetTextExtent(hdc, s.c_str(), int(s.size())));
        // Blanks the frame behind the caption with two pixels to spare on each side: a text 40
        // wide clears 8 to 52 and is drawn from 10.
        RECT t{8, 0, int16_t(std::min<int>(8 + tw + 4, rc.right)), int16_t(tm.tmHeight)};
        fill_sys(hdc, t, COLOR_WINDOW);
        RECT tx = t;
        tx.left += 2;
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        DrawText(hdc, w->text.c_str(), -1, &tx, DT_LEFT | DT_TOP | DT_SINGLELINE);
    }
    SelectObject(hdc, old);
}

void paint_whole(HWND hwnd, user::Window* w, ButtonState* st, HDC hdc) {
    int kind = kind_of(w->style);
    if (kind == BS_OWNERDRAW) send_draw_item(hwnd, st, ODA_DRAWENTIRE, hdc);
    else if (kind == BS_GROUPBOX) paint_group(hwnd, w, st, hdc);
    else if (is_check(kind) || is_radio(kind)) paint_check_or_radio(hwnd, w, st, hdc);
    else paint_push(hwnd, w, st, hdc);
}

// Groups follow the order of the parent's children. With A (WS_GROUP), B, C and then OK
// (WS_GROUP), a click on C walks back to A, clears A and B and stops at OK. Without any WS_GROUP
// before it, the group starts at the first child.
void uncheck_group_siblings(HWND hwnd) {
    user::Window* w = user::window_from_handle(hwnd);
    if (!w) return;
    user::Window* parent = user::window_from_handle(w->parent);
    if (!parent) return;
    const auto& kids = parent->children;
    auto it = std::find(kids.begin(), kids.end(), hwnd);
    if (it == kids.end()) return;
    size_t me = size_t(it - kids.begin());
    // The group runs from the nearest WS_GROUP control at or before this one to the next.
    size_t first = me;
    while (first > 0) {
        user::Window* k = user::window_from_handle(kids[first]);
        if (k && (k->style & WS_GROUP)) break;
        --first;
    }
    for (size_t i = first; i < kids.size(); ++i) {
        HWND h = kids[i];
        user::Window* k = user::window_from_handle(h);
        if (!k) continue;
        // The first control normally carries WS_GROUP itself, so only a later one ends the group.
        if (i > first && (k->style & WS_GROUP)) break;
        // Other controls in the group, plain BS_RADIOBUTTON ones included, keep their state.
        if (h == hwnd || kind_of(k->style) != BS_AUTORADIOBUTTON) continue;
        if (SendMessage(h, BM_GETCHECK, 0, 0)) SendMessage(h, BM_SETCHECK, 0, 0);
    }
}

// Only the automatic kinds change their own mark; for a plain check box or radio button that is
// left to the parent.
void clicked(HWND hwnd, ButtonState* st) {
    user::Window* w = user::window_from_handle(hwnd);
    if (!w) return;
    int kind = kind_of(w->style);
    if (kind == BS_AUTOCHECKBOX) {
        SendMessage(hwnd, BM_SETCHECK, st->check ? 0 : 1, 0);
    } else if (kind == BS_AUTO3STATE) {
        // Steps 0, 1, 2 and back to 0.
        SendMessage(hwnd, BM_SETCHECK, (st->check + 1) % 3, 0);
    } else if (kind == BS_AUTORADIOBUTTON) {
        uncheck_group_siblings(hwnd);
        SendMessage(hwnd, BM_SETCHECK, 1, 0);
    }
    // Comes last, so the parent already finds the new check state. Its handler may destroy the
    // button, and neither this function nor its callers touch `w` or `st` afterwards.
    user::notify_parent(hwnd, BN_CLICKED);
}

void show_focus_change(HWND hwnd, ButtonState* st) {
    if (owner_drawn(hwnd)) owner_draw_now(hwnd, st, ODA_FOCUS);
    else InvalidateRect(hwnd, nullptr, FALSE);
}

// Abandons a press begun by mouse or Space without calling clicked(), so the mark stays and the
// parent gets no BN_CLICKED.
void cancel_press(HWND hwnd, ButtonState* st) {
    end_tracking(hwnd, st->tracking);
    st->space = false;
    set_highlight(hwnd, st, false);
}

LRESULT button_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    user::Window* w = user::window_from_handle(hwnd);
    ButtonState* st = w ? state_of<ButtonState>(hwnd) : nullptr;
    // Past this test the cases below can use `w` and `st` without checking them.
    if (!w || !st) return DefWindowProc(hwnd, message, wParam, lParam);
    int kind = kind_of(w->style);
    switch (message) {
    case WM_CREATE: return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        paint_whole(hwnd, w, st, hdc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    // Reports the background as done; push buttons, check boxes and radio buttons fill their whole
    // client area when painting.
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE:
        switch (kind) {
        case BS_PUSHBUTTON:
        case BS_USERBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
        // Answering as static text marks a group box as something other than a button to the
        // dialog keyboard.
        case BS_GROUPBOX: return DLGC_STATIC;
        default: return DLGC_BUTTON;
        }
    case WM_SETFOCUS:
        st->focused = true;
        show_focus_change(hwnd, st);
        return 0;
    case WM_KILLFOCUS:
        // Cleared before cancel_press, whose redraw of an owner-drawn button reports the focus
        // state.
        st->focused = false;
        cancel_press(hwnd, st);
        show_focus_change(hwnd, st);
        return 0;
    case WM_ENABLE:
        if (!wParam) cancel_press(hwnd, st);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_SETTEXT: {
        // The default handling stores the text first; painting reads it from the window.
        LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return r;
    }
    case WM_SETFONT:
        st->font = HFONT(wParam);
        if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_GETFONT: return LRESULT(WORD(st->font));
    case WM_LBUTTONDOWN:
    // The second press of a double click counts as an ordinary press, so quick clicking loses
    // none.
    case WM_LBUTTONDBLCLK:
        if (kind == BS_GROUPBOX) return 0;
        if (GetFocus() != hwnd) SetFocus(hwnd);
        // Focus handlers run inside SetFocus and may destroy the window, after which `st` must not
        // be used.
        if (!IsWindow(hwnd)) return 0;
        st->tracking = true;
        SetCapture(hwnd);
        set_highlight(hwnd, st, true);
        return 0;
    case WM_MOUSEMOVE:
        if (st->tracking) {
            RECT rc;
            GetClientRect(hwnd, &rc);
            // Captured coordinates can lie left of or above the button, so they are read as
            // signed: 65535 means -1. Dragging out releases the pressed look, and dragging back
            // restores it.
            POINT p{int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))};
            set_highlight(hwnd, st, PtInRect(&rc, p) != 0);
        }
        return 0;
    case WM_LBUTTONUP:
        // A release counts only if the press began on this button.
        if (end_tracking(hwnd, st->tracking)) {
            RECT rc;
            GetClientRect(hwnd, &rc);
            POINT p{int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))};
            bool inside = PtInRect(&rc, p) != 0;
            // Done before clicked(), since the window may be gone after it.
            set_highlight(hwnd, st, false);
            if (inside) clicked(hwnd, st);
        }
        return 0;
    case WM_CANCELMODE: cancel_press(hwnd, st); return 0;
    case WM_KEYDOWN:
        // Auto-repeat is ignored, as is Space during a mouse press, so one press yields one click.
        if (wParam == VK_SPACE && kind != BS_GROUPBOX && !st->tracking && !(lParam & user::key_was_down)) {
            st->space = true;
            set_highlight(hwnd, st, true);
        }
        return 0;
    case WM_KEYUP:
        // Space clicks on release, and only if it went down here; a key already held when the
        // focus arrived does nothing.
        if (wParam == VK_SPACE && st->space) {
            st->space = false;
            set_highlight(hwnd, st, false);
            clicked(hwnd, st);
        }
        return 0;
    case WM_CHAR: return 0;
    case BM_GETCHECK: return (is_check(kind) || is_radio(kind)) ? st->check : 0;
    case BM_SETCHECK: {
        // Out-of-range values are clamped, so 2 sent to a two-state button becomes 1.
        int value = std::clamp<int>(wParam, 0, (kind == BS_3STATE || kind == BS_AUTO3STATE) ? 2 : 1);
        // The tab stop follows the checked radio button, so Tab enters the group there. This runs
        // even when the value does not change.
        if (is_radio(kind)) {
            if (value) w->style |= WS_TABSTOP;
            else w->style &= ~DWORD(WS_TABSTOP);
        }
        if (value != st->check) {
            st->check = value;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    }
    // The mark occupies the low two bits, with 4 added for pressed and 8 for focused: a checked,
    // focused button answers 9.
    case BM_GETSTATE: return st->check | (st->highlight ? 0x0004 : 0) | (st->focused ? 0x0008 : 0);
    case BM_SETSTATE: set_highlight(hwnd, st, wParam != 0); return 0;
    case BM_SETSTYLE:
        // Replaces only the low word, which holds the button styles; window styles such as
        // WS_TABSTOP and WS_GROUP in the high word survive.
        w->style = (w->style & 0xFFFF0000u) | DWORD(wParam);
        if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

WINDOWPROC button_procedure() { return button_proc; }

}  // namespace controls
