// The single-line edit control: caret, selection by keyboard and mouse, the clipboard, and the
// notifications of the classic control.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "control_common.h"
#include "kernel/charset/charset.h"
#include "user/access_hooks.h"
#include "user/window.h"

namespace controls {

namespace {

// Handles the messages of a one-line text field, keeping the text in the window itself and the
// selection, scroll and undo record in an EditState. edit_proc looks up both and passes them to
// the helpers. Edits by keyboard, clipboard or EM_REPLACESEL meet in replace_selection, while undo
// and WM_SETTEXT write the text directly. All of these, like selection changes, end in refresh,
// which scrolls to the caret, moves it and asks for a repaint. Pixel positions come from a Layout
// computed afresh for each use; of its results only the scroll is kept.
constexpr int margin = 1;  // pixels between the border and the text on either side
constexpr int default_limit = 30000;

// Positions count bytes of the text and lie between characters, from 0 to the length. The undo
// fields hold one earlier state, not a history, and mean something only while can_undo is set.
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
    int sel_start() const { return std::min(anchor, caret); }
    int sel_end() const { return std::max(anchor, caret); }
    bool has_selection() const { return anchor != caret; }
};

// The control's text is the window's own, so that WM_GETTEXT reads it as for any window.
int length_of(const user::Window* w) { return int(w->text.size()); }

// The stars match the text in length, so an index into the text is also valid in what is shown.
std::string display_text(const user::Window* w) {
    if (w->style & ES_PASSWORD) return std::string(w->text.size(), '*');
    return w->text;
}

// x of every character boundary of `s`, from 0 (before the first) to s.size().
std::vector<int> boundaries(Measure& m, const std::string& s) {
    // Holds running sums of single-character widths: for two characters 6 and 7 pixels wide it is
    // 0, 6, 13. Even empty text yields one entry, which lets callers use back() without a check.
    std::vector<int> pos(s.size() + 1, 0);
    int widths[256];
    // -1 marks a byte value not measured yet, so each distinct character is measured once however
    // often it occurs.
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
    std::vector<int> pos;  // one boundary more than there are characters
    int origin = 0;  // x of the text's start in client coordinates
    int top = 0;     // y of the text
    int height = 0;  // of a line
    int avail = 0;   // width for text
    int client_width = 0;
    int client_height = 0;
};

int text_width_of(HWND hwnd, EditState* st, const std::string& s) {
    Measure m(hwnd, st->font);
    return boundaries(m, s).back();
}

// x of the caret's boundary, the caret held to the text.
int caret_x(EditState* st, const Layout& l) {
    return l.pos[size_t(std::clamp(st->caret, 0, int(l.pos.size()) - 1))];
}

// Text that fits is never scrolled. Otherwise a caret out of view is brought back with a quarter
// of the width to spare, so that the next keystrokes need not scroll again. With 200 pixels of
// text, 100 available and no scroll, a caret at 150 gives 150 - 100 + 25 = 75. From there, a caret
// moved to 40 gives 40 - 25 = 15.
void clamp_scroll(EditState* st, Layout& l, bool followCaret) {
    int tw = l.pos.back();
    if (tw <= l.avail) {
        st->scroll = 0;
        return;
    }
    if (followCaret) {
        int cx = caret_x(st, l);
        if (cx - st->scroll > l.avail) st->scroll = cx - l.avail + l.avail / 4;
        if (cx < st->scroll) st->scroll = std::max(0, cx - l.avail / 4);
    }
    // Keeps the margin to spare from scrolling past the end: in the same text a caret at 200 asks
    // for 125 and gets 100, which puts the end of the text at the right edge.
    st->scroll = std::clamp(st->scroll, 0, std::max(0, tw - l.avail));
    if (followCaret) {
        int cx = caret_x(st, l);
        if (cx - st->scroll > l.avail) st->scroll = cx - l.avail;
    }
}

// Besides measuring, this corrects st->scroll through clamp_scroll, even when followCaret is
// false. Painting and hit testing leave it false so that they don't pull the view to the caret.
Layout layout(HWND hwnd, user::Window* w, EditState* st, bool followCaret = false) {
    Layout l;
    RECT rc;
    GetClientRect(hwnd, &rc);
    l.client_width = rc.right;
    l.client_height = rc.bottom;
    l.avail = std::max(0, rc.right - 2 * margin);
    Measure m(hwnd, st->font);
    l.pos = boundaries(m, display_text(w));
    TEXTMETRIC tm = m.metrics();
    l.height = tm.tmHeight > 0 ? tm.tmHeight : 16;
    l.top = std::max(0, (rc.bottom - l.height) / 2);
    clamp_scroll(st, l, followCaret);
    int tw = l.pos.back();
    DWORD align = w->style & (ES_CENTER | ES_RIGHT);
    // Alignment applies only while the text fits; longer text is placed by the scroll alone. With
    // 100 pixels available, centred text of 40 starts at 1 + 30 = 31.
    if (tw <= l.avail && align == ES_CENTER)
        l.origin = margin + (l.avail - tw) / 2;
    else if (tw <= l.avail && align == ES_RIGHT)
        l.origin = margin + l.avail - tw;
    else
        l.origin = margin - st->scroll;
    return l;
}

// Without the focus there is no caret of this control to move, so focused must be set before this
// is called.
void place_caret(EditState* st, const Layout& l) {
    if (!st->focused) return;
    int x = l.origin + caret_x(st, l);
    // The caret is held to the last client column, since at the end of the text it could otherwise
    // fall outside the window and vanish.
    SetCaretPos(std::min(x, std::max(0, l.client_width - 1)), l.top);
}

void redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

// After the selection or the text changed: scroll to the caret, move it, repaint.
void refresh(HWND hwnd, user::Window* w, EditState* st, bool followCaret = true) {
    Layout l = layout(hwnd, w, st, followCaret);
    place_caret(st, l);
    redraw(hwnd);
    // Every change of the text or the caret comes through here.
    user::access_changed(hwnd);
}

// Finds the boundary nearest to x, so a click on the right half of a character lands after it. On
// a tie the left one wins, as the comparison is strict. An x outside the text gives its first or
// last boundary.
int hit(HWND hwnd, user::Window* w, EditState* st, int x) {
    Layout l = layout(hwnd, w, st);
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

// Skips the blanks before i, then the word before them: in "ab cd" it goes from 5 to 3, and from 3
// to 0.
int word_left(const std::string& s, int i) {
    while (i > 0 && is_space(s[size_t(i - 1)])) --i;
    while (i > 0 && !is_space(s[size_t(i - 1)])) --i;
    return i;
}

// Skips the rest of the word, then the blanks after it, to stop where the next word starts: in "ab
// cd" it goes from 0 to 3, then to 5.
int word_right(const std::string& s, int i) {
    int n = int(s.size());
    while (i < n && !is_space(s[size_t(i)])) ++i;
    while (i < n && is_space(s[size_t(i)])) ++i;
    return i;
}

// Callers may pass positions outside the text, such as caret - 1 at the start; they are clamped
// here. The anchor may lie after the caret, which is how a selection made leftwards is kept.
void set_selection(HWND hwnd, user::Window* w, EditState* st, int anchor, int caret,
                   bool followCaret = true) {
    int n = length_of(w);
    st->anchor = std::clamp(anchor, 0, n);
    st->caret = std::clamp(caret, 0, n);
    refresh(hwnd, w, st, followCaret);
}

std::string convert_case(const user::Window* w, std::string s) {
    if (w->style & ES_UPPERCASE)
        for (char& ch : s) ch = char(kernel::upper_char(static_cast<unsigned char>(ch)));
    else if (w->style & ES_LOWERCASE)
        for (char& ch : s) ch = char(kernel::lower_char(static_cast<unsigned char>(ch)));
    return s;
}

void refuse(HWND hwnd) {
    MessageBeep(0);
    user::notify_parent(hwnd, EN_MAXTEXT);
}

// Replaces the selection with `s`. User input is held to the limit and, without
// ES_AUTOHSCROLL, to the width of the control.
bool replace_selection(HWND hwnd, user::Window* w, EditState* st, std::string s, bool userInput) {
    // Case conversion and the cut at the first line end come before the limit and width checks, so
    // those judge the text that would really be inserted.
    s = convert_case(w, s);
    size_t stop = s.find_first_of("\r\n");
    if (stop != std::string::npos) s.resize(stop);
    int start = st->sel_start(), end = st->sel_end();
    // What remains once the selection is gone. With 6 characters, 2 of them selected, and a limit
    // of 8, kept is 4 and room is 4: a paste of 6 is cut to 4 and EN_MAXTEXT follows the change.
    int kept = length_of(w) - (end - start);
    bool maxed = false;
    if (kept + int(s.size()) > st->limit) {
        int room = std::max(0, st->limit - kept);
        if (room == 0 && !s.empty()) {
            refuse(hwnd);
            return false;
        }
        s.resize(size_t(room));
        maxed = true;
    }
    std::string next = w->text.substr(0, size_t(start)) + s + w->text.substr(size_t(end));
    // Only insertions are tested, so deleting works even when the text is already too wide. A
    // password is measured as the stars it is shown as. Text that doesn't fit is refused whole,
    // not cut.
    if (userInput && !(w->style & ES_AUTOHSCROLL) && !s.empty()) {
        std::string shown = (w->style & ES_PASSWORD) ? std::string(next.size(), '*') : next;
        RECT rc;
        GetClientRect(hwnd, &rc);
        if (text_width_of(hwnd, st, shown) > rc.right - 2 * margin) {
            refuse(hwnd);
            return false;
        }
    }
    // Inserting nothing at a bare caret leaves the undo record, the modified flag and the parent
    // undisturbed.
    if (next == w->text && start == end) {
        if (maxed) refuse(hwnd);
        return true;
    }
    // The record is taken before the text and selection change, since undo has to bring back both.
    st->undo_text = w->text;
    st->undo_anchor = st->anchor;
    st->undo_caret = st->caret;
    st->can_undo = true;
    w->text = std::move(next);
    st->anchor = st->caret = start + int(s.size());
    st->modified = true;
    // The parent hears EN_UPDATE before the repaint is requested and EN_CHANGE after it; undo and
    // WM_SETTEXT keep the same order.
    user::notify_parent(hwnd, EN_UPDATE);
    refresh(hwnd, w, st);
    user::notify_parent(hwnd, EN_CHANGE);
    if (maxed) refuse(hwnd);
    return true;
}

bool read_only(const user::Window* w) { return (w->style & ES_READONLY) != 0; }

void copy(HWND hwnd, user::Window* w, EditState* st) {
    if (!st->has_selection() || (w->style & ES_PASSWORD)) return;
    std::string s = w->text.substr(size_t(st->sel_start()), size_t(st->sel_end() - st->sel_start()));
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, DWORD(s.size() + 1));
    if (!mem) return;
    char* p = static_cast<char*>(GlobalLock(mem));
    std::memcpy(p, s.c_str(), s.size() + 1);
    GlobalUnlock(mem);
    // Until SetClipboardData takes the block it belongs to this function, which frees it if the
    // clipboard can't be opened. Afterwards the clipboard owns it and it must not be freed here.
    if (!OpenClipboard(hwnd)) {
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
    // With no line end, find_first_of gives npos and substr takes the whole text.
    for (char ch : text.substr(0, text.find_first_of("\r\n")))
        if (!kernel::is_control(static_cast<unsigned char>(ch))) line += ch;
    return line;
}

void paste(HWND hwnd, user::Window* w, EditState* st) {
    if (read_only(w)) return;
    if (!OpenClipboard(hwnd)) return;
    std::string s;
    bool have = false;
    if (HANDLE mem = GetClipboardData(CF_TEXT)) {
        if (const char* p = static_cast<const char*>(GlobalLock(mem))) {
            DWORD size = GlobalSize(mem);
            // The length is bounded by the block's size, in case another program left the text
            // without a NUL. The text is copied out because the block stays the clipboard's.
            s.assign(p, strnlen(p, size));
            have = true;
            GlobalUnlock(mem);
        }
    }
    // The clipboard is closed before the text changes, so it isn't held open while the parent
    // handles the notifications.
    CloseClipboard();
    if (have) replace_selection(hwnd, w, st, single_line_of(s), true);
}

void clear(HWND hwnd, user::Window* w, EditState* st) {
    if (read_only(w) || !st->has_selection()) return;
    replace_selection(hwnd, w, st, "", true);
}

// Ctrl+X and WM_CUT: a password is never cut, as it is never copied.
void cut(HWND hwnd, user::Window* w, EditState* st) {
    if (read_only(w) || (w->style & ES_PASSWORD)) return;
    copy(hwnd, w, st);
    clear(hwnd, w, st);
}

// Swaps the current state with the recorded one, and can_undo stays set: a second undo restores
// what the first took away.
void undo(HWND hwnd, user::Window* w, EditState* st) {
    if (read_only(w) || !st->can_undo) return;
    std::string before = w->text;
    int a = st->anchor, k = st->caret;
    w->text = st->undo_text;
    st->anchor = std::clamp(st->undo_anchor, 0, length_of(w));
    st->caret = std::clamp(st->undo_caret, 0, length_of(w));
    st->undo_text = before;
    st->undo_anchor = a;
    st->undo_caret = k;
    st->modified = true;
    user::notify_parent(hwnd, EN_UPDATE);
    refresh(hwnd, w, st);
    user::notify_parent(hwnd, EN_CHANGE);
}

void key_down(HWND hwnd, user::Window* w, EditState* st, WPARAM vk) {
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    int n = length_of(w);
    int caret = st->caret;
    // With Shift the anchor stays and the selection grows or shrinks; without it both ends go to
    // the new place and the selection is dropped.
    auto move = [&](int to) {
        if (shift) set_selection(hwnd, w, st, st->anchor, to);
        else set_selection(hwnd, w, st, to, to);
    };
    switch (vk) {
    case VK_LEFT:
        // Without Shift, an arrow key pressed on a selection goes to the edge of it on that side,
        // not one character on from the caret.
        if (ctrl) move(word_left(w->text, caret));
        else if (!shift && st->has_selection()) move(st->sel_start());
        else move(caret - 1);
        break;
    case VK_RIGHT:
        if (ctrl) move(word_right(w->text, caret));
        else if (!shift && st->has_selection()) move(st->sel_end());
        else move(caret + 1);
        break;
    case VK_HOME: move(0); break;
    case VK_END: move(n); break;
    case VK_DELETE:
        if (read_only(w)) break;
        if (shift) {
            copy(hwnd, w, st);
            clear(hwnd, w, st);
        } else if (st->has_selection()) {
            clear(hwnd, w, st);
        } else if (caret < n) {
            // The character after the caret is selected and then replaced with nothing. As the
            // undo record is taken after this, undoing brings the character back selected;
            // Backspace works the same way.
            st->anchor = caret;
            st->caret = caret + 1;
            replace_selection(hwnd, w, st, "", true);
        }
        break;
    case VK_INSERT:
        if (ctrl) copy(hwnd, w, st);
        else if (shift) paste(hwnd, w, st);
        break;
    default: break;
    }
}

void character(HWND hwnd, user::Window* w, EditState* st, WPARAM code) {
    unsigned char ch = static_cast<unsigned char>(code & 0xFF);
    switch (ch) {
    case 3: copy(hwnd, w, st); return;    // Ctrl+C
    case 22: paste(hwnd, w, st); return;  // Ctrl+V
    case 24: cut(hwnd, w, st); return;    // Ctrl+X
    case 26: undo(hwnd, w, st); return;   // Ctrl+Z
    case 8:                               // Backspace
        // replace_selection doesn't look at ES_READONLY, so each path of user input has to test it
        // first. EM_REPLACESEL doesn't test it and can change a read-only control.
        if (read_only(w)) return;
        if (st->has_selection()) {
            clear(hwnd, w, st);
        } else if (st->caret > 0) {
            st->anchor = st->caret - 1;
            replace_selection(hwnd, w, st, "", true);
        }
        return;
    default: break;
    }
    if (ch < 32 || ch == 127) return;  // Tab, Enter, Escape and the rest mean nothing here
    if (read_only(w)) return;
    replace_selection(hwnd, w, st, std::string(1, char(ch)), true);
}

void paint(HWND hwnd, user::Window* w, EditState* st) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    Layout l = layout(hwnd, w, st);
    RECT rc{0, 0, int16_t(l.client_width), int16_t(l.client_height)};
    fill_sys(hdc, rc, COLOR_WINDOW);
    HFONT old = select_font(hdc, st->font);
    // Keeps scrolled text out of the margins on both sides.
    IntersectClipRect(hdc, margin, 0, l.client_width - margin, l.client_height);
    std::string s = display_text(w);
    SetBkMode(hdc, OPAQUE);
    bool enabled = IsWindowEnabled(hwnd);
    COLORREF textColor = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    int a = st->sel_start(), b = st->sel_end();
    bool showSelection = st->focused && a != b;
    // Draws one run in its own colours, placed by the boundary where it starts; an empty run, such
    // as the one before a selection at 0, is skipped.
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
    EndPaint(hwnd, &ps);
}

// Also used when the font changes under the focus, as a caret's height is fixed when it is
// created. A new caret starts hidden, hence the ShowCaret.
void make_caret(HWND hwnd, user::Window* w, EditState* st) {
    Layout l = layout(hwnd, w, st);
    CreateCaret(hwnd, HBITMAP(), 1, l.height);
    place_caret(st, l);
    ShowCaret(hwnd);
}

LRESULT edit_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    user::Window* w = user::window_from_handle(hwnd);
    EditState* st = w ? state_of<EditState>(hwnd) : nullptr;
    // state_of gives null when the window already carries state of another type; such a window
    // gets default handling.
    if (!w || !st) return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        w->text = convert_case(w, w->text);
        return 0;
    case WM_PAINT: paint(hwnd, w, st); return 0;
    // Reports the background as erased because paint fills the whole client area itself, which
    // avoids flicker.
    case WM_ERASEBKGND: return 1;
    // Asks the dialog manager to leave arrow keys and characters to this control. Tab isn't
    // claimed, so it still moves between fields.
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETFOCUS:
        st->focused = true;
        make_caret(hwnd, w, st);
        redraw(hwnd);
        user::notify_parent(hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        st->focused = false;
        end_tracking(hwnd, st->tracking);
        DestroyCaret();
        redraw(hwnd);
        user::notify_parent(hwnd, EN_KILLFOCUS);
        return 0;
    case WM_SIZE: refresh(hwnd, w, st); return 0;
    case WM_ENABLE: redraw(hwnd); return 0;
    case WM_SETFONT:
        st->font = HFONT(wParam);
        if (st->focused) make_caret(hwnd, w, st);
        else layout(hwnd, w, st, true);
        if (LOWORD(lParam)) redraw(hwnd);
        return 0;
    case WM_GETFONT: return LRESULT(WORD(st->font));
    case WM_SETTEXT: {
        LPCSTR text = LPARAM_PTR(LPCSTR, lParam);
        w->text = convert_case(w, text ? text : "");
        // The old positions and undo record belong to the text just replaced, so they are dropped.
        // Text set by the program also counts as unmodified.
        st->anchor = st->caret = 0;
        st->scroll = 0;
        st->modified = false;
        st->can_undo = false;
        user::notify_parent(hwnd, EN_UPDATE);
        refresh(hwnd, w, st);
        user::notify_parent(hwnd, EN_CHANGE);
        return TRUE;
    }
    case WM_KEYDOWN: key_down(hwnd, w, st, wParam); return 0;
    case WM_CHAR: character(hwnd, w, st, wParam); return 0;
    case WM_LBUTTONDOWN: {
        if (GetFocus() != hwnd) SetFocus(hwnd);
        int x = int16_t(LOWORD(lParam));
        int pos = hit(hwnd, w, st, x);
        if (wParam & MK_SHIFT) set_selection(hwnd, w, st, st->anchor, pos);
        else set_selection(hwnd, w, st, pos, pos);
        st->tracking = true;
        // With the capture, a drag goes on outside the window until the button is released, the
        // focus is lost or WM_CANCELMODE arrives.
        SetCapture(hwnd);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (st->tracking) {
            // The x is signed because a captured mouse can be left of the window: 0xFFFB means -5.
            // The hit may then be a boundary out of view, and set_selection scrolls to it.
            int pos = hit(hwnd, w, st, int16_t(LOWORD(lParam)));
            if (pos != st->caret) set_selection(hwnd, w, st, st->anchor, pos);
        }
        return 0;
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
        end_tracking(hwnd, st->tracking);
        return 0;
    case WM_LBUTTONDBLCLK: {
        if (GetFocus() != hwnd) SetFocus(hwnd);
        int pos = hit(hwnd, w, st, int16_t(LOWORD(lParam)));
        const std::string& s = w->text;
        int n = int(s.size());
        // A click after the last character takes that character; in empty text this gives -1 and
        // nothing is selected.
        int at = pos < n ? pos : pos - 1;
        if (at < 0) return 0;
        bool space = is_space(s[size_t(at)]);
        // Grows both ways over characters of the same kind, so a double click on blanks selects
        // the blanks: in "ab  cd", position 3 gives 2 to 4.
        int a = at, b = at;
        while (a > 0 && is_space(s[size_t(a - 1)]) == space) --a;
        while (b < n && is_space(s[size_t(b)]) == space) ++b;
        set_selection(hwnd, w, st, a, b);
        return 0;
    }
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            SetCursor(LoadCursor(HINSTANCE(), IDC_IBEAM));
            return TRUE;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    case EM_GETSEL: return MAKELONG(st->sel_start(), st->sel_end());
    case EM_SETSEL: {
        // Start in the low word, end in the high word, in either order; -1 as the start
        // removes the selection, ends beyond the text stand for its end.
        int start = LOWORD(lParam), end = HIWORD(lParam);
        if (start == 0xFFFF) {
            // A wParam other than 0 sets the selection without scrolling to the caret.
            set_selection(hwnd, w, st, st->caret, st->caret, wParam == 0);
            return 1;
        }
        set_selection(hwnd, w, st, start, end, wParam == 0);
        return 1;
    }
    case EM_REPLACESEL: {
        LPCSTR text = LPARAM_PTR(LPCSTR, lParam);
        replace_selection(hwnd, w, st, text ? text : "", false);
        return 0;
    }
    // 0 stands for the largest limit, 65535. Text already longer is not cut.
    case EM_LIMITTEXT: st->limit = wParam ? int(wParam) : 0xFFFF; return 0;
    case EM_GETMODIFY: return st->modified ? TRUE : FALSE;
    case EM_SETMODIFY: st->modified = wParam != 0; return 0;
    case WM_COPY: copy(hwnd, w, st); return 0;
    case WM_CUT: cut(hwnd, w, st); return 0;
    case WM_PASTE: paste(hwnd, w, st); return 0;
    case WM_CLEAR: clear(hwnd, w, st); return 0;
    case WM_UNDO: undo(hwnd, w, st); return st->can_undo ? TRUE : FALSE;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

WINDOWPROC edit_procedure() { return edit_proc; }

}  // namespace controls
