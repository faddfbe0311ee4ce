// Update regions, window device contexts and presenting changed pixels.
#include "paint.h"

#include <algorithm>
#include <unordered_map>

#include "caret.h"
#include "gdi/gdi_internal.h"
#include "gdi/profile.h"

namespace user {

namespace {

IRect client_box(Window* w) { return {0, 0, w->client.width(), w->client.height()}; }

// Device contexts handed out by GetDC, GetWindowDC and BeginPaint, with their windows.
std::unordered_map<HDC, HWND>& open_dcs() {
    // Filled by make_dc and emptied by finish_dc. It holds handles, not pointers, so a window
    // destroyed while its context is open is found to be gone instead of being used.
    static std::unordered_map<HDC, HWND> dcs;
    return dcs;
}

// Cuts `area` down to the client rectangle of each ancestor, walking up until a top-level window
// or a parent handle that no longer resolves. Everything is in the top-level window's pixel
// coordinates.
Region ancestors_clip(Window* w, IRect area) {
    Region region(area);
    for (Window* a = w->is_child() ? window_from_handle(w->parent) : nullptr; a;
         a = a->is_child() ? window_from_handle(a->parent) : nullptr)
        region.intersect(client_rect_in_top(a));
    return region;
}

// Removes the visible siblings that come later in the parent's list, which therefore count as
// lying above this window. Only children with WS_CLIPSIBLINGS are cut this way.
void clip_siblings(Window* w, Region& region) {
    if (!w->is_child() || !(w->style & WS_CLIPSIBLINGS)) return;
    Window* parent = window_from_handle(w->parent);
    if (!parent) return;
    auto& siblings = parent->children;
    auto it = std::find(siblings.begin(), siblings.end(), w->handle);
    for (++it; it < siblings.end(); ++it) {
        Window* s = window_from_handle(*it);
        if (s && s->visible) region.subtract(window_rect_in_top(s));
    }
}

// A child has no pixels of its own: the context draws into those of its top-level window, and
// origin and clip confine it to its place there. Registering it is what lets finish_dc and
// ReleaseDC recognise it later.
HDC make_dc(Window* w, Region clip, int originX, int originY) {
    Window* top = top_level_of(w);
    if (!top) return HDC();
    HDC hdc = gdi::create_pixmap_dc(&top->pixels, originX, originY, clip, gdi::screen_scale());
    if (hdc) open_dcs()[hdc] = w->handle;
    return hdc;
}

// Releases a window's context; what it drew is to be presented. A context that drew nothing,
// such as one that only measured text, changed no pixel: false then.
bool finish_dc(HDC hdc) {
    auto& dcs = open_dcs();
    auto it = dcs.find(hdc);
    if (it == dcs.end()) return false;
    Window* w = window_from_handle(it->second);
    dcs.erase(it);
    bool drew = gdi::pixmap_dc_drew(hdc);
    // Released before the window is checked, so the context does not outlive its use even when the
    // window has been destroyed.
    gdi::release_pixmap_dc(hdc);
    if (!w || !drew) return false;
    Window* top = top_level_of(w);
    if (!top) return false;
    // Marks the bounds of the window's whole visible part, not just the pixels that were touched.
    mark_changed(top, visible_window_region(w).bounds());
    show_caret_after_painting(top);
    return true;
}

}  // namespace

void invalidate(Window* w, const IRect* rect, bool erase) {
    IRect area = rect ? rect->intersect(client_box(w)) : client_box(w);
    if (area.empty()) return;
    w->update.add(area);
    // Stays set until painted or validated: a later call with `erase` false does not take back an
    // earlier request to erase.
    if (erase) w->erase_pending = true;
    if (w->style & WS_CLIPCHILDREN) return;
    for (HWND h : w->children) {
        Window* c = window_from_handle(h);
        if (!c || !c->visible) continue;
        // From this window's client coordinates to the child's: the child's position and its own
        // decoration both come off. For a child at 10,20 with its client area at 2,2, the point
        // 10,20 becomes -2,-2; the recursive call clips such negative parts to the client box.
        IRect inChild = area.intersect(c->rect).offset(-c->rect.left - c->client.left,
                                                       -c->rect.top - c->client.top);
        if (!area.intersect(c->rect).empty()) {
            c->nonclient_dirty = true;
            invalidate(c, &inChild, erase);
        }
    }
}

// Unlike invalidate, it goes down to hidden children as well and pays no heed to WS_CLIPCHILDREN.
void invalidate_all(Window* w) {
    w->nonclient_dirty = true;
    w->update = Region(client_box(w));
    w->erase_pending = true;
    for (HWND h : w->children)
        if (Window* c = window_from_handle(h)) invalidate_all(c);
}

Region visible_client_region(Window* w) {
    Region region = ancestors_clip(w, client_rect_in_top(w));
    if (w->style & WS_CLIPCHILDREN)
        for (HWND h : w->children) {
            Window* c = window_from_handle(h);
            if (c && c->visible) region.subtract(window_rect_in_top(c));
        }
    clip_siblings(w, region);
    return region;
}

Region visible_window_region(Window* w) {
    Region region = ancestors_clip(w, window_rect_in_top(w));
    clip_siblings(w, region);
    return region;
}

// Walks the windows depth first with a stack, parent before children and children in list order,
// so later siblings paint over earlier ones. The top-level windows are stacked in reverse so that
// the first in their list is popped first.
Window* next_window_to_paint(HWND filter) {
    std::vector<HWND> pending;
    auto order = top_level_windows();
    for (auto it = order.begin(); it != order.end(); ++it) pending.insert(pending.begin(), *it);
    while (!pending.empty()) {
        HWND h = pending.back();
        pending.pop_back();
        Window* w = window_from_handle(h);
        // Skipping here also leaves out all descendants, since children are stacked only further
        // down.
        if (!w || !w->visible || (!w->is_child() && w->minimized)) continue;
        bool wanted = !filter || h == filter || IsChild(filter, h);
        if (wanted && (w->nonclient_dirty || !w->update.empty())) return w;
        // Children are searched even when this window does not match the filter, because the
        // filter may be one of its descendants.
        for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) pending.push_back(*it);
    }
    return nullptr;
}

void mark_changed(Window* top, const IRect& rect) {
    IRect r = rect.intersect({0, 0, top->rect.width(), top->rect.height()});
    if (!r.empty()) top->presented_dirty.add(r);
}

// Until there is a surface, a visible window and a display, the changes stay collected and go out
// with a later call.
void present(Window* top) {
    if (!top->surface || !top->visible || top->presented_dirty.empty() || !display::installed())
        return;
    // One rectangle around all changes goes out, so two small changes in opposite corners send
    // everything between them as well.
    IRect dirty = top->presented_dirty.bounds();
    top->presented_dirty.clear();
    with_caret_drawn(top, dirty, [&](const IRect& area) {
        display::current().present(top->surface, top->pixels, area);
    });
}

void present_all() {
    for (HWND h : top_level_windows())
        if (Window* w = window_from_handle(h)) present(w);
}

}  // namespace user

using namespace user;

void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    Window* w = window_from_handle(hwnd);
    if (!w) return;
    if (rect) {
        IRect r{rect->left, rect->top, rect->right, rect->bottom};
        invalidate(w, &r, erase != 0);
    } else {
        invalidate(w, nullptr, erase != 0);
    }
}

void ValidateRect(HWND hwnd, const RECT* rect) {
    Window* w = window_from_handle(hwnd);
    if (!w) return;
    if (rect)
        w->update.subtract({rect->left, rect->top, rect->right, rect->bottom});
    else
        w->update.clear();
    // Once nothing is left to paint, a pending erase must go too, or the next invalidation without
    // erase would still erase.
    if (w->update.empty()) w->erase_pending = false;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) {
    Window* w = window_from_handle(hwnd);
    if (!w) return FALSE;
    IRect b = w->update.bounds();
    if (rect) *rect = {int16_t(b.left), int16_t(b.top), int16_t(b.right), int16_t(b.bottom)};
    return !w->update.empty();
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    Window* w = window_from_handle(hwnd);
    if (!w || !ps) return HDC();
    *ps = {};
    IRect client = client_rect_in_top(w);
    // The update region is in client coordinates; it is moved to the top-level window's pixels
    // before it is cut to what is visible.
    Region clip = w->update;
    clip.offset(client.left, client.top);
    clip.intersect(visible_client_region(w));
    bool erase = w->erase_pending;
    IRect bounds = w->update.bounds();
    // Cleared before WM_ERASEBKGND is sent, so whatever the procedure invalidates from here on is
    // kept for the next WM_PAINT. Clip and bounds must be taken before this.
    w->update.clear();
    w->erase_pending = false;

    HDC hdc = make_dc(w, clip, client.left, client.top);
    ps->hdc = hdc;
    ps->rcPaint = {int16_t(bounds.left), int16_t(bounds.top), int16_t(bounds.right),
                   int16_t(bounds.bottom)};
    ps->fErase = TRUE;
    // A nonzero answer means the procedure erased the background, so fErase tells the painter
    // there is nothing left to erase.
    if (hdc && erase) ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, WORD(hdc), 0) ? FALSE : TRUE;
    return hdc;
}

void EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    // Only marks the pixels as changed; they reach the display with a later present.
    if (ps && ps->hdc) finish_dc(ps->hdc);
}

HDC GetDC(HWND hwnd) {
    Window* w = window_from_handle(hwnd);
    if (!w) return HDC();
    IRect client = client_rect_in_top(w);
    return make_dc(w, visible_client_region(w), client.left, client.top);
}

HDC GetWindowDC(HWND hwnd) {
    Window* w = window_from_handle(hwnd);
    if (!w) return HDC();
    IRect r = window_rect_in_top(w);
    return make_dc(w, visible_window_region(w), r.left, r.top);
}

int ReleaseDC(HWND hwnd, HDC hdc) {
    if (!open_dcs().count(hdc)) return 0;
    // Looked up before finish_dc, which drops the entry. The window recorded for the context
    // counts, not `hwnd`.
    Window* w = window_from_handle(open_dcs()[hdc]);
    // What is drawn outside painting shows at once; what a paint message draws shows with
    // the rest of the frame when the queue has nothing more to do.
    if (finish_dc(hdc) && w && !inside_paint_message()) present(top_level_of(w));
    return 1;
}
