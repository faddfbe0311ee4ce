// Building dialogs from templates, and running them modally or modeless.
#include <algorithm>

#include "dialog.h"
#include "dialog_growth.h"
#include "kernel/translations.h"
#include "user/focus.h"
#include "kernel/procedures.h"
#include "user/metrics.h"
#include "user/queue.h"
#include "user/resource_lookup.h"

namespace user {

namespace {

constexpr int screenDpi = 96;

// The dialog font of a template, made at the screen's 96 dots per inch; 0 for the system font.
HFONT template_font(const DialogTemplate& t) {
    if (t.point_size <= 0) return HFONT();
    LOGFONT lf{};
    // Points become pixels, rounded to the nearest: 8 points give (768 + 36) / 72 = 11. The
    // negative sign asks for that character height, without the internal leading.
    lf.lfHeight = int16_t(-((t.point_size * screenDpi + 36) / 72));
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    lstrcpyn(lf.lfFaceName, t.face_name ? t.face_name : "Helv", LF_FACESIZE);
    return CreateFontIndirect(&lf);
}

// A template's own font gives the dialog units the width of its average letter, capitals and
// small letters alike (8-point Helv: 6 by 13 pixels); the system font its average width.
void font_units(HFONT font, int& width, int& height) {
    HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    HFONT old = font ? SelectObject(ic, font) : HFONT();
    TEXTMETRIC tm{};
    GetTextMetrics(ic, &tm);
    width = tm.tmAveCharWidth;
    if (font) {
        constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        // The 52 letters' width over 26 is twice their average; adding 1 before halving rounds it.
        // A width of 338 pixels gives 13, then 7.
        width = (LOWORD(GetTextExtent(ic, letters, 52)) / 26 + 1) / 2;
        SelectObject(ic, old);
    }
    DeleteDC(ic);
    // Both units stay at least 1, even if the metrics could not be read and are still zero, so
    // that coordinates scaled by them do not all collapse to 0.
    width = std::max(width, 1);
    height = std::max<int>(tm.tmHeight, 1);
}

// Converts a template to pixels. The font is made first, because its size defines the units that
// every coordinate is scaled by. The layout returned owns that font until build_dialog hands it to
// the dialog or deletes it.
DialogLayout layout_from_template(const DialogTemplate& t, HWND owner) {
    DialogLayout layout;
    layout.style = (t.style | WS_POPUP) & ~WS_CHILD;
    layout.ex_style = (t.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0;
    layout.caption = t.caption ? t.caption : "";
    layout.font = template_font(t);
    layout.owns_font = bool(layout.font);
    font_units(layout.font, layout.base_width, layout.base_height);
    int bx = layout.base_width, by = layout.base_height;
    // A unit is a quarter of the base width across and an eighth of the base height down,
    // fractions dropped. With a base of 6 by 13, 50 units across are 75 pixels and 14 units down
    // are 22.
    auto x = [bx](int units) { return units * bx / 4; };
    auto y = [by](int units) { return units * by / 8; };

    // The position is relative to the owner's client area, unless the template asks for the
    // screen; the size is that of the client area.
    int originX = 0, originY = 0;
    take_desktop_position(owner);
    if (Window* o = window_from_handle(owner); o && !(t.style & DS_ABSALIGN))
        client_origin_on_screen(o, originX, originY);
    layout.client = {originX + x(t.x), originY + y(t.y), originX + x(t.x + t.cx),
                     originY + y(t.y + t.cy)};
    for (const DialogItemTemplate& item : t.items) {
        DialogItemLayout l;
        l.class_name = item.class_name ? item.class_name : "static";
        l.text = item.text ? item.text : "";
        l.id = item.id;
        // Right and bottom edges are converted from the sums, not from the sizes, so items that
        // touch in units also touch in pixels. With a base width of 6, x 1 and cx 1 give the edges
        // 1 and 3.
        l.rect = {x(item.x), y(item.y), x(item.x + item.cx), y(item.y + item.cy)};
        l.style = item.style;
        layout.items.push_back(std::move(l));
    }
    return layout;
}

// The window rectangle around a client area, kept on the screen.
IRect window_around(const DialogLayout& layout) {
    Decoration d = decoration_for(layout.style, layout.ex_style, false, false);
    IRect r{layout.client.left - d.left, layout.client.top - d.top, layout.client.right + d.right,
            layout.client.bottom + d.bottom};
    int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    int dx = 0, dy = 0;
    // The right and bottom edges are pulled in first, then the left and top have the last word, so
    // a dialog too large for the screen keeps its top-left corner visible. On a 640-pixel screen,
    // 600 to 700 moves by -60, while -20 to 700 ends up starting at 0.
    if (r.right > sw) dx = sw - r.right;
    if (r.left + dx < 0) dx = -r.left;
    if (r.bottom > sh) dy = sh - r.bottom;
    if (r.top + dy < 0) dy = -r.top;
    return r.offset(dx, dy);
}

DLGPROC dialog_procedure_of(FARPROC procedure) {
    return reinterpret_cast<DLGPROC>(kernel::procedure_address(procedure.token));
}

HWND create_from_template(HINSTANCE instance, LPCSTR name, HWND owner, FARPROC procedure,
                          LPARAM initParam) {
    const DialogTemplate* t = find_dialog_template(name);
    DLGPROC dlgproc = dialog_procedure_of(procedure);
    if (!t || !dlgproc) return HWND();
    return build_dialog(layout_from_template(*t, owner), owner, instance, dlgproc, initParam,
                        std::make_unique<DialogExtension>());
}

}  // namespace

// Takes over the layout's font when owns_font is set: it goes to the dialog's extension, or is
// deleted here if the window cannot be created. Messages sent on the way run the program's code,
// which may destroy the dialog, hence the repeated IsWindow tests.
HWND build_dialog(const DialogLayout& given, HWND owner, HINSTANCE instance, DLGPROC procedure,
                  LPARAM initParam, std::unique_ptr<DialogExtension> extension) {
    register_dialog_class();
    DialogLayout layout = given;
    // Widening comes before window_around, so that it is the widened dialog that is kept on the
    // screen.
    if (kernel::translations_active()) widen_layout(layout, widening_for_texts(layout));
    IRect r = window_around(layout);
    // Created hidden whatever its style says, so that the controls are in place and WM_INITDIALOG
    // has been handled before anything shows.
    HWND hwnd = CreateWindowEx(layout.ex_style, dialog_class_name, layout.caption.c_str(),
                               layout.style & ~WS_VISIBLE, r.left, r.top, r.width(), r.height(),
                               owner, HMENU(), instance, nullptr);
    Window* w = window_from_handle(hwnd);
    if (!w) {
        if (layout.owns_font) DeleteObject(layout.font);
        return HWND();
    }
    extension->procedure = procedure;
    extension->font = layout.font;
    extension->owns_font = layout.owns_font;
    extension->base_width = layout.base_width;
    extension->base_height = layout.base_height;
    extension->wide_per_mille = layout.wide_per_mille;
    DialogExtension* d = extension.get();
    w->extension = std::move(extension);

    HFONT font = layout.font ? layout.font : HFONT(GetStockObject(SYSTEM_FONT));
    SendMessage(hwnd, WM_SETFONT, WORD(font), FALSE);
    for (const DialogItemLayout& item : layout.items) {
        DWORD style = (item.style | WS_CHILD | WS_VISIBLE) & ~WS_POPUP;
        HWND control = CreateWindowEx(0, item.class_name.c_str(), item.text.c_str(), style,
                                      item.rect.left, item.rect.top, item.rect.width(),
                                      item.rect.height(), hwnd, HMENU(WORD(item.id)), instance,
                                      nullptr);
        if (!control) {
            // A dialog without one of its controls would not work as its procedure expects.
            DestroyWindow(hwnd);
            return HWND();
        }
        SendMessage(control, WM_SETFONT, WORD(font), FALSE);
        // The low four bits are a button's kind but mean other things in other classes, so the
        // class is tested too. The first default button in the template wins.
        if (!d->default_id && (item.style & 0x0F) == BS_DEFPUSHBUTTON &&
            lstrcmpi(item.class_name.c_str(), "button") == 0)
            d->default_id = item.id;
    }
    if (!IsWindow(hwnd)) return HWND();

    HWND first = GetNextDlgTabItem(hwnd, HWND(), FALSE);
    LRESULT focusFirst = SendMessage(hwnd, WM_INITDIALOG, WORD(first), initParam);
    if (!IsWindow(hwnd)) return HWND();
    // A nonzero answer to WM_INITDIALOG asks for the focus to go to the first tab item; zero means
    // the procedure has placed it itself.
    if (focusFirst && first && IsWindow(first)) set_dialog_focus(hwnd, first);
    // The procedure may have called EndDialog during WM_INITDIALOG; such a dialog is not shown.
    if ((layout.style & WS_VISIBLE) && dialog_of(hwnd) && !dialog_of(hwnd)->ended)
        ShowWindow(hwnd, SW_SHOWNORMAL);
    return hwnd;
}

int run_modal_dialog(HWND dialog, HWND owner, bool ownerWasDisabled) {
    DialogExtension* d = dialog_of(dialog);
    // A modal dialog is shown even if its template lacks WS_VISIBLE, since the user could not
    // otherwise close it.
    if (d && !d->ended && !IsWindowVisible(dialog)) ShowWindow(dialog, SW_SHOWNORMAL);
    bool quit = false;
    int quitCode = 0;
    // The record is looked up anew each round, because a dispatched message may destroy the
    // dialog. It is then null, the loop ends and the result is IDCANCEL.
    while ((d = dialog_of(dialog)) && !d->ended) {
        MSG m;
        if (!GetMessage(&m, HWND(), 0, 0)) {
            quit = true;
            quitCode = int(m.wParam);
            break;
        }
        if (!IsDialogMessage(dialog, &m)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }
    // The program is ending under the dialog: as if the user had cancelled it.
    int result = d && d->ended ? d->result : IDCANCEL;
    // The owner is enabled and activated before the dialog goes: a disabled owner could not take
    // the activation, which would pass to some other window.
    if (owner && !ownerWasDisabled) EnableWindow(owner, TRUE);
    if (IsWindow(owner)) SetActiveWindow(owner);
    if (IsWindow(dialog)) DestroyWindow(dialog);
    // This loop swallowed the WM_QUIT, so it is posted again with its code for the loop outside to
    // end as well.
    if (quit) PostQuitMessage(quitCode);
    return result;
}

}  // namespace user

using namespace user;

HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, FARPROC dialogProc) {
    return CreateDialogParam(instance, templateName, owner, dialogProc, 0);
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, FARPROC dialogProc,
                       LPARAM initParam) {
    return create_from_template(instance, templateName, owner, dialogProc, initParam);
}

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, FARPROC dialogProc) {
    return DialogBoxParam(instance, templateName, owner, dialogProc, 0);
}

int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, FARPROC dialogProc,
                   LPARAM initParam) {
    // Checked before the owner is touched, so these failures leave nothing to undo.
    if (!find_dialog_template(templateName) || !dialog_procedure_of(dialogProc)) return -1;
    if (owner && !IsWindow(owner)) return -1;
    // The owner takes no input while the dialog is up.
    bool ownerWasDisabled = owner && !IsWindowEnabled(owner);
    if (owner) EnableWindow(owner, FALSE);
    HWND dialog = create_from_template(instance, templateName, owner, dialogProc, initParam);
    if (!dialog) {
        if (owner && !ownerWasDisabled) EnableWindow(owner, TRUE);
        return -1;
    }
    return run_modal_dialog(dialog, owner, ownerWasDisabled);
}

// Only marks the dialog and keeps the result. The window lives on until the current message has
// been handled, when run_modal_dialog sees the mark, reads the result and destroys it. A modeless
// dialog has no such loop, so there its window stays.
void EndDialog(HWND dialog, int result) {
    DialogExtension* d = dialog_of(dialog);
    if (!d) return;
    d->ended = true;
    d->result = result;
}
