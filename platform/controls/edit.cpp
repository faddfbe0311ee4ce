// The single-line edit control: caret, selection by keyboard and mouse, the clipboard, and the
// notifications of the classic control.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "control_common.h"
#include "kernel/charset/charset.h"
#include "user/window.h"

namespace controls {

namespace {

constexpr int margin = 1;  // pixels between the border and the text on either side
constexpr int default_limit = 30000;

struct EditState : user::WindowExtension {
    int anchor = 0;  // the fixed end of the selection
    int caret = 0;   // the moving end, where the caret is
    int scroll = 0;  // pixels of text scrolled off to the left
    HFONT font;
    int limit = default_limit;
    bool focused = false;
    bool tracking = false;
    bool modified = false;
    bool can_undo = false;
    std::string undo_text;
    int undo_anchor = 0;
    int undo_caret = 0;
};

struct Ctx {
    HWND hwnd;
    user::Window* w;
    EditState* st;
    DWORD style() const { return w->style; }
    std::string& text() { return w->text; }
    int length() const { return int(w->text.size()); }
    int sel_start() const { return std::min(st->anchor, st->caret); }
    int sel_end() const { return std::max(st->anchor, st->caret); }
    bool has_selection() const { return st->anchor != st->caret; }
};

std::string display_text(const Ctx& c) {
    if (c.w->style & ES_PASSWORD) return std::string(c.w->text.size(), '*');
    return c.w->text;
}

// x of every character boundary of `s`, from 0 (before the first) to s.size().
std::vector<int> boundaries(Measure& m, const std::string& s) {
    std::vector<int> pos(s.size() + 1, 0);
    int widths[256];
    std::fill(std::begin(widths), std::end(widths), -1);
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char ch = static_cast<unsigned char>(s[i]);
        if (widths[ch] < 0) {
            char one = char(ch);
            widths[ch] = m.width(&one, 1);
        }
        pos[i + 1] = pos[i] + widths[ch];
    }
    return pos;
}

struct Layout {
    std::vector<int> pos;
    int origin = 0;  // x of the text's start in client coordinates
    int top = 0;     // y of the text
    int height = 0;  // of a line
    int avail = 0;   // width for text
    int client_width = 0;
    int client_height = 0;
};

int text_width_of(Ctx& c, const std::string& s) {
    Measure m(c.hwnd, c.st->font);
    return boundaries(m, s).back();
}

void clamp_scroll(Ctx& c, Layout& l, bool followCaret) {
    int tw = l.pos.back();
    if (tw <= l.avail) {
        c.st->scroll = 0;
        return;
    }
    if (followCaret) {
        int cx = l.pos[size_t(std::clamp(c.st->caret, 0, c.length()))];
        if (cx - c.st->scroll > l.avail) c.st->scroll = cx - l.avail + l.avail / 4;
        if (cx < c.st->scroll) c.st->scroll = std::max(0, cx - l.avail / 4);
    }
    c.st->scroll = std::clamp(c.st->scroll, 0, std::max(0, tw - l.avail));
    if (followCaret) {
        int cx = l.pos[size_t(std::clamp(c.st->caret, 0, c.length()))];
        if (cx - c.st->scroll > l.avail) c.st->scroll = cx - l.avail;
    }
}

Layout layout(Ctx& c, bool followCaret = false) {
    Layout l;
    RECT rc;
    GetClientRect(c.hwnd, &rc);
    l.client_width = rc.right;
    l.client_height = rc.bottom;
    l.avail = std::max(0, rc.right - 2 * margin);
    Measure m(c.hwnd, c.st->font);
    l.pos = boundaries(m, display_text(c));
    TEXTMETRIC tm = m.metrics();
    l.height = tm.tmHeight > 0 ? tm.tmHeight : 16;
    l.top = std::max(0, (rc.bottom - l.height) / 2);
    clamp_scroll(c, l, followCaret);
    int tw = l.pos.back();
    DWORD align = c.w->style & (ES_CENTER | ES_RIGHT);
    if (tw <= l.avail && align == ES_CENTER)
        l.origin = margin + (l.avail - tw) / 2;
    else if (tw <= l.avail && align == ES_RIGHT)
        l.origin = margin + l.avail - tw;
    else
        l.origin = margin - c.st->scroll;
    return l;
}

void place_caret(Ctx& c, const Layout& l) {
    if (!c.st->focused) return;
    int i = std::clamp(c.st->caret, 0, c.length());
    int x = l.origin + l.pos[size_t(i)];
    SetCaretPos(std::min(x, std::max(0, l.client_width - 1)), l.top);
}

void redraw(Ctx& c) { InvalidateRect(c.hwnd, nullptr, FALSE); }

// After the selection or the text changed: scroll to the caret, move it, repaint.
void refresh(Ctx& c, bool followCaret = true) {
    Layout l = layout(c, followCaret);
    place_caret(c, l);
    redraw(c);
}

int hit(Ctx& c, int x) {
    Layout l = layout(c);
    int best = 0, bestDistance = 1 << 30;
    for (size_t i = 0; i < l.pos.size(); ++i) {
        int d = std::abs(l.origin + l.pos[i] - x);
        if (d < bestDistance) {
            bestDistance = d;
            best = int(i);
        }
    }
    return best;
}

bool is_space(char ch) { return ch == ' ' || ch == '\t'; }

int word_left(const std::string& s, int i) {
    while (i > 0 && is_space(s[size_t(i - 1)])) --i;
    while (i > 0 && !is_space(s[size_t(i - 1)])) --i;
    return i;
}

int word_right(const std::string& s, int i) {
    int n = int(s.size());
    while (i < n && !is_space(s[size_t(i)])) ++i;
    while (i < n && is_space(s[size_t(i)])) ++i;
    return i;
}

void set_selection(Ctx& c, int anchor, int caret, bool followCaret = true) {
    int n = c.length();
    c.st->anchor = std::clamp(anchor, 0, n);
    c.st->caret = std::clamp(caret, 0, n);
    refresh(c, followCaret);
}

std::string convert_case(const Ctx& c, std::string s) {
    if (c.w->style & ES_UPPERCASE)
        for (char& ch : s) ch = char(kernel::upper_char(static_cast<unsigned char>(ch)));
    else if (c.w->style & ES_LOWERCASE)
        for (char& ch : s) ch = char(kernel::lower_char(static_cast<unsigned char>(ch)));
    return s;
}

void refuse(Ctx& c) {
    MessageBeep(0);
    user::notify_parent(c.hwnd, EN_MAXTEXT);
}

// Replaces the selection with `s`. User input is held to the limit and, without
// ES_AUTOHSCROLL, to the width of the control.
bool replace_selection(Ctx& c, std::string s, bool userInput) {
    s = convert_case(c, s);
    size_t stop = s.find_first_of("\r\n");
    if (stop != std::string::npos) s.resize(stop);
    int start = c.sel_start(), end = c.sel_end();
    int kept = c.length() - (end - start);
    bool maxed = false;
    if (kept + int(s.size()) > c.st->limit) {
        int room = std::max(0, c.st->limit - kept);
        if (room == 0 && !s.empty()) {
            refuse(c);
            return false;
        }
        s.resize(size_t(room));
        maxed = true;
    }
    std::string next = c.text().substr(0, size_t(start)) + s + c.text().substr(size_t(end));
    if (userInput && !(c.w->style & ES_AUTOHSCROLL) && !s.empty()) {
        std::string shown = (c.w->style & ES_PASSWORD) ? std::string(next.size(), '*') : next;
        RECT rc;
        GetClientRect(c.hwnd, &rc);
        if (text_width_of(c, shown) > rc.right - 2 * margin) {
            refuse(c);
            return false;
        }
    }
    if (next == c.text() && start == end) {
        if (maxed) refuse(c);
        return true;
    }
    c.st->undo_text = c.text();
    c.st->undo_anchor = c.st->anchor;
    c.st->undo_caret = c.st->caret;
    c.st->can_undo = true;
    c.text() = std::move(next);
    c.st->anchor = c.st->caret = start + int(s.size());
    c.st->modified = true;
    user::notify_parent(c.hwnd, EN_UPDATE);
    refresh(c);
    user::notify_parent(c.hwnd, EN_CHANGE);
    if (maxed) refuse(c);
    return true;
}

bool read_only(const Ctx& c) { return (c.w->style & ES_READONLY) != 0; }

void copy(Ctx& c) {
    if (!c.has_selection() || (c.w->style & ES_PASSWORD)) return;
    std::string s = c.text().substr(size_t(c.sel_start()), size_t(c.sel_end() - c.sel_start()));
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, DWORD(s.size() + 1));
    if (!mem) return;
    char* p = static_cast<char*>(GlobalLock(mem));
    std::memcpy(p, s.c_str(), s.size() + 1);
    GlobalUnlock(mem);
    if (!OpenClipboard(c.hwnd)) {
        GlobalFree(mem);
        return;
    }
    EmptyClipboard();
    SetClipboardData(CF_TEXT, mem);
    CloseClipboard();
}

// A paste into a line: the text up to its first line end, without control characters.
std::string single_line_of(const std::string& text) {
    std::string line;
    for (char ch : text.substr(0, text.find_first_of("\r\n")))
        if (!kernel::is_control(static_cast<unsigned char>(ch))) line += ch;
    return line;
}

void paste(Ctx& c) {
    if (read_only(c)) return;
    if (!OpenClipboard(c.hwnd)) return;
    std::string s;
    bool have = false;
    if (HANDLE mem = GetClipboardData(CF_TEXT)) {
        if (const char* p = static_cast<const char*>(GlobalLock(mem))) {
            DWORD size = GlobalSize(mem);
            s.assign(p, strnlen(p, size));
            have = true;
            GlobalUnlock(mem);
        }
    }
    CloseClipboard();
    if (have) replace_selection(c, single_line_of(s), true);
}

void clear(Ctx& c) {
    if (read_only(c) || !c.has_selection()) return;
    replace_selection(c, "", true);
}

void undo(Ctx& c) {
    if (read_only(c) || !c.st->can_undo) return;
    std::string before = c.text();
    int a = c.st->anchor, k = c.st->caret;
    c.text() = c.st->undo_text;
    c.st->anchor = std::clamp(c.st->undo_anchor, 0, c.length());
    c.st->caret = std::clamp(c.st->undo_caret, 0, c.length());
    c.st->undo_text = before;
    c.st->undo_anchor = a;
    c.st->undo_caret = k;
    c.st->modified = true;
    user::notify_parent(c.hwnd, EN_UPDATE);
    refresh(c);
    user::notify_parent(c.hwnd, EN_CHANGE);
}

void key_down(Ctx& c, WPARAM vk) {
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    int n = c.length();
    int caret = c.st->caret;
    auto move = [&](int to) {
        if (shift) set_selection(c, c.st->anchor, to);
        else set_selection(c, to, to);
    };
    switch (vk) {
    case VK_LEFT:
        if (ctrl) move(word_left(c.text(), caret));
        else if (!shift && c.has_selection()) move(c.sel_start());
        else move(caret - 1);
        break;
    case VK_RIGHT:
        if (ctrl) move(word_right(c.text(), caret));
        else if (!shift && c.has_selection()) move(c.sel_end());
        else move(caret + 1);
        break;
    case VK_HOME: move(0); break;
    case VK_END: move(n); break;
    case VK_DELETE:
        if (read_only(c)) break;
        if (shift) {
            copy(c);
            clear(c);
        } else if (c.has_selection()) {
            clear(c);
        } else if (caret < n) {
            c.st->anchor = caret;
            c.st->caret = caret + 1;
            replace_selection(c, "", true);
        }
        break;
    case VK_INSERT:
        if (ctrl) copy(c);
        else if (shift) paste(c);
        break;
    default: break;
    }
}

void character(Ctx& c, WPARAM code) {
    unsigned char ch = static_cast<unsigned char>(code & 0xFF);
    switch (ch) {
    case 3: copy(c); return;          // Ctrl+C
    case 22: paste(c); return;        // Ctrl+V
    case 24:                          // Ctrl+X
        if (!read_only(c) && !(c.w->style & ES_PASSWORD)) {
            copy(c);
            clear(c);
        }
        return;
    case 26: undo(c); return;  // Ctrl+Z
    case 8:                    // Backspace
        if (read_only(c)) return;
        if (c.has_selection()) {
            clear(c);
        } else if (c.st->caret > 0) {
            c.st->anchor = c.st->caret - 1;
            replace_selection(c, "", true);
        }
        return;
    default: break;
    }
    if (ch < 32 || ch == 127) return;  // Tab, Enter, Escape and the rest mean nothing here
    if (read_only(c)) return;
    replace_selection(c, std::string(1, char(ch)), true);
}

void paint(Ctx& c) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(c.hwnd, &ps);
    Layout l = layout(c);
    RECT rc{0, 0, int16_t(l.client_width), int16_t(l.client_height)};
    fill_sys(hdc, rc, COLOR_WINDOW);
    HFONT old = select_font(hdc, c.st->font);
    IntersectClipRect(hdc, margin, 0, l.client_width - margin, l.client_height);
    std::string s = display_text(c);
    SetBkMode(hdc, OPAQUE);
    bool enabled = IsWindowEnabled(c.hwnd);
    COLORREF textColor = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    int a = c.sel_start(), b = c.sel_end();
    bool showSelection = c.st->focused && a != b;
    auto draw = [&](int from, int to, bool selected) {
        if (to <= from) return;
        SetTextColor(hdc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : textColor);
        SetBkColor(hdc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        TextOut(hdc, l.origin + l.pos[size_t(from)], l.top, s.c_str() + from, to - from);
    };
    int n = int(s.size());
    if (showSelection) {
        draw(0, a, false);
        draw(a, b, true);
        draw(b, n, false);
    } else {
        draw(0, n, false);
    }
    SelectObject(hdc, old);
    EndPaint(c.hwnd, &ps);
}

void make_caret(Ctx& c) {
    Layout l = layout(c);
    CreateCaret(c.hwnd, HBITMAP(), 1, l.height);
    place_caret(c, l);
    ShowCaret(c.hwnd);
}

LRESULT edit_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    user::Window* w = user::window_from_handle(hwnd);
    EditState* st = w ? state_of<EditState>(hwnd) : nullptr;
    if (!w || !st) return DefWindowProc(hwnd, message, wParam, lParam);
    Ctx c{hwnd, w, st};
    switch (message) {
    case WM_CREATE:
        w->text = convert_case(c, w->text);
        return 0;
    case WM_PAINT: paint(c); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETFOCUS:
        st->focused = true;
        make_caret(c);
        redraw(c);
        user::notify_parent(hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        st->focused = false;
        end_tracking(hwnd, st->tracking);
        DestroyCaret();
        redraw(c);
        user::notify_parent(hwnd, EN_KILLFOCUS);
        return 0;
    case WM_SIZE: refresh(c); return 0;
    case WM_ENABLE: redraw(c); return 0;
    case WM_SETFONT:
        st->font = HFONT(wParam);
        if (st->focused) make_caret(c);
        else layout(c, true);
        if (LOWORD(lParam)) redraw(c);
        return 0;
    case WM_GETFONT: return LRESULT(WORD(st->font));
    case WM_SETTEXT: {
        LPCSTR text = LPARAM_PTR(LPCSTR, lParam);
        w->text = convert_case(c, text ? text : "");
        st->anchor = st->caret = 0;
        st->scroll = 0;
        st->modified = false;
        st->can_undo = false;
        user::notify_parent(hwnd, EN_UPDATE);
        refresh(c);
        user::notify_parent(hwnd, EN_CHANGE);
        return TRUE;
    }
    case WM_KEYDOWN: key_down(c, wParam); return 0;
    case WM_CHAR: character(c, wParam); return 0;
    case WM_LBUTTONDOWN: {
        if (GetFocus() != hwnd) SetFocus(hwnd);
        int x = int16_t(LOWORD(lParam));
        int pos = hit(c, x);
        if (wParam & MK_SHIFT) set_selection(c, st->anchor, pos);
        else set_selection(c, pos, pos);
        st->tracking = true;
        SetCapture(hwnd);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (st->tracking) {
            int pos = hit(c, int16_t(LOWORD(lParam)));
            if (pos != st->caret) set_selection(c, st->anchor, pos);
        }
        return 0;
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
        end_tracking(hwnd, st->tracking);
        return 0;
    case WM_LBUTTONDBLCLK: {
        if (GetFocus() != hwnd) SetFocus(hwnd);
        int pos = hit(c, int16_t(LOWORD(lParam)));
        const std::string& s = w->text;
        int n = int(s.size());
        int at = pos < n ? pos : pos - 1;
        if (at < 0) return 0;
        bool space = is_space(s[size_t(at)]);
        int a = at, b = at;
        while (a > 0 && is_space(s[size_t(a - 1)]) == space) --a;
        while (b < n && is_space(s[size_t(b)]) == space) ++b;
        set_selection(c, a, b);
        return 0;
    }
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            SetCursor(LoadCursor(HINSTANCE(), IDC_IBEAM));
            return TRUE;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    case EM_GETSEL: return MAKELONG(c.sel_start(), c.sel_end());
    case EM_SETSEL: {
        // Start in the low word, end in the high word, in either order; -1 as the start
        // removes the selection, ends beyond the text stand for its end.
        int start = LOWORD(lParam), end = HIWORD(lParam);
        if (start == 0xFFFF) {
            set_selection(c, st->caret, st->caret, wParam == 0);
            return 1;
        }
        set_selection(c, start, end, wParam == 0);
        return 1;
    }
    case EM_REPLACESEL: {
        LPCSTR text = LPARAM_PTR(LPCSTR, lParam);
        replace_selection(c, text ? text : "", false);
        return 0;
    }
    case EM_LIMITTEXT: st->limit = wParam ? int(wParam) : 0xFFFF; return 0;
    case EM_GETMODIFY: return st->modified ? TRUE : FALSE;
    case EM_SETMODIFY: st->modified = wParam != 0; return 0;
    case WM_COPY: copy(c); return 0;
    case WM_CUT:
        if (!read_only(c) && !(w->style & ES_PASSWORD)) {
            copy(c);
            clear(c);
        }
        return 0;
    case WM_PASTE: paste(c); return 0;
    case WM_CLEAR: clear(c); return 0;
    case WM_UNDO: undo(c); return st->can_undo ? TRUE : FALSE;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

WINDOWPROC edit_procedure() { return edit_proc; }

}  // namespace controls
