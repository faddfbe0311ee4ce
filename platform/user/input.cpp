/*
 * Turns display events into window messages and keeps the keyboard, pointer and click state behind
 * them. message_from_event clears the message, passes the event to key_message or mouse_message by
 * its type, and adds the pointer position last. A false result means there is nothing to deliver,
 * though the event may still have changed the state. The key table follows the modifiers that key
 * and mouse events carry, and GetKeyState reads it, so it shows the keyboard as of the events
 * converted so far. Finding a mouse target can activate windows and send messages, so program code
 * may run in the middle of it.
 */
#include "input.h"

#include <cstdlib>

#include "focus.h"
#include "window_class.h"

namespace user {

namespace {

BYTE keys[256];  // bit 7 down, bit 0 toggled
bool altAlone = false;          // Alt went down with no Ctrl, and no other key since
bool altReleasedAlone = false;  // the key message last made was Alt going up after such a press
bool start_state_due = false;  // the keyboard's state at start is still to be taken

struct LastClick {
    HWND window;
    int button = 0;
    uint32_t time = 0;
    int x = 0;
    int y = 0;
    // Stops a third quick press from pairing with the second: four in a row count as single,
    // double, single, double.
    bool was_double = false;
};
LastClick lastClick;
POINT pointer{0, 0};

constexpr uint32_t doubleClickTime = 400;

// Changes only the down bit and keeps the toggle; codes outside 1 to 255 are ignored.
void set_key(int vk, bool down) {
    if (vk <= 0 || vk > 255) return;
    if (down) {
        keys[vk] |= 0x80;
    } else {
        keys[vk] &= ~0x80;
    }
}

// Corrects keys whose press or release never arrived as an event. Shift, Ctrl and Alt take their
// down bit from the event and keep their toggle; the locks take their toggle and keep their down
// bit.
void sync_modifiers(unsigned modifiers) {
    auto set = [](int vk, bool down) { keys[vk] = BYTE((keys[vk] & 0x01) | (down ? 0x80 : 0)); };
    set(VK_SHIFT, modifiers & display::MOD_SHIFT);
    set(VK_CONTROL, modifiers & display::MOD_CONTROL);
    set(VK_MENU, modifiers & display::MOD_ALT);
    keys[VK_CAPITAL] = BYTE((keys[VK_CAPITAL] & 0x80) | ((modifiers & display::LOCK_CAPS) ? 1 : 0));
    keys[VK_NUMLOCK] = BYTE((keys[VK_NUMLOCK] & 0x80) | ((modifiers & display::LOCK_NUM) ? 1 : 0));
}

WORD mouse_key_flags() {
    WORD flags = 0;
    if (keys[VK_LBUTTON] & 0x80) flags |= MK_LBUTTON;
    if (keys[VK_RBUTTON] & 0x80) flags |= MK_RBUTTON;
    if (keys[VK_MBUTTON] & 0x80) flags |= MK_MBUTTON;
    if (keys[VK_SHIFT] & 0x80) flags |= MK_SHIFT;
    if (keys[VK_CONTROL] & 0x80) flags |= MK_CONTROL;
    return flags;
}

bool key_message(const display::Event& e, MSG& msg, int& character) {
    bool down = e.type == display::Event::Type::KeyDown;
    // Read before the two calls that overwrite the key's state, or each press would look like a
    // repeat.
    bool wasDown = (keys[e.key & 0xFF] & 0x80) != 0;
    sync_modifiers(e.modifiers);
    // Flipped after the sync, which would undo it otherwise. A repeat is left out, so that holding
    // the key does not switch the lock back and forth.
    if (down && !e.repeat && (e.key == VK_CAPITAL || e.key == VK_NUMLOCK)) keys[e.key] ^= 0x01;
    set_key(e.key, down);

    bool alt = (e.modifiers & display::MOD_ALT) != 0;
    bool control = (e.modifiers & display::MOD_CONTROL) != 0;
    // Whatever window takes the keys, Alt pressed and released with nothing between is the
    // menu key; with Ctrl (AltGr counts as Ctrl and Alt) it never is.
    altReleasedAlone = !down && e.key == VK_MENU && altAlone;
    // Alt down then up counts as alone; Alt down, F down, Alt up does not, because F clears the
    // flag. Repeats of a held Alt leave it as it is. The release was judged above, before the flag
    // is cleared below.
    if (down && !(e.key == VK_MENU && e.repeat)) altAlone = e.key == VK_MENU && !control;
    if (!down && e.key == VK_MENU) altAlone = false;

    HWND target = focus_window();
    // Without a focus the active window gets the keys. With neither there is no message, but the
    // key table is already up to date.
    if (!target) target = active_window();
    if (!target) return false;
    // A system key is one made with Alt and without Ctrl: Ctrl+Alt and AltGr keys are ordinary
    // keys that type their characters.
    bool system = ((alt || e.key == VK_MENU) && !control) || e.key == VK_F10;
    msg.hwnd = target;
    msg.message = system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    msg.wParam = WPARAM(e.key);
    // The repeat count is always 1. A release always carries key_was_down; a press does so only
    // when it repeats or the key was already down.
    DWORD l = 1;
    if (alt) l |= key_alt_down;
    if (down ? (e.repeat || wasDown) : true) l |= key_was_down;
    if (!down) l |= key_going_up;
    msg.lParam = LPARAM(l);
    character = down ? e.character : 0;
    return true;
}

bool mouse_message(const display::Event& e, MSG& msg) {
    Window* top = window_for_surface(e.surface);
    sync_modifiers(e.modifiers);
    // Button 1 is left, 3 is right, and every other number counts as middle.
    int buttonKey = e.button == 1 ? VK_LBUTTON : e.button == 3 ? VK_RBUTTON : VK_MBUTTON;
    if (e.type == display::Event::Type::ButtonDown) set_key(buttonKey, true);
    if (e.type == display::Event::Type::ButtonUp) set_key(buttonKey, false);

    // A captured window gets the event wherever the pointer is, and skips the checks for visible
    // and enabled windows below.
    Window* target = window_from_handle(capture_window());
    // Event positions are relative to the window: x 20 in a window whose left edge is at 100 gives
    // 120 on the screen.
    if (top) pointer = {int16_t(top->rect.left + e.x), int16_t(top->rect.top + e.y)};
    if (!target) {
        if (!top || !really_visible(top)) return false;
        if (!top->enabled()) {
            // A window under a modal dialog: the dialog comes forward instead.
            if (e.type == display::Event::Type::ButtonDown) {
                if (Window* popup = enabled_popup_of(top)) activate(popup, false);
                MessageBeep(0);
            }
            return false;
        }
        target = deepest_child_at(top, e.x, e.y);
        // Disabled controls take no input; their parent does not get it either.
        if (target->is_child() && !really_enabled(target)) return false;
    }
    if (!target) return false;
    if (e.type == display::Event::Type::ButtonDown && top) {
        Window* targetTop = top_level_of(target);
        if (targetTop && active_window() != targetTop->handle) activate(targetTop, false);
    }

    HWND hwnd = target->handle;
    // With the mouse captured everything counts as client area, so a drag past the window's edge
    // still gives client messages.
    LRESULT hit = capture_window() ? HTCLIENT
                                   : SendMessage(hwnd, WM_NCHITTEST, 0, MAKELONG(pointer.x, pointer.y));
    // The hit test ran the window's own code, which may have destroyed it; `target` is used again
    // further down.
    if (!IsWindow(hwnd)) return false;
    msg.hwnd = hwnd;

    // Handled before the hit code is looked at, so the wheel works over captions and borders too,
    // with screen coordinates.
    if (e.type == display::Event::Type::Wheel) {
        msg.message = WM_MOUSEWHEEL;
        msg.wParam = WPARAM(int16_t(e.wheel));
        msg.lParam = MAKELONG(pointer.x, pointer.y);
        return true;
    }

    bool dbl = false;
    if (e.type == display::Event::Type::ButtonDown) {
        bool near = std::abs(e.x - lastClick.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
                    std::abs(e.y - lastClick.y) <= GetSystemMetrics(SM_CYDOUBLECLK);
        dbl = !lastClick.was_double && lastClick.window == hwnd && lastClick.button == e.button &&
              e.time - lastClick.time <= doubleClickTime && near;
        // Every press is stored, whatever area it hit, so the next one is compared with it.
        lastClick = {hwnd, e.button, e.time, e.x, e.y, dbl};
    }

    // Outside the client area wParam carries the hit code and the position stays in screen
    // coordinates. Only the left button makes messages there.
    if (hit != HTCLIENT) {
        msg.wParam = WPARAM(hit);
        msg.lParam = MAKELONG(pointer.x, pointer.y);
        switch (e.type) {
        case display::Event::Type::Motion: msg.message = WM_NCMOUSEMOVE; return true;
        case display::Event::Type::ButtonDown:
            if (e.button != 1) return false;
            msg.message = dbl ? WM_NCLBUTTONDBLCLK : WM_NCLBUTTONDOWN;
            return true;
        case display::Event::Type::ButtonUp:
            if (e.button != 1) return false;
            msg.message = WM_NCLBUTTONUP;
            return true;
        default: return false;
        }
    }

    POINT client = pointer;
    ScreenToClient(hwnd, &client);
    // The button was set or cleared above, so the flags include one just pressed and leave out one
    // just released.
    msg.wParam = mouse_key_flags();
    msg.lParam = MAKELONG(client.x, client.y);
    // A class without CS_DBLCLKS gets a second plain press instead. Double clicks outside the
    // client area do not depend on this.
    bool classDoubles = target->window_class && (target->window_class->style & CS_DBLCLKS);
    switch (e.type) {
    case display::Event::Type::Motion: msg.message = WM_MOUSEMOVE; return true;
    case display::Event::Type::ButtonDown:
        if (e.button == 1) msg.message = dbl && classDoubles ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
        else if (e.button == 3) msg.message = dbl && classDoubles ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
        else msg.message = dbl && classDoubles ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN;
        return true;
    case display::Event::Type::ButtonUp:
        msg.message = e.button == 1 ? WM_LBUTTONUP : e.button == 3 ? WM_RBUTTONUP : WM_MBUTTONUP;
        return true;
    default: return false;
    }
}

}  // namespace

// Goes down one level at a time and returns `top` itself when no child is hit. Children lie in
// their parent's client coordinates: x 50 with the client at 4 is 46, and in a child at 30 it
// becomes 16. Disabled children are found too, which lets mouse_message refuse them.
Window* deepest_child_at(Window* top, int x, int y) {
    Window* w = top;
    int cx = x, cy = y;  // in w's window coordinates
    for (;;) {
        int inClientX = cx - w->client.left, inClientY = cy - w->client.top;
        Window* found = nullptr;
        if (w->client.contains(cx, cy)) {
            // Searched from the end, so the later of two overlapping siblings wins.
            for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
                Window* c = window_from_handle(*it);
                if (c && c->visible && c->rect.contains(inClientX, inClientY)) {
                    found = c;
                    break;
                }
            }
        }
        if (!found) return w;
        cx = inClientX - found->rect.left;
        cy = inClientY - found->rect.top;
        w = found;
    }
}

bool message_from_event(const display::Event& e, MSG& msg, int& character) {
    msg = MSG{};
    msg.time = e.time;
    character = 0;
    bool made = false;
    switch (e.type) {
    case display::Event::Type::KeyDown:
    case display::Event::Type::KeyUp: made = key_message(e, msg, character); break;
    case display::Event::Type::Char: {
        HWND target = focus_window();
        if (!target) target = active_window();
        if (!target) return false;
        msg.hwnd = target;
        msg.message = WM_CHAR;
        // Only the low 8 bits of the character are passed on.
        msg.wParam = WPARAM(e.character & 0xFF);
        msg.lParam = 1;
        made = true;
        break;
    }
    case display::Event::Type::ButtonDown:
    case display::Event::Type::ButtonUp:
    case display::Event::Type::Motion:
    case display::Event::Type::Wheel: made = mouse_message(e, msg); break;
    default: return false;
    }
    msg.pt = pointer;
    return made;
}

void take_start_keyboard_state_later() { start_state_due = true; }

void take_start_keyboard_state() {
    // The request stays due until a display is installed, so an early call loses nothing.
    if (!start_state_due || !display::installed()) return;
    start_state_due = false;
    display::Display& d = display::current();
    unsigned locks = d.lock_state();
    keys[VK_CAPITAL] = BYTE((keys[VK_CAPITAL] & 0x80) | ((locks & display::LOCK_CAPS) ? 1 : 0));
    keys[VK_NUMLOCK] = BYTE((keys[VK_NUMLOCK] & 0x80) | ((locks & display::LOCK_NUM) ? 1 : 0));
    // Held keys are only added; none is marked as up here.
    for (int vk : d.keys_held()) set_key(vk, true);
}

POINT last_pointer_position() { return pointer; }

bool alt_released_alone() { return altReleasedAlone; }

// Called while Alt is still down, this keeps its release from counting as the menu key.
void alt_press_taken() { altAlone = false; }

}  // namespace user

int16_t GetKeyState(int virtualKey) {
    if (virtualKey < 0 || virtualKey > 255) return 0;
    user::take_start_keyboard_state();
    BYTE k = user::keys[virtualKey];
    // A held key sets the top bit, which makes the result negative; bit 0 is the toggle.
    return int16_t(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

// Reads the same table, so it too changes only as events are converted.
int16_t GetAsyncKeyState(int virtualKey) { return GetKeyState(virtualKey); }
