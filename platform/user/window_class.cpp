/*
 * Keeps the window classes in one list for the whole process and answers lookups by name from it.
 * The platform adds its controls through register_system_class and programs add theirs through
 * RegisterClass; both append a record that find_class can hand out as a bare pointer. Windows
 * refer back to these records, which is why a class with live windows cannot be removed.
 */
#include "window_class.h"

#include <memory>
#include <strings.h>
#include <vector>

#include "kernel/faults.h"
#include "window.h"

namespace user {

namespace {

// The records are held by pointer, so a WindowClass* from find_class stays good when the vector
// grows; it ends only when UnregisterClass erases that record.
std::vector<std::unique_ptr<WindowClass>>& classes() {
    static std::vector<std::unique_ptr<WindowClass>> all;
    return all;
}

bool same_name(const std::string& a, LPCSTR b) { return b && strcasecmp(a.c_str(), b) == 0; }

}  // namespace

// A name given as an integer resource value matches nothing and is never read as a string.
WindowClass* find_class(LPCSTR name) {
    if (!name || IS_INTRESOURCE(name)) return nullptr;
    for (auto& c : classes())
        if (same_name(c->name, name)) return c.get();
    return nullptr;
}

void register_system_class(const char* name, UINT style, WINDOWPROC procedure, int windowExtra,
                           HBRUSH background) {
    // Registering a name a second time leaves the first record as it is.
    if (find_class(name)) return;
    auto c = std::make_unique<WindowClass>();
    c->name = name;
    c->style = style;
    c->procedure = procedure;
    c->window_extra = windowExtra;
    c->background = background;
    c->predefined = true;
    classes().push_back(std::move(c));
}

HBRUSH background_brush(HBRUSH classBackground, bool& temporary) {
    temporary = false;
    // Small values are a system colour index plus one, so that 0 can mean no background:
    // COLOR_WINDOW + 1 is 6 and becomes a new brush of GetSysColor(5). The caller must delete a
    // brush reported as temporary, and a real brush handle must lie above this range.
    WORD value = WORD(classBackground);
    if (value == 0) return HBRUSH();
    if (value <= COLOR_BTNHIGHLIGHT + 1) {
        temporary = true;
        return CreateSolidBrush(GetSysColor(value - 1));
    }
    return classBackground;
}

void erase_with_class_background(HWND hwnd, HDC hdc, const RECT& rect) {
    Window* w = window_from_handle(hwnd);
    if (!w || !w->window_class) return;
    WindowClass* c = w->window_class;
    bool temporary = false;
    HBRUSH brush = background_brush(c->background, temporary);
    if (!brush) return;
    FillRect(hdc, &rect, brush);
    // A brush that came from the class itself still belongs to the class and must survive the
    // fill.
    if (temporary) DeleteObject(brush);
}

}  // namespace user

BOOL RegisterClass(const WNDCLASS* wc) {
    using namespace user;
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) return FALSE;
    if (kernel::faults::next_call_fails(kernel::faults::Operation::ClassRegistration)) return FALSE;
    if (WindowClass* existing = find_class(wc->lpszClassName)) {
        if (!existing->predefined) return FALSE;
    }
    auto c = std::make_unique<WindowClass>();
    c->name = wc->lpszClassName;
    c->style = wc->style;
    c->procedure = wc->lpfnWndProc;
    c->class_extra = wc->cbClsExtra;
    c->window_extra = wc->cbWndExtra;
    c->instance = wc->hInstance;
    c->icon = wc->hIcon;
    c->cursor = wc->hCursor;
    c->background = wc->hbrBackground;
    if (wc->lpszMenuName) {
        // The flag tells a class without a menu from one with a name; an integer resource such as
        // 5 is kept as the text "#5".
        c->has_menu_name = true;
        c->menu_name = IS_INTRESOURCE(wc->lpszMenuName)
                           ? "#" + std::to_string(uintptr_t(wc->lpszMenuName))
                           : std::string(wc->lpszMenuName);
    }
    classes().push_back(std::move(c));
    return TRUE;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE instance) {
    using namespace user;
    auto& all = classes();
    for (size_t i = 0; i < all.size(); ++i) {
        WindowClass& c = *all[i];
        // The instance must match as well as the name, and predefined classes are passed over, so
        // a program cannot remove the platform's controls.
        if (!c.predefined && same_name(c.name, className) && c.instance == instance) {
            if (c.windows > 0) return FALSE;
            all.erase(all.begin() + long(i));
            return TRUE;
        }
    }
    return FALSE;
}

BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* wc) {
    user::WindowClass* c = user::find_class(className);
    if (!c || !wc) return FALSE;
    wc->style = c->style;
    wc->lpfnWndProc = c->procedure;
    wc->cbClsExtra = c->class_extra;
    wc->cbWndExtra = c->window_extra;
    wc->hInstance = c->instance;
    wc->hIcon = c->icon;
    wc->hCursor = c->cursor;
    wc->hbrBackground = c->background;
    // Both names point into the class record, so the caller may not free them or use them after
    // the class is unregistered.
    wc->lpszMenuName = c->has_menu_name ? c->menu_name.c_str() : nullptr;
    wc->lpszClassName = c->name.c_str();
    return TRUE;
}
