/*
 * Keeps the program's single caret and inverts it into a window's pixels just for the moment they
 * are presented. The caret functions all work on one shared record and mark the caret's area as
 * changed, so that it is presented again. A change that moves or hides the caret marks the old
 * place first, while the record still describes it; a move or a show marks the new place
 * afterwards.
 */
#include "caret.h"

#include "gdi/profile.h"
#include "paint.h"

namespace user {

namespace {

// The position is relative to the owner's client area. `hidden` starts at 1, so a new caret needs
// one ShowCaret before it appears.
struct Caret {
    HWND owner;
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    int hidden = 1;  // ShowCaret and HideCaret nest: shown while 0
};

Caret caret;

// The caret's rectangle in its top-level window's pixels, clipped to what the owner shows.
bool caret_rect(Window*& top, Region& area) {
    Window* w = window_from_handle(caret.owner);
    if (!w || caret.hidden > 0 || !really_visible(w)) return false;
    top = top_level_of(w);
    IRect c = client_rect_in_top(w);
    area = visible_client_region(w);
    area.intersect(IRect{c.left + caret.x, c.top + caret.y, c.left + caret.x + caret.width,
                         c.top + caret.y + caret.height});
    return !area.empty();
}

void mark_caret() {
    Window* top = nullptr;
    Region area;
    if (caret_rect(top, area)) mark_changed(top, area.bounds());
}

}  // namespace

void with_caret_drawn(Window* top, const IRect& dirty, const std::function<void(const IRect&)>& present) {
    Window* caretTop = nullptr;
    Region area;
    if (!caret_rect(caretTop, area) || caretTop != top || area.bounds().intersect(dirty).empty()) {
        present(dirty);
        return;
    }
    // Inverting twice restores the pixels: 0x00FF00 becomes 0xFF00FF and then 0x00FF00 again. The
    // area is in logical units and is scaled first, because `pixels` is addressed in device
    // pixels.
    auto invert = [&] {
        for (const IRect& logical : area.rects()) {
            IRect r = gdi::screen_scale().device(logical);
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x)
                    if (top->pixels.inside(x, y)) top->pixels.set(x, y, top->pixels.at(x, y) ^ 0xFFFFFF);
        }
    };
    invert();
    present(dirty.unite(area.bounds()));
    invert();
}

void show_caret_after_painting(Window* top) { mark_caret(); }

// A caret that belongs to another window is left as it is.
void caret_window_destroyed(HWND hwnd) {
    if (caret.owner == hwnd) caret = Caret{};
}

}  // namespace user

using namespace user;

// Replaces whatever caret there was, whichever window owned it. The bitmap is ignored, and a width
// or height of 0 or less becomes the system's border size. Nothing is marked at the end, as the
// new caret is still hidden.
BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
    if (!IsWindow(hwnd)) return FALSE;
    mark_caret();
    caret = Caret{};
    caret.owner = hwnd;
    caret.width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
    caret.height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
    return TRUE;
}

void DestroyCaret() {
    mark_caret();
    caret = Caret{};
}

void SetCaretPos(int x, int y) {
    mark_caret();
    caret.x = x;
    caret.y = y;
    mark_caret();
}

void GetCaretPos(POINT* point) {
    if (point) *point = {int16_t(caret.x), int16_t(caret.y)};
}

// A null `hwnd` stands for the owner. The count stops at 0, so extra calls are not saved up: after
// two HideCaret calls on a shown caret, two ShowCaret calls are needed however often it was shown
// before.
void ShowCaret(HWND hwnd) {
    if (!caret.owner || (hwnd && hwnd != caret.owner)) return;
    if (caret.hidden > 0) --caret.hidden;
    mark_caret();
}

// Marked before the count rises, because `caret_rect` reports nothing for a hidden caret and the
// old image would stay on screen.
void HideCaret(HWND hwnd) {
    if (!caret.owner || (hwnd && hwnd != caret.owner)) return;
    mark_caret();
    ++caret.hidden;
}
