// Menu records, menu resources, and the drawing of a menu bar.
#include "menu.h"

#include <memory>

#include "gdi/gdi_internal.h"
#include "user/icons.h"
#include "kernel/handle_table.h"
#include "user/window.h"

namespace user {

namespace {

kernel::HandleTable<Menu>& menus() {
    static kernel::HandleTable<Menu> table(0x20, 0x7FFF);
    return table;
}

HMENU new_menu(bool popup) {
    auto m = std::make_unique<Menu>();
    m->is_popup = popup;
    Menu* raw = m.get();
    WORD h = menus().add(std::move(m));
    // raw is used only if the table took the record; otherwise the record may already be gone.
    if (h) raw->handle = HMENU(h);
    return HMENU(h);
}

// The item a command id or a position names; a command id is also looked for in popups.
MenuItem* find_item(Menu* m, UINT item, UINT flags, Menu** owner = nullptr) {
    // A null menu ends the recursion, which covers popup handles that no longer resolve. The
    // returned pointer goes into the items vector, so appending to that menu can invalidate it.
    if (!m) return nullptr;
    if (flags & MF_BYPOSITION) {
        if (item >= m->items.size()) return nullptr;
        if (owner) *owner = m;
        return &m->items[item];
    }
    // Direct items are all tried before any popup is entered, so an id in this menu wins over the
    // same id deeper down. Popup entries are passed over because they carry a handle, not a
    // command id.
    for (MenuItem& i : m->items) {
        if (!(i.flags & MF_POPUP) && i.id == item) {
            if (owner) *owner = m;
            return &i;
        }
    }
    for (MenuItem& i : m->items)
        if (i.flags & MF_POPUP)
            if (MenuItem* found = find_item(menu_from_handle(i.popup), item, flags, owner)) return found;
    return nullptr;
}

void fill_from_template(HMENU menu, const std::vector<MenuTemplateItem>& items) {
    for (const MenuTemplateItem& t : items) {
        // A null text marks a separator and has to be tested first. An entry with an empty popup
        // list becomes an ordinary command.
        if (!t.text) {
            AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
        } else if (!t.popup.empty()) {
            HMENU popup = CreatePopupMenu();
            fill_from_template(popup, t.popup);
            AppendMenu(menu, MF_POPUP | t.flags, WORD(popup), t.text);
        } else {
            AppendMenu(menu, MF_STRING | t.flags, t.id, t.text);
        }
    }
}

// The text of an item as the bar shows it: mnemonic marks dropped.
std::string shown_text(const std::string& text) { return gdi::without_prefixes(text.substr(0, text.find('\t'))); }

}  // namespace

Menu* menu_from_handle(HMENU menu) { return menus().get(WORD(menu)); }

void attach_menu(HMENU menu, HWND hwnd) {
    if (Menu* m = menu_from_handle(menu)) m->window = hwnd;
}

void detach_menu(HMENU menu, HWND hwnd) {
    // Does nothing if the menu has since been attached to another window, whose link must stay.
    if (Menu* m = menu_from_handle(menu); m && m->window == hwnd) m->window = HWND();
}

std::vector<display::IRect> menu_bar_layout(Menu* menu, HDC hdc, const display::IRect& bar) {
    std::vector<display::IRect> rects;
    int x = bar.left;
    // Padding goes on both sides: with a border of 1 it is 7, so a text 30 wide takes 44. The text
    // is measured in the font selected into hdc, so callers must select the same font to get the
    // same rectangles.
    int pad = GetSystemMetrics(SM_CXBORDER) * 7;
    for (const MenuItem& item : menu->items) {
        std::string text = shown_text(item.text);
        int width = LOWORD(GetTextExtent(hdc, text.c_str(), int(text.size()))) + 2 * pad;
        // The last row of the bar is left out for the line that draw_menu_bar puts there.
        rects.push_back({x, bar.top, x + width, bar.bottom - 1});
        x += width;
    }
    return rects;
}

void draw_menu_bar(Menu* menu, HDC hdc, const display::IRect& bar, int highlighted) {
    HBRUSH back = CreateSolidBrush(GetSysColor(COLOR_MENU));
    RECT all{int16_t(bar.left), int16_t(bar.top), int16_t(bar.right), int16_t(bar.bottom - 1)};
    FillRect(hdc, &all, back);
    DeleteObject(back);
    HBRUSH line = CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME));
    RECT bottom{int16_t(bar.left), int16_t(bar.bottom - 1), int16_t(bar.right), int16_t(bar.bottom)};
    FillRect(hdc, &bottom, line);
    DeleteObject(line);

    // Yields one rectangle per item in the same order, which lets the loop use one index for both.
    std::vector<display::IRect> rects = menu_bar_layout(menu, hdc, bar);
    // With an opaque background the text would paint over the highlight behind it.
    SetBkMode(hdc, TRANSPARENT);
    for (size_t i = 0; i < rects.size(); ++i) {
        const MenuItem& item = menu->items[i];
        RECT rc{int16_t(rects[i].left), int16_t(rects[i].top), int16_t(rects[i].right),
                int16_t(rects[i].bottom)};
        bool lit = int(i) == highlighted;
        if (lit) {
            HBRUSH h = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
            FillRect(hdc, &rc, h);
            DeleteObject(h);
        }
        // Grey wins over highlight: a disabled item still gets the highlight bar, but with grey
        // text.
        COLORREF ink = (item.flags & (MF_GRAYED | MF_DISABLED)) ? GetSysColor(COLOR_GRAYTEXT)
                       : lit                                    ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                                                : GetSysColor(COLOR_MENUTEXT);
        SetTextColor(hdc, ink);
        DrawText(hdc, item.text.c_str(), -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

}  // namespace user

using namespace user;

HMENU CreateMenu() { return new_menu(false); }
HMENU CreatePopupMenu() { return new_menu(true); }

BOOL DestroyMenu(HMENU menu) {
    Menu* m = menu_from_handle(menu);
    if (!m) return FALSE;
    // Popups go first, while the items holding their handles still exist. The result for a popup
    // that is already gone is ignored.
    for (MenuItem& i : m->items)
        if (i.flags & MF_POPUP) DestroyMenu(i.popup);
    menus().remove(WORD(menu));
    return TRUE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT idOrPopup, LPCSTR text) {
    Menu* m = menu_from_handle(menu);
    if (!m) return FALSE;
    MenuItem item;
    // These two flags only direct a call. Leaving them out keeps them from showing up in the state
    // GetMenuState reports.
    item.flags = flags & ~(MF_APPEND | MF_BYPOSITION);
    if (flags & MF_POPUP) {
        // For a popup the id parameter carries the menu handle. An invalid one is refused before
        // anything is added, and a menu made with CreateMenu becomes a popup here.
        item.popup = HMENU(WORD(idOrPopup));
        Menu* popup = menu_from_handle(item.popup);
        if (!popup) return FALSE;
        popup->is_popup = true;
    } else {
        item.id = idOrPopup;
    }
    if (!(flags & MF_SEPARATOR) && text) item.text = text;
    m->items.push_back(std::move(item));
    return TRUE;
}

HMENU LoadMenu(HINSTANCE instance, LPCSTR name) {
    const MenuTemplate* t = find_menu_template(name);
    if (!t) return HMENU();
    HMENU menu = CreateMenu();
    fill_from_template(menu, t->items);
    return menu;
}

HMENU GetMenu(HWND hwnd) {
    Window* w = window_from_handle(hwnd);
    return w && !w->is_child() ? w->menu : HMENU();
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
    Window* w = window_from_handle(hwnd);
    if (!w || w->is_child()) return FALSE;
    // The old menu is only detached, not destroyed, and its handle stays valid.
    if (w->menu) detach_menu(w->menu, hwnd);
    w->menu = menu;
    attach_menu(menu, hwnd);
    // Has to come before WM_SIZE, which reports the client size as it is with the new menu.
    compute_client_area(w);
    w->nonclient_dirty = true;
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELONG(w->client.width(), w->client.height()));
    return TRUE;
}

HMENU GetSubMenu(HMENU menu, int position) {
    Menu* m = menu_from_handle(menu);
    if (!m || position < 0 || size_t(position) >= m->items.size()) return HMENU();
    const MenuItem& i = m->items[size_t(position)];
    return (i.flags & MF_POPUP) ? i.popup : HMENU();
}

int GetMenuItemCount(HMENU menu) {
    Menu* m = menu_from_handle(menu);
    return m ? int(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    Menu* m = menu_from_handle(menu);
    if (!m || position < 0 || size_t(position) >= m->items.size()) return UINT(-1);
    const MenuItem& i = m->items[size_t(position)];
    // A popup entry gives the same -1 as a bad position; GetSubMenu tells the two apart.
    return (i.flags & MF_POPUP) ? UINT(-1) : i.id;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    MenuItem* i = find_item(menu_from_handle(menu), item, flags);
    if (!i) return UINT(-1);
    if (i->flags & MF_POPUP) {
        Menu* popup = menu_from_handle(i->popup);
        // The high byte counts the popup's items and the low byte holds its flags: a greyed popup
        // with 3 items gives 0x0311.
        return UINT(((popup ? popup->items.size() : 0) << 8) | (i->flags & 0xFF));
    }
    return i->flags;
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int max, UINT flags) {
    MenuItem* i = find_item(menu_from_handle(menu), item, flags);
    if (!i || !buffer || max <= 0) return 0;
    // Copies at most max - 1 characters and a terminator, so the result is the length after
    // cutting. The text still has its '&' marks and accelerator part.
    lstrcpyn(buffer, i->text.c_str(), max);
    return lstrlen(buffer);
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuItem* i = find_item(menu_from_handle(menu), item, flags);
    if (!i) return BOOL(-1);
    UINT previous = i->flags & (MF_GRAYED | MF_DISABLED);
    // Both bits are cleared before the new ones go in, so passing MF_ENABLED, which is 0, enables
    // the item. Only the record changes; a visible bar needs DrawMenuBar.
    i->flags = (i->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return BOOL(previous);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuItem* i = find_item(menu_from_handle(menu), item, flags);
    // -1 cannot be mistaken for a previous state, which is either 0 or MF_CHECKED.
    if (!i) return DWORD(-1);
    DWORD previous = i->flags & MF_CHECKED;
    i->flags = (i->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return previous;
}

void DrawMenuBar(HWND hwnd) {
    // Paints nothing itself, only marks the frame as needing a repaint.
    if (Window* w = window_from_handle(hwnd)) w->nonclient_dirty = true;
}
