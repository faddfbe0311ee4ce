// The popup menu window class: white, with a black frame, items in the system font, the text
// after a tab right-aligned, separators as a line, grayed items grey, the highlight in the
// highlight colour.
#include "popup_menu.h"

#include <algorithm>
#include <memory>

#include "gdi/gdi_internal.h"
#include "user/window_class.h"

namespace user {

namespace {

constexpr char popupClass[] = "#32768";

// What a popup window remembers, kept in the window's extension. It holds the menu's handle rather
// than a pointer, so each use looks the menu up again and notices if it has gone.
struct PopupView : WindowExtension {
    HMENU menu;
    int highlighted = -1;
};

// Null for a window of another class, and also for a popup still being created, as
// create_popup_window attaches the view only afterwards. Callers must allow for both.
PopupView* view_of(HWND popup) {
    Window* w = window_from_handle(popup);
    if (!w || !is_popup_menu_window(w)) return nullptr;
    return dynamic_cast<PopupView*>(w->extension.get());
}

// The item text split at its tab: what is shown left and what is right-aligned.
void split_text(const std::string& text, std::string& left, std::string& right) {
    size_t tab = text.find('\t');
    // "&Close\tAlt+F4" gives "&Close" and "Alt+F4". Without a tab, substr(0, npos) takes the whole
    // text and the right part is empty.
    left = text.substr(0, tab);
    right = tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

int text_width(HDC hdc, const std::string& text) {
    return LOWORD(GetTextExtent(hdc, text.c_str(), int(text.size())));
}

void fill(HDC hdc, const IRect& r, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    RECT rc{int16_t(r.left), int16_t(r.top), int16_t(r.right), int16_t(r.bottom)};
    FillRect(hdc, &rc, brush);
    DeleteObject(brush);
}

void draw_check(HDC hdc, const IRect& item, int textLeft, COLORREF ink) {
    HPEN pen = CreatePen(PS_SOLID, 1, ink);
    HPEN old = SelectObject(hdc, pen);
    // Centred in the space left of the text: with item.left 1 and textLeft 19, cx is 1 + 18 / 2 =
    // 10. The tick is drawn twice, one pixel lower the second time, to make it thicker.
    int cx = item.left + (textLeft - item.left) / 2, cy = (item.top + item.bottom) / 2;
    for (int thickness = 0; thickness < 2; ++thickness) {
        MoveTo(hdc, cx - 4, cy - 1 + thickness);
        LineTo(hdc, cx - 1, cy + 2 + thickness);
        LineTo(hdc, cx + 5, cy - 4 + thickness);
    }
    // A pen must not be deleted while it is selected, so the old one goes back first.
    SelectObject(hdc, old);
    DeleteObject(pen);
}

void paint_popup(HWND hwnd) {
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint run even when there is nothing to draw; otherwise the window would
    // stay invalid and WM_PAINT would keep coming.
    HDC hdc = BeginPaint(hwnd, &ps);
    PopupView* view = view_of(hwnd);
    Menu* menu = view ? menu_from_handle(view->menu) : nullptr;
    if (hdc && menu) {
        PopupLayout layout = layout_popup(menu);
        Window* w = window_from_handle(hwnd);
        IRect all{0, 0, w->client.width(), w->client.height()};
        // The whole client area is filled because WM_ERASEBKGND leaves it untouched; this also
        // removes the previous highlight.
        fill(hdc, all, GetSysColor(COLOR_MENU));
        HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME));
        RECT rc{int16_t(all.left), int16_t(all.top), int16_t(all.right), int16_t(all.bottom)};
        FrameRect(hdc, &rc, frame);
        DeleteObject(frame);
        SetBkMode(hdc, TRANSPARENT);
        for (size_t i = 0; i < menu->items.size() && i < layout.items.size(); ++i) {
            const MenuItem& item = menu->items[i];
            const IRect& r = layout.items[i];
            if (item.flags & MF_SEPARATOR) {
                int y = (r.top + r.bottom) / 2;
                fill(hdc, {r.left, y, r.right, y + 1}, GetSysColor(COLOR_MENUTEXT));
                continue;
            }
            bool lit = int(i) == view->highlighted;
            if (lit) fill(hdc, r, GetSysColor(COLOR_HIGHLIGHT));
            // Gray is tested before the highlight, so a grayed item under the highlight gets the
            // coloured bar but keeps its grey text.
            COLORREF ink = (item.flags & (MF_GRAYED | MF_DISABLED)) ? GetSysColor(COLOR_GRAYTEXT)
                           : lit ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                 : GetSysColor(COLOR_MENUTEXT);
            SetTextColor(hdc, ink);
            std::string left, right;
            split_text(item.text, left, right);
            RECT text{int16_t(layout.text_left), int16_t(r.top), int16_t(layout.accelerator_right),
                      int16_t(r.bottom)};
            DrawText(hdc, left.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
            // DT_NOPREFIX shows an ampersand in the right part as it is, while in the left part it
            // underlines the mnemonic.
            if (!right.empty())
                DrawText(hdc, right.c_str(), -1, &text,
                         DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            if (item.flags & MF_CHECKED) draw_check(hdc, r, layout.text_left, ink);
        }
    }
    EndPaint(hwnd, &ps);
}

LRESULT popup_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: paint_popup(hwnd); return 0;
    case WM_ERASEBKGND: return 1;  // painting covers every pixel
    case WM_NCHITTEST: return HTCLIENT;
    // The menu never takes activation or the keyboard from the window it belongs to.
    case WM_ACTIVATE:
    case WM_SETFOCUS: return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

// Painting and hit-testing both call this, so they agree as long as the menu does not change in
// between. With charWidth 8, a widest left text of 60 and a right text of 48, the width is 1 + 18
// + 60 + 24 + 48 + 16 + 1 = 168, text_left is 19 and accelerator_right is 151.
PopupLayout layout_popup(Menu* menu) {
    PopupLayout layout;
    HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    TEXTMETRIC tm{};
    GetTextMetrics(ic, &tm);
    int charWidth = std::max<int>(tm.tmAveCharWidth, 1);
    int itemHeight = std::max<int>(GetSystemMetrics(SM_CYMENU), tm.tmHeight + 2);
    int separatorHeight = itemHeight / 2;
    int frame = 1;
    int checkArea = 2 * charWidth + 2;
    int rightMargin = 2 * charWidth;
    int gap = 3 * charWidth;

    int widest = 0, widestRight = 0;
    for (const MenuItem& item : menu->items) {
        if (item.flags & MF_SEPARATOR) continue;
        std::string left, right;
        split_text(item.text, left, right);
        // Measured without the ampersands that mark mnemonics, since they take no room on the
        // screen.
        widest = std::max(widest, text_width(ic, gdi::without_prefixes(left)));
        widestRight = std::max(widestRight, text_width(ic, right));
    }
    DeleteDC(ic);

    layout.width = frame + checkArea + widest + (widestRight ? gap + widestRight : 0) + rightMargin +
                   frame;
    layout.width = std::max(layout.width, 8 * charWidth);
    int y = frame + 1;
    // Separators get an entry too, so positions here match those in menu->items. With itemHeight
    // 20, two items, a separator and an item start at 2, 22, 42 and 52 and end at 72, for a height
    // of 74.
    for (const MenuItem& item : menu->items) {
        int h = (item.flags & MF_SEPARATOR) ? separatorHeight : itemHeight;
        layout.items.push_back({frame, y, layout.width - frame, y + h});
        y += h;
    }
    layout.height = y + 1 + frame;
    layout.text_left = frame + checkArea;
    layout.accelerator_right = layout.width - frame - rightMargin;
    return layout;
}

bool is_popup_menu_window(const Window* w) {
    return w && w->window_class && lstrcmpi(w->window_class->name.c_str(), popupClass) == 0;
}

HWND create_popup_window(HWND owner, HMENU menu, int x, int y, int avoidTop) {
    Menu* m = menu_from_handle(menu);
    Window* o = window_from_handle(owner);
    if (!m || !o) return HWND();
    register_system_class(popupClass, CS_SAVEBITS, popup_procedure, 0, HBRUSH(WORD(COLOR_MENU + 1)));
    PopupLayout layout = layout_popup(m);
    int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // The popup flips above only if it fits there whole. On a screen 480 high, a popup of 74 at y
    // 440 would end at 514; with avoidTop 420 it goes to 346 instead.
    if (y + layout.height > screenHeight && avoidTop - layout.height >= 0) y = avoidTop - layout.height;
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow. A
    // popup larger than the screen starts at 0.
    y = std::clamp(y, 0, std::max(0, screenHeight - layout.height));
    x = std::clamp(x, 0, std::max(0, screenWidth - layout.width));
    HWND popup = CreateWindowEx(0, popupClass, "", WS_POPUP, x, y, layout.width, layout.height,
                                owner, HMENU(), o->instance, nullptr);
    Window* w = window_from_handle(popup);
    if (!w) return HWND();
    auto view = std::make_unique<PopupView>();
    view->menu = menu;
    w->extension = std::move(view);
    return popup;
}

HMENU popup_window_menu(HWND popup) {
    PopupView* view = view_of(popup);
    return view ? view->menu : HMENU();
}

void set_popup_highlight(HWND popup, int item) {
    PopupView* view = view_of(popup);
    // An unchanged highlight causes no repaint.
    if (!view || view->highlighted == item) return;
    view->highlighted = item;
    InvalidateRect(popup, nullptr, FALSE);
}

bool popup_contains(HWND popup, int screenX, int screenY) {
    Window* w = window_from_handle(popup);
    // A popup that is not yet shown contains no point.
    return w && w->visible && w->rect.contains(screenX, screenY);
}

// A separator counts as an item here and returns its index; the frame and the thin strip inside it
// give -1.
int popup_item_at(HWND popup, int screenX, int screenY) {
    Window* w = window_from_handle(popup);
    Menu* menu = menu_from_handle(popup_window_menu(popup));
    if (!w || !menu || !popup_contains(popup, screenX, screenY)) return -1;
    PopupLayout layout = layout_popup(menu);
    int x = screenX - w->rect.left, y = screenY - w->rect.top;
    for (size_t i = 0; i < layout.items.size(); ++i)
        if (layout.items[i].contains(x, y)) return int(i);
    return -1;
}

IRect popup_item_on_screen(HWND popup, int item) {
    Window* w = window_from_handle(popup);
    Menu* menu = menu_from_handle(popup_window_menu(popup));
    if (!w || !menu) return {};
    PopupLayout layout = layout_popup(menu);
    if (item < 0 || size_t(item) >= layout.items.size()) return {};
    return layout.items[size_t(item)].offset(w->rect.left, w->rect.top);
}

}  // namespace user
