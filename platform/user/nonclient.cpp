/*
 * Works out where the parts of a window's decoration lie, paints them, and tells which part a
 * screen point falls on. layout_nonclient turns the window's style and size into rectangles in
 * window coordinates, and both painting and hit testing start from it, so a change to the layout
 * moves the picture and the mouse targets together. Parts the window lacks stay empty, which the
 * painter tests before drawing and which contain no point. The client rectangle must be up to date
 * before a layout, because the scroll bar is placed against it.
 */
#include "nonclient.h"

#include "display/display.h"

#include "user/menus/menu.h"
#include "user/menus/menu_tracking.h"
#include "metrics.h"

namespace user {

namespace {

// Narrows to 16 bits, so coordinates survive only between -32768 and 32767.
RECT to_rect(const IRect& r) {
    return {int16_t(r.left), int16_t(r.top), int16_t(r.right), int16_t(r.bottom)};
}

void fill(HDC hdc, const IRect& r, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    RECT rc = to_rect(r);
    FillRect(hdc, &rc, brush);
    DeleteObject(brush);
}

void frame_line(HDC hdc, const IRect& r, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    RECT rc = to_rect(r);
    FrameRect(hdc, &rc, brush);
    DeleteObject(brush);
}

// A raised grey box with a picture: the system menu bar or a triangle.
void caption_box(HDC hdc, const IRect& r, int picture) {
    fill(hdc, r, GetSysColor(COLOR_BTNFACE));
    frame_line(hdc, r, RGB(0, 0, 0));
    // The bevel lies one pixel inside the black outline. The shadow edges are drawn after the
    // white ones, so they own the shared corners at top right and bottom left.
    IRect in{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    fill(hdc, {in.left, in.top, in.right, in.top + 1}, RGB(255, 255, 255));
    fill(hdc, {in.left, in.top, in.left + 1, in.bottom}, RGB(255, 255, 255));
    fill(hdc, {in.left, in.bottom - 1, in.right, in.bottom}, GetSysColor(COLOR_BTNSHADOW));
    fill(hdc, {in.right - 1, in.top, in.right, in.bottom}, GetSysColor(COLOR_BTNSHADOW));
    int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    if (picture == 0) {
        // Three rows high: the outline takes the upper and lower ones and leaves a single white
        // row at cy.
        fill(hdc, {r.left + 3, cy - 1, r.right - 3, cy + 2}, RGB(255, 255, 255));
        frame_line(hdc, {r.left + 3, cy - 1, r.right - 3, cy + 2}, RGB(0, 0, 0));
        return;
    }
    // Triangles: 1 points down (minimize), 2 up (maximize).
    for (int i = 0; i < 4; ++i) {
        // Each step narrows the row by a pixel at both ends: 7, 5, 3, then 1 wide. For picture 1
        // the rows run down from cy - 2 to cy + 1, for picture 2 up from cy + 1 to cy - 2.
        int y = picture == 1 ? cy - 2 + i : cy + 1 - i;
        fill(hdc, {cx - 3 + i, y, cx + 4 - i, y + 1}, RGB(0, 0, 0));
    }
}

}  // namespace

NonClientLayout layout_nonclient(Window* w) {
    NonClientLayout l;
    Decoration d = decoration_for(w->style, w->ex_style, bool(w->menu), w->is_child());
    int width = w->rect.width();
    l.frame = d.frame;
    if (d.caption) {
        l.caption = {d.frame, d.frame, width - d.frame, d.frame + d.caption};
        // One less than the caption height, because the caption's last row is the black line
        // paint_nonclient draws below the bar. A caption of 20 gives square boxes of 19.
        int box = d.caption - 1;
        if (w->style & WS_SYSMENU)
            l.system_box = {l.caption.left, l.caption.top, l.caption.left + box, l.caption.top + box};
        // The right edge still free for a box. With right at 200 and boxes of 19, maximize takes
        // 181 to 200 and minimize 162 to 181; without a maximize box, minimize moves to 181 to
        // 200.
        int right = l.caption.right;
        if ((w->style & WS_SYSMENU) && (w->style & WS_MAXIMIZEBOX)) {
            l.maximize_box = {right - box, l.caption.top, right, l.caption.top + box};
            right -= box;
        }
        if ((w->style & WS_SYSMENU) && (w->style & WS_MINIMIZEBOX))
            l.minimize_box = {right - box, l.caption.top, right, l.caption.top + box};
    }
    if (d.menu) l.menu_bar = {d.frame, d.frame + d.caption, width - d.frame, d.frame + d.caption + d.menu};
    if (d.vscroll)
        l.vscroll = {w->client.right, w->client.top, w->client.right + d.vscroll, w->client.bottom};
    return l;
}

// Draws nothing itself: the dirty flag makes next_window_to_paint pick the window, and the queue
// then sends it WM_NCPAINT.
void set_caption_active(Window* w, bool active) {
    w->caption_active = active;
    w->nonclient_dirty = true;
}

void paint_nonclient(Window* w) {
    NonClientLayout l = layout_nonclient(w);
    // This context has its origin at the window's top left corner, so layout rectangles are used
    // as they are.
    HDC hdc = GetWindowDC(w->handle);
    if (!hdc) return;
    IRect all{0, 0, w->rect.width(), w->rect.height()};
    if (!w->is_child() && display::installed() && display::current().frames_surfaces()) {
        // The desktop draws frame and caption around the native area: only the menu bar is ours.
        l.frame = 0;
        l.caption = {};
    }
    if (l.frame > 1) {
        fill(hdc, {all.left, all.top, all.right, all.top + l.frame}, GetSysColor(COLOR_ACTIVEBORDER));
        fill(hdc, {all.left, all.bottom - l.frame, all.right, all.bottom}, GetSysColor(COLOR_ACTIVEBORDER));
        fill(hdc, {all.left, all.top, all.left + l.frame, all.bottom}, GetSysColor(COLOR_ACTIVEBORDER));
        fill(hdc, {all.right - l.frame, all.top, all.right, all.bottom}, GetSysColor(COLOR_ACTIVEBORDER));
        frame_line(hdc, all, RGB(0, 0, 0));
        // A black line along the inner edge of the frame. With a frame of 4, rows 0 and 3 are
        // black and rows 1 and 2 keep the border colour.
        frame_line(hdc, {l.frame - 1, l.frame - 1, all.right - l.frame + 1, all.bottom - l.frame + 1},
                   RGB(0, 0, 0));
    } else if (l.frame == 1) {
        frame_line(hdc, all, GetSysColor(COLOR_WINDOWFRAME));
    }
    if (!l.caption.empty()) {
        bool active = w->caption_active;
        IRect bar{l.caption.left, l.caption.top, l.caption.right, l.caption.bottom - 1};
        fill(hdc, bar, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
        fill(hdc, {bar.left, bar.bottom, bar.right, bar.bottom + 1}, RGB(0, 0, 0));
        if (!l.system_box.empty()) caption_box(hdc, l.system_box, 0);
        if (!l.minimize_box.empty()) caption_box(hdc, l.minimize_box, 1);
        if (!l.maximize_box.empty()) caption_box(hdc, l.maximize_box, 2);
        IRect title = bar;
        if (!l.system_box.empty()) title.left = l.system_box.right;
        // Minimize is tested first because it lies left of maximize when both exist; the title
        // must end at the leftmost box.
        if (!l.minimize_box.empty()) title.right = l.minimize_box.left;
        else if (!l.maximize_box.empty()) title.right = l.maximize_box.left;
        RECT rc = to_rect(title);
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        DrawText(hdc, w->text.c_str(), -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (!l.menu_bar.empty())
        if (Menu* m = menu_from_handle(w->menu)) draw_menu_bar(m, hdc, l.menu_bar, highlighted_bar_item(w->handle));
    ReleaseDC(w->handle, hdc);
}

// The order of the tests decides the answer where parts overlap: the boxes lie inside the caption,
// so they must be asked before it, and the client area comes before all decoration.
int hit_test(Window* w, int screenX, int screenY) {
    IRect r = w->rect;
    if (w->is_child()) {
        if (Window* parent = window_from_handle(w->parent)) {
            int ox, oy;
            // A child's rectangle is relative to its parent's client area, so it is moved by that
            // area's screen origin before the point is compared.
            client_origin_on_screen(parent, ox, oy);
            r = r.offset(ox, oy);
        }
    }
    int x = screenX - r.left, y = screenY - r.top;
    if (!IRect{0, 0, r.width(), r.height()}.contains(x, y)) return HTNOWHERE;
    if (w->client.contains(x, y)) return HTCLIENT;
    NonClientLayout l = layout_nonclient(w);
    if (l.vscroll.contains(x, y)) return HTVSCROLL;
    if (l.menu_bar.contains(x, y)) return HTMENU;
    if (l.system_box.contains(x, y)) return HTSYSMENU;
    if (l.minimize_box.contains(x, y)) return HTREDUCE;
    if (l.maximize_box.contains(x, y)) return HTZOOM;
    if (l.caption.contains(x, y)) return HTCAPTION;
    if (w->style & WS_THICKFRAME) {
        int f = l.frame;
        // With a frame of 4 and a width of 100, left is x 0 to 3 and right is x 96 to 99. Corners
        // are answered before edges, since a corner point satisfies both edge tests.
        bool left = x < f, right = x >= r.width() - f, top = y < f, bottom = y >= r.height() - f;
        if (top && left) return HTTOPLEFT;
        if (top && right) return HTTOPRIGHT;
        if (bottom && left) return HTBOTTOMLEFT;
        if (bottom && right) return HTBOTTOMRIGHT;
        if (left) return HTLEFT;
        if (right) return HTRIGHT;
        if (top) return HTTOP;
        if (bottom) return HTBOTTOM;
    }
    return HTBORDER;
}

}  // namespace user
