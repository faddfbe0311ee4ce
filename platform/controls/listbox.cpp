// The list box: single selection, sorted or in insertion order, with keyboard, mouse, wheel
// and a scroll bar. Thousands of items stay fast: sorted insertion by binary search, and only
// the visible rows are painted.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "control_common.h"
#include "kernel/charset/charset.h"
#include "listbox_internal.h"
#include "user/access_hooks.h"

namespace controls {

namespace {

user::Window* window_of(HWND hwnd) { return user::window_from_handle(hwnd); }

int count_of(ListState* st) { return int(st->items.size()); }

// Measured on first use and kept in the state; zero means not yet measured, which is how
// WM_SETFONT forces a new measurement.
int item_height(HWND hwnd, ListState* st) {
    if (st->item_height <= 0) {
        Measure m(hwnd, st->font);
        TEXTMETRIC tm = m.metrics();
        // At least 1, because Rows divides by the item height.
        st->item_height = std::max(1, tm.tmHeight + tm.tmExternalLeading);
    }
    return st->item_height;
}

}  // namespace

// A snapshot: the first item shown is copied in, so Rows taken before a call to set_top no longer
// describe the list after it.
Rows rows_of(HWND hwnd, ListState* st) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    return Rows{item_height(hwnd, st), rc.right, rc.bottom, st->top};
}

namespace {

// Only marks the non-client area as dirty; the bar itself is drawn while WM_NCPAINT is handled.
void repaint_scrollbar(HWND hwnd) {
    if (user::Window* w = window_of(hwnd))
        if (w->style & WS_VSCROLL) w->nonclient_dirty = true;
}

// The list and its scroll bar are drawn again.
void repaint(HWND hwnd, ListState* st) {
    if (!st->redraw) return;
    InvalidateRect(hwnd, nullptr, FALSE);
    repaint_scrollbar(hwnd);
}

// An item put in at `index` moves the rows shown from there down; one below the last row shown
// changes the scroll bar alone.
void repaint_from(HWND hwnd, ListState* st, int index) {
    if (!st->redraw) return;
    Rows rows = rows_of(hwnd, st);
    // An item put in above the first one shown still pushes every visible row down, so the area
    // never starts above the top row.
    RECT moved = rows.rect(std::max(index, st->top));
    moved.bottom = int16_t(rows.client_height);
    if (moved.top < moved.bottom) InvalidateRect(hwnd, &moved, FALSE);
    repaint_scrollbar(hwnd);
}

// Takes -1 for no item and rows scrolled out of view, and does nothing for them, so callers can
// pass the selection unchecked.
void repaint_item(HWND hwnd, ListState* st, int index) {
    if (!st->redraw || index < st->top || index < 0) return;
    Rows rows = rows_of(hwnd, st);
    RECT row = rows.rect(index);
    if (row.top >= rows.client_height) return;
    InvalidateRect(hwnd, &row, FALSE);
}

// Scrolls as little as possible: an item above the view becomes the first row, one below it the
// last whole row. With top 5 and 10 whole rows, item 17 gives top 8, showing 8 to 17.
void ensure_visible(HWND hwnd, ListState* st, int index) {
    if (index < 0 || index >= count_of(st)) return;
    int rows = full_rows(hwnd, st);
    if (index < st->top) set_top(hwnd, st, index);
    else if (index >= st->top + rows) set_top(hwnd, st, index - rows + 1);
}

bool notifies(HWND hwnd) {
    user::Window* w = window_of(hwnd);
    return w && (w->style & LBS_NOTIFY);
}

// The user picked `index`: it becomes the selection and the current item, in view.
void choose(HWND hwnd, ListState* st, int index) {
    int n = count_of(st);
    if (n == 0) return;
    // Callers may pass positions beyond either end, as the arrow and page keys do; they land on
    // the first or last item.
    index = std::clamp(index, 0, n - 1);
    int before = st->sel;
    // The focus rectangle and the highlight can be on different items, so each is moved by itself,
    // with both its old row and its new one repainted.
    if (st->caret != index) {
        repaint_item(hwnd, st, st->caret);
        st->caret = index;
        repaint_item(hwnd, st, index);
    }
    if (before != index) {
        repaint_item(hwnd, st, before);
        st->sel = index;
        repaint_item(hwnd, st, index);
    }
    ensure_visible(hwnd, st, index);
    if (before != index) user::access_changed(hwnd);
    // Told last, when selection, caret and scroll position are settled, so a parent that queries
    // the list in response gets the new item. Picking the item already selected sends nothing.
    if (before != index && notifies(hwnd)) user::notify_parent(hwnd, LBN_SELCHANGE);
}

// Gives -1 for the blank space below the last item as well as for heights above the list.
int index_at(HWND hwnd, ListState* st, int y) {
    int i = rows_of(hwnd, st).index_at(y);
    return i >= 0 && i < count_of(st) ? i : -1;
}

// The item is cut to the length of the prefix because lstrcmpi compares whole strings. Case is
// ignored, and an empty prefix matches every item.
bool prefix_matches(const std::string& item, LPCSTR prefix) {
    size_t n = std::strlen(prefix);
    if (item.size() < n) return false;
    std::string head = item.substr(0, n);
    return lstrcmpi(head.c_str(), prefix) == 0;
}

// Searches from the item behind `after`, wraps round and tries `after` itself last: with 5 items
// and `after` 3 the order is 4, 0, 1, 2, 3. A position outside the list, such as -1, starts at
// item 0.
int find_prefix(ListState* st, int after, LPCSTR prefix) {
    int n = count_of(st);
    if (n == 0 || !prefix) return LB_ERR;
    int start = (after < 0 || after >= n) ? 0 : after + 1;
    for (int k = 0; k < n; ++k) {
        int i = (start + k) % n;
        if (prefix_matches(st->items[size_t(i)], prefix)) return i;
    }
    return LB_ERR;
}

// The index must already lie between 0 and the count; callers check it. The capacity keeps every
// index within the int16_t that the messages carry.
int insert_at(HWND hwnd, ListState* st, int index, std::string text) {
    if (count_of(st) >= listbox_capacity) return LB_ERRSPACE;
    st->items.insert(st->items.begin() + index, std::move(text));
    // Selection and caret stay with their items, which move down by one when the new item goes in
    // at or above them.
    if (st->sel >= index) ++st->sel;
    // The count already includes the new item, so the first item of an empty list leaves the caret
    // at 0 instead of pushing it past the end.
    if (st->caret >= index && count_of(st) > 1) ++st->caret;
    repaint_from(hwnd, st, index);
    user::access_changed(hwnd);
    return index;
}

int add_string(HWND hwnd, ListState* st, LPCSTR text) {
    std::string s = text ? text : "";
    user::Window* w = window_of(hwnd);
    int index = count_of(st);
    // In the order of lstrcmpi, after the items equal to it: items that come in already in
    // order are appended after one comparison with the last.
    if (w && (w->style & LBS_SORT) && !st->items.empty() && kernel::collate_cp1252(st->items.back(), s, true) > 0) {
        // The last item is known to sort after the new one, so it is left out of the search and
        // serves as the fallback place. Adding C to A, C, C, E searches the first three and gives
        // index 3, just before E. The search relies on the items being in order already.
        auto it = std::upper_bound(st->items.begin(), st->items.end() - 1, s,
                                   [](const std::string& a, const std::string& b) {
                                       return kernel::collate_cp1252(a, b, true) < 0;
                                   });
        index = int(it - st->items.begin());
    }
    return insert_at(hwnd, st, index, std::move(s));
}

void paint(HWND hwnd, ListState* st) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    HFONT old = select_font(hdc, st->font);
    Rows rows = rows_of(hwnd, st);
    int h = rows.item_height;
    int n = count_of(st);
    bool enabled = IsWindowEnabled(hwnd);
    SetBkMode(hdc, TRANSPARENT);
    // Only rows touching the invalid area are drawn: the start is rounded down and the end up.
    // With 16-pixel rows and an area from 20 to 50, rows 1 to 3 are painted.
    int first = std::max(0, ps.rcPaint.top / h);
    int last = std::min(rows.touched(), (ps.rcPaint.bottom + h - 1) / h);
    for (int row = first; row < last; ++row) {
        int i = st->top + row;
        RECT r = rows.rect(i);
        // Rows past the last item must be filled here, since WM_ERASEBKGND reports the background
        // as done without drawing anything.
        if (i >= n) {
            fill_sys(hdc, r, COLOR_WINDOW);
            continue;
        }
        bool selected = i == st->sel;
        fill_sys(hdc, r, selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
        SetTextColor(hdc, GetSysColor(!enabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        const std::string& s = st->items[size_t(i)];
        TextOut(hdc, 2, r.top, s.c_str(), int(s.size()));
        if (st->focused && i == st->caret) DrawFocusRect(hdc, &r);
    }
    // An empty list still shows that it has the focus, with the rectangle on its blank first row.
    if (st->focused && n == 0) {
        RECT r = rows.rect(st->top);
        DrawFocusRect(hdc, &r);
    }
    SelectObject(hdc, old);
    EndPaint(hwnd, &ps);
}

void key_down(HWND hwnd, ListState* st, WPARAM vk) {
    int n = count_of(st);
    if (n == 0) return;
    int rows = full_rows(hwnd, st);
    // A page is one row less than fits, so one row of the old view stays as context; at least 1 so
    // that the keys still move in a very low list.
    int page = std::max(1, rows - 1);
    int cur = st->sel >= 0 ? st->sel : -1;
    int to;
    switch (vk) {
    // With nothing selected, the first arrow key selects the caret item itself instead of stepping
    // away from it.
    case VK_UP: to = cur < 0 ? st->caret : cur - 1; break;
    case VK_DOWN: to = cur < 0 ? st->caret : cur + 1; break;
    case VK_PRIOR: to = (cur < 0 ? st->caret : cur) - page; break;
    case VK_NEXT: to = (cur < 0 ? st->caret : cur) + page; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = n - 1; break;
    default: return;
    }
    choose(hwnd, st, to);
}

// Selects the next item starting with the typed character, ignoring case. Typing it again steps
// through the matches.
void character(HWND hwnd, ListState* st, WPARAM code) {
    unsigned char c = static_cast<unsigned char>(code & 0xFF);
    if (c <= ' ') return;
    unsigned char up = kernel::upper_char(c);
    int n = count_of(st);
    int from = st->sel >= 0 ? st->sel : -1;
    for (int k = 1; k <= n; ++k) {
        // Begins after the selection and comes back to it last: with 4 items and item 2 selected
        // the order is 3, 0, 1, 2. With no selection it begins at item 0.
        int i = ((from < 0 ? -1 : from) + k + n) % n;
        const std::string& s = st->items[size_t(i)];
        if (!s.empty() && kernel::upper_char(static_cast<unsigned char>(s[0])) == up) {
            choose(hwnd, st, i);
            return;
        }
    }
}

// Targets may lie outside the list, because set_top limits them; SB_BOTTOM relies on this by
// passing the item count.
void vscroll(HWND hwnd, ListState* st, WPARAM code, LPARAM lParam) {
    int rows = full_rows(hwnd, st);
    switch (code) {
    case SB_LINEUP: set_top(hwnd, st, st->top - 1); break;
    case SB_LINEDOWN: set_top(hwnd, st, st->top + 1); break;
    case SB_PAGEUP: set_top(hwnd, st, st->top - rows); break;
    case SB_PAGEDOWN: set_top(hwnd, st, st->top + rows); break;
    case SB_TOP: set_top(hwnd, st, 0); break;
    case SB_BOTTOM: set_top(hwnd, st, count_of(st)); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: set_top(hwnd, st, LOWORD(lParam)); break;
    default: break;
    }
}

void mouse_track(HWND hwnd, ListState* st, int y) {
    Rows rows = rows_of(hwnd, st);
    int index;
    // Beyond an edge the target is the row just out of view, and choosing it scrolls by one. With
    // top 5 and 10 whole rows, a move above picks item 4 and one below picks item 15.
    if (y < 0) index = st->top - 1;
    else if (y >= rows.client_height) index = st->top + rows.full();
    else index = rows.index_at(y);
    int n = count_of(st);
    if (n == 0) return;
    // Dragging over the blank space below the items picks the last one, whereas a press there
    // picks nothing.
    choose(hwnd, st, std::clamp(index, 0, n - 1));
}

LRESULT listbox_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    user::Window* w = window_of(hwnd);
    ListState* st = w ? state_of<ListState>(hwnd) : nullptr;
    if (!w || !st) return DefWindowProc(hwnd, message, wParam, lParam);
    // The count before the message is handled; code that has changed the items must call count_of
    // again.
    int n = count_of(st);
    switch (message) {
    case WM_CREATE:
        st->redraw = !(w->style & LBS_NOREDRAW);
        return 0;
    case WM_PAINT: paint(hwnd, st); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_NCPAINT:
        DefWindowProc(hwnd, message, wParam, lParam);
        paint_listbox_scrollbar(hwnd, st);
        return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
        st->focused = true;
        repaint_item(hwnd, st, n ? st->caret : 0);
        if (notifies(hwnd)) user::notify_parent(hwnd, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        st->focused = false;
        end_tracking(hwnd, st->tracking);
        repaint_item(hwnd, st, n ? st->caret : 0);
        if (notifies(hwnd)) user::notify_parent(hwnd, LBN_KILLFOCUS);
        return 0;
    case WM_SIZE:
        // A taller window lowers the highest allowed top: 20 items at top 12 with 8 rows move to
        // top 10 when 10 rows fit.
        set_top(hwnd, st, st->top);
        repaint(hwnd, st);
        return 0;
    case WM_ENABLE:
        repaint(hwnd, st);
        return 0;
    case WM_SETREDRAW:
        st->redraw = wParam != 0;
        // Changes made while drawing was off invalidated nothing, so the whole list is repainted
        // once it is on again.
        if (st->redraw) {
            repaint(hwnd, st);
        }
        return 0;
    case WM_SETFONT: {
        st->font = HFONT(wParam);
        st->item_height = 0;
        item_height(hwnd, st);
        set_top(hwnd, st, st->top);
        if (LOWORD(lParam)) {
            repaint(hwnd, st);
        }
        return 0;
    }
    case WM_GETFONT: return LRESULT(WORD(st->font));
    case WM_KEYDOWN: key_down(hwnd, st, wParam); return 0;
    case WM_CHAR: character(hwnd, st, wParam); return 0;
    case WM_VSCROLL: vscroll(hwnd, st, wParam, lParam); return 0;
    case WM_MOUSEWHEEL: {
        // Small wheel movements add up until they make a line, at three lines per WHEEL_DELTA of
        // 120. Two steps of 30 make 60, which scrolls one line, uses up 40 and leaves 20.
        st->wheel_rest += int16_t(wParam);
        int lines = st->wheel_rest * 3 / WHEEL_DELTA;
        if (lines != 0) {
            st->wheel_rest -= lines * WHEEL_DELTA / 3;
            set_top(hwnd, st, st->top - lines);
        }
        return 0;
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        if (wParam == HTVSCROLL) {
            scrollbar_press(hwnd, st, int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam)));
            return 0;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_LBUTTONDOWN: {
        if (GetFocus() != hwnd) SetFocus(hwnd);
        // SetFocus runs message handlers that may destroy this window, and the state must not be
        // touched after that.
        if (!IsWindow(hwnd)) return 0;
        int i = index_at(hwnd, st, int16_t(HIWORD(lParam)));
        if (i >= 0) choose(hwnd, st, i);
        st->tracking = true;
        // Capture keeps the mouse moves coming when the pointer leaves the window, which scrolling
        // by dragging depends on.
        SetCapture(hwnd);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (st->drag != ListState::Drag::None) scrollbar_drag(hwnd, st, int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam)));
        else if (st->tracking) mouse_track(hwnd, st, int16_t(HIWORD(lParam)));
        return 0;
    case WM_LBUTTONUP:
        if (st->drag != ListState::Drag::None) {
            scrollbar_release(hwnd, st);
        } else {
            end_tracking(hwnd, st->tracking);
        }
        return 0;
    case WM_CANCELMODE:
        if (st->drag != ListState::Drag::None) scrollbar_release(hwnd, st);
        st->tracking = false;
        if (GetCapture() == hwnd) ReleaseCapture();
        return 0;
    case WM_LBUTTONDBLCLK: {
        if (GetFocus() != hwnd) SetFocus(hwnd);
        int i = index_at(hwnd, st, int16_t(HIWORD(lParam)));
        if (i < 0) return 0;
        choose(hwnd, st, i);
        if (notifies(hwnd)) user::notify_parent(hwnd, LBN_DBLCLK);
        return 0;
    }
    case LB_ADDSTRING: return add_string(hwnd, st, LPARAM_PTR(LPCSTR, lParam));
    case LB_INSERTSTRING: {
        int index = int16_t(wParam);
        // An index of -1 appends. The caller's place is used even in a list with LBS_SORT.
        if (index == -1) index = n;
        if (index < 0 || index > n) return LB_ERR;
        LPCSTR text = LPARAM_PTR(LPCSTR, lParam);
        return insert_at(hwnd, st, index, text ? text : "");
    }
    case LB_DELETESTRING: {
        int index = int16_t(wParam);
        if (index < 0 || index >= n) return LB_ERR;
        st->items.erase(st->items.begin() + index);
        // Deleting the selected item leaves no selection; the one that takes its place is not
        // selected.
        if (st->sel == index) st->sel = -1;
        else if (st->sel > index) --st->sel;
        if (st->caret > index) --st->caret;
        // The caret stays at its position when its own item goes, and steps back only if that was
        // the last: with 5 items, deleting item 4 moves it to 3. In an empty list it is 0.
        st->caret = std::clamp(st->caret, 0, std::max(0, count_of(st) - 1));
        set_top(hwnd, st, st->top);
        repaint(hwnd, st);
        user::access_changed(hwnd);
        return count_of(st);
    }
    case LB_RESETCONTENT:
        st->items.clear();
        st->items.shrink_to_fit();
        st->sel = -1;
        st->caret = 0;
        st->top = 0;
        repaint(hwnd, st);
        user::access_changed(hwnd);
        return LB_OKAY;
    case LB_GETCOUNT: return n;
    case LB_GETCURSEL: return st->sel >= 0 ? st->sel : LB_ERR;
    case LB_SETCURSEL: {
        int index = int16_t(wParam);
        // Any index outside the list, -1 included, clears the selection but leaves the caret, and
        // the answer is LB_ERR even when clearing was the intent.
        if (index < 0 || index >= n) {
            repaint_item(hwnd, st, st->sel);
            st->sel = -1;
            user::access_changed(hwnd);
            return LB_ERR;
        }
        repaint_item(hwnd, st, st->sel);
        repaint_item(hwnd, st, st->caret);
        // Selection and caret move together as in choose, but the parent gets no LBN_SELCHANGE for
        // a change made by message.
        st->sel = st->caret = index;
        repaint_item(hwnd, st, index);
        ensure_visible(hwnd, st, index);
        user::access_changed(hwnd);
        return index;
    }
    case LB_GETSEL: {
        int index = int16_t(wParam);
        if (index < 0 || index >= n) return LB_ERR;
        return index == st->sel ? 1 : 0;
    }
    case LB_SETSEL: return LB_ERR;  // multiple selection only
    case LB_GETTEXT: {
        int index = int16_t(wParam);
        char* buffer = LPARAM_PTR(char*, lParam);
        if (index < 0 || index >= n || !buffer) return LB_ERR;
        const std::string& s = st->items[size_t(index)];
        // The terminating zero is copied too, so the buffer needs one byte more than LB_GETTEXTLEN
        // reports.
        std::memcpy(buffer, s.c_str(), s.size() + 1);
        return LRESULT(s.size());
    }
    case LB_GETTEXTLEN: {
        int index = int16_t(wParam);
        if (index < 0 || index >= n) return LB_ERR;
        return LRESULT(st->items[size_t(index)].size());
    }
    case LB_FINDSTRING: return find_prefix(st, int16_t(wParam), LPARAM_PTR(LPCSTR, lParam));
    case LB_SELECTSTRING: {
        int i = find_prefix(st, int16_t(wParam), LPARAM_PTR(LPCSTR, lParam));
        if (i == LB_ERR) return LB_ERR;
        // Goes through LB_SETCURSEL so that caret, scrolling and repainting follow the same path;
        // the index found is the answer.
        return SendMessage(hwnd, LB_SETCURSEL, WPARAM(i), 0);
    }
    case LB_GETTOPINDEX: return st->top;
    case LB_SETTOPINDEX: {
        int index = int16_t(wParam);
        // An empty list accepts any index that is not negative, and set_top then keeps it at 0.
        if (index < 0 || (index >= n && n > 0)) return LB_ERR;
        set_top(hwnd, st, index);
        return LB_OKAY;
    }
    case LB_GETITEMRECT: {
        int index = int16_t(wParam);
        RECT* r = LPARAM_PTR(RECT*, lParam);
        if (index < 0 || index >= n || !r) return LB_ERR;
        *r = rows_of(hwnd, st).rect(index);
        return LB_OKAY;
    }
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

int full_rows(HWND hwnd, ListState* st) { return rows_of(hwnd, st).full(); }

// The highest top that still fills the view: 20 items with 8 whole rows give 12. It is 0 when
// everything fits.
int max_top(HWND hwnd, ListState* st) { return std::max(0, count_of(st) - full_rows(hwnd, st)); }

// Also called with the current top after the size, font or item count changes, to bring it back
// into range. When the top does not change nothing is repainted, so those callers repaint for
// themselves.
void set_top(HWND hwnd, ListState* st, int top) {
    top = std::clamp(top, 0, max_top(hwnd, st));
    if (top == st->top) return;
    st->top = top;
    repaint(hwnd, st);
}

WINDOWPROC listbox_procedure() { return listbox_proc; }

}  // namespace controls
