// Accelerator tables: the keys of a resource's table turned into commands for a window.
#include <resources.h>
#include <strings.h>
#include <windows.h>

namespace {

// A table's handle is its place in the installed resources, from 1.
const AcceleratorTemplate* table_of(HACCEL handle) {
    const ResourceTable* resources = InstalledResources();
    WORD index = WORD(handle);
    if (!resources || index == 0 || index > resources->accelerators.size()) return nullptr;
    return &resources->accelerators[index - 1];
}

bool pressed(int virtualKey) { return GetKeyState(virtualKey) < 0; }

bool matches(const AcceleratorTemplateEntry& entry, const MSG& msg) {
    bool virtualKey = entry.flags & FVIRTKEY;
    bool keyDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    bool character = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
    if (virtualKey ? !keyDown : !character) return false;
    if (msg.wParam != entry.key) return false;
    if (!virtualKey) return true;
    // A system key-down is one made with Alt held.
    bool alt = msg.message == WM_SYSKEYDOWN || pressed(VK_MENU);
    return bool(entry.flags & FSHIFT) == pressed(VK_SHIFT) && bool(entry.flags & FCONTROL) == pressed(VK_CONTROL) &&
           bool(entry.flags & FALT) == alt;
}

// Whether `id` is a grayed or disabled item anywhere in the menu bar.
bool grayed_in_menu(HMENU menu, UINT id) {
    if (!menu) return false;
    for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
        HMENU popup = GetSubMenu(menu, i);
        if (popup) {
            if (grayed_in_menu(popup, id)) return true;
        } else if (GetMenuItemID(menu, i) == id) {
            return GetMenuState(menu, UINT(i), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED);
        }
    }
    return false;
}

}  // namespace

HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name) {
    const ResourceTable* resources = InstalledResources();
    if (!resources || !name || IS_INTRESOURCE(name)) return HACCEL();
    for (size_t i = 0; i < resources->accelerators.size(); ++i)
        if (strcasecmp(resources->accelerators[i].name, name) == 0) return HACCEL(WORD(i + 1));
    return HACCEL();
}

int TranslateAccelerator(HWND hwnd, HACCEL handle, MSG* msg) {
    const AcceleratorTemplate* table = table_of(handle);
    if (!table || !msg || !hwnd) return 0;
    for (const AcceleratorTemplateEntry& entry : table->entries) {
        if (!matches(entry, *msg)) continue;
        if (!grayed_in_menu(GetMenu(hwnd), entry.id)) SendMessage(hwnd, WM_COMMAND, WPARAM(entry.id), MAKELONG(0, 1));
        return 1;
    }
    return 0;
}
