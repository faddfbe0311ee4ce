// Static controls: text (wrapped or not, with '&' mnemonics), icons, filled rectangles and
// frames. They sit on a dialog's white (COLOR_WINDOW) background.
#include <windows.h>

#include <cstdlib>

#include "control_common.h"
#include "user/window.h"

namespace controls {

namespace {

struct StaticState : user::WindowExtension {
    HFONT font;
    HICON icon;
};

// The kinds are values in the low four bits, not flags to combine; SS_NOPREFIX lies above them and
// is tested on its own.
int kind_of(DWORD style) { return int(style & 0x0F); }

// The control's text names the icon: "#12" loads resource number 12, other text is taken as a
// resource name. Empty text gives a null handle.
HICON load_named_icon(user::Window* w) {
    const std::string& name = w->text;
    if (name.empty()) return HICON();
    if (name[0] == '#') return LoadIcon(w->instance, MAKEINTRESOURCE(std::atoi(name.c_str() + 1)));
    return LoadIcon(w->instance, name.c_str());
}

// The control takes the system icon size and keeps its top left corner, whatever size it was
// created with. If no icon loads, its size stays as it was.
void size_to_icon(HWND hwnd, user::Window* w, StaticState* st) {
    st->icon = load_named_icon(w);
    if (!st->icon) return;
    int cx = GetSystemMetrics(SM_CXICON), cy = GetSystemMetrics(SM_CYICON);
    MoveWindow(hwnd, w->rect.left, w->rect.top, cx, cy, FALSE);
}

void paint(HWND hwnd, user::Window* w, StaticState* st) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    int kind = kind_of(w->style);
    switch (kind) {
    case SS_BLACKRECT: fill_sys(hdc, rc, COLOR_WINDOWFRAME); break;
    case SS_GRAYRECT: fill_sys(hdc, rc, COLOR_BTNSHADOW); break;
    case SS_WHITERECT: fill_color(hdc, rc, RGB(255, 255, 255)); break;
    case SS_BLACKFRAME: frame_color(hdc, rc, GetSysColor(COLOR_WINDOWFRAME)); break;
    case SS_GRAYFRAME: frame_color(hdc, rc, GetSysColor(COLOR_BTNSHADOW)); break;
    case SS_WHITEFRAME: frame_color(hdc, rc, RGB(255, 255, 255)); break;
    case SS_ICON:
        // The icon and text cases fill the background themselves, since WM_ERASEBKGND only reports
        // it as done.
        fill_sys(hdc, rc, COLOR_WINDOW);
        if (st->icon) DrawIcon(hdc, 0, 0, st->icon);
        break;
    default: {
        fill_sys(hdc, rc, COLOR_WINDOW);
        UINT format;
        switch (kind) {
        case SS_CENTER: format = DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS; break;
        case SS_RIGHT: format = DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS; break;
        case SS_SIMPLE: format = DT_LEFT | DT_SINGLELINE; break;
        // Does not wrap, but without DT_SINGLELINE the line breaks in the text still start new
        // lines, unlike SS_SIMPLE.
        case SS_LEFTNOWORDWRAP: format = DT_LEFT | DT_EXPANDTABS; break;
        default: format = DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS; break;
        }
        // Otherwise DrawText takes '&' as the mark of a mnemonic and underlines the next
        // character.
        if (w->style & SS_NOPREFIX) format |= DT_NOPREFIX;
        HFONT old = select_font(hdc, st->font);
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        DrawText(hdc, w->text.c_str(), -1, &rc, format);
        SelectObject(hdc, old);
        break;
    }
    }
    EndPaint(hwnd, &ps);
}

LRESULT static_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    user::Window* w = user::window_from_handle(hwnd);
    StaticState* st = w ? state_of<StaticState>(hwnd) : nullptr;
    if (!w || !st) return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        if (kind_of(w->style) == SS_ICON) size_to_icon(hwnd, w, st);
        return 0;
    case WM_PAINT: paint(hwnd, w, st); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_SETTEXT: {
        // The default handling stores the new text first, because size_to_icon reads the icon's
        // name from w->text.
        LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
        if (kind_of(w->style) == SS_ICON) size_to_icon(hwnd, w, st);
        InvalidateRect(hwnd, nullptr, FALSE);
        return r;
    }
    // The text color depends on the enabled state, so the control must be drawn again.
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_SETFONT:
        st->font = HFONT(wParam);
        if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_GETFONT: return LRESULT(WORD(st->font));
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

WINDOWPROC static_procedure() { return static_proc; }

}  // namespace controls
