// The message queue. GetMessage hands out posted messages first, then input, then painting;
// with nothing to do it presents what changed and blocks in the display's wait.
#include "queue.h"

#include <deque>

#include "focus.h"
#include "input.h"
#include "kernel/handle_table.h"
#include "menus/menu_tracking.h"
#include "paint.h"
#include "session.h"

namespace user {

namespace {

// Posted messages are complete, while input waits as raw events. An event becomes a message when
// it is taken, so the focus and capture of that moment decide where it goes.
std::deque<MSG> posted;
std::deque<display::Event> input;
bool quitPosted = false;
int quitCode = 0;
// Marks a quit that stays: take() reports it on each call, ahead of everything else, and
// PostQuitMessage can no longer change its code.
bool quitFinal = false;

// The key-down last taken from the queue and the character it types.
struct TypedKey {
    MSG msg{};
    int character = 0;
};
// A MSG has no room for the typed character, so it is kept here until TranslateMessage asks for
// it.
TypedKey lastKey;

// A window filter lets its children's messages through too. A range of 0 to 0 means no limit on
// the message number.
bool matches(const MSG& m, HWND filter, UINT first, UINT last) {
    if (filter && m.hwnd != filter && !IsChild(filter, m.hwnd)) return false;
    if (first == 0 && last == 0) return true;
    return m.message >= first && m.message <= last;
}

// Tasks and window events take effect at once; other events, such as keys and the mouse, wait in
// `input` for take().
void handle_event(display::Event& e) {
    using Type = display::Event::Type;
    switch (e.type) {
    case Type::Task:
        if (e.task) e.task();
        break;
    case Type::Expose:
        if (Window* w = window_for_surface(e.surface)) {
            mark_changed(w, e.rect);
        }
        break;
    case Type::Configure:
        if (Window* w = window_for_surface(e.surface)) {
            HWND hwnd = w->handle;
            move_window(w, e.rect, true, false);
            menu_owner_moved(hwnd);
        }
        break;
    case Type::CloseRequest:
        if (Window* w = window_for_surface(e.surface)) {
            // A disabled window, such as the owner of a modal dialog, is not closed: its enabled
            // popup is brought forward instead. The close is posted, so it waits its turn behind
            // earlier messages.
            if (w->enabled())
                PostMessage(w->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
            else if (Window* popup = enabled_popup_of(w))
                activate(popup, false);
        }
        break;
    case Type::FocusIn:
        if (Window* w = window_for_surface(e.surface)) {
            if (!w->enabled()) {
                // The desktop may give the focus to a disabled window; its enabled popup is
                // activated in its place.
                if (Window* popup = enabled_popup_of(w)) activate(popup, false);
            } else {
                activate(w, true);
            }
        }
        break;
    case Type::FocusOut: break;
    default: input.push_back(std::move(e)); break;
    }
}

// Looks for the next message without blocking; false means there is nothing to hand out. Display
// events are pumped first, so whatever they post or queue can be found in the same call.
bool take(MSG* msg, HWND filter, UINT first, UINT last, bool remove) {
    release_dead_windows();
    pump_display_events();

    // Once the session has ended nothing more is dispatched, whatever a loop filters.
    if (quitFinal) {
        *msg = MSG{};
        msg->message = WM_QUIT;
        msg->wParam = WPARAM(quitCode);
        return true;
    }

    // The first match is taken, not the front, so messages a filter passes over keep their place
    // for a later call.
    for (auto it = posted.begin(); it != posted.end(); ++it) {
        if (!matches(*it, filter, first, last)) continue;
        *msg = *it;
        if (remove) posted.erase(it);
        return true;
    }
    // A quit comes after the matching posted messages and is held back from a loop that filters by
    // window.
    if (quitPosted && !filter) {
        *msg = MSG{};
        msg->message = WM_QUIT;
        msg->wParam = WPARAM(quitCode);
        if (remove && !quitFinal) quitPosted = false;
        return true;
    }
    while (!input.empty()) {
        if (!remove) {
            // Peeking without removing: report that input is there without consuming it.
            *msg = MSG{};
            msg->message = WM_NULL;
            return true;
        }
        display::Event e = std::move(input.front());
        input.pop_front();
        int character = 0;
        MSG m;
        // An event that reaches no window is dropped and the next one is tried.
        if (!message_from_event(e, m, character)) continue;
        if (filter && !matches(m, filter, 0, 0)) continue;
        *msg = m;
        if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) lastKey = {m, character};
        return true;
    }
    for (;;) {
        Window* w = next_window_to_paint(filter);
        if (!w) break;
        if (w->nonclient_dirty) {
            // Cleared before the message goes out, so a handler that dirties the decoration again
            // is not forgotten.
            w->nonclient_dirty = false;
            SendMessage(w->handle, WM_NCPAINT, 0, 0);
            continue;
        }
        // WM_NCPAINT is sent directly whatever the range; WM_PAINT is handed out when the range
        // allows it, and a `first` of 0 sets no range.
        if (first && (WM_PAINT < first || WM_PAINT > last)) break;
        *msg = MSG{};
        msg->hwnd = w->handle;
        msg->message = WM_PAINT;
        // Nothing is removed here: the window keeps asking for WM_PAINT until its update region is
        // cleared.
        return true;
    }
    return false;
}

}  // namespace

void pump_display_events() {
    if (!display::installed()) return;
    display::Event e;
    take_start_keyboard_state();  // before the keys' events that come after it
    while (display::current().next_event(e, false)) handle_event(e);
    // A screen that went away ends the session here too, so that a long task that looks at
    // its messages with PeekMessage sees the end as the main loop would.
    if (display::current().lost()) end_session(EXIT_DISPLAY_LOST, ENDSESSION_CRITICAL);
}

// Drawing is presented before the wait, as the program may sleep here for long. One event is
// handled, and the caller then looks at the queue again. False means no event can be waited for.
bool wait_for_display_event() {
    present_all();
    if (!display::installed()) return false;
    display::Event e;
    take_start_keyboard_state();
    if (!display::current().next_event(e, true)) return false;
    handle_event(e);
    return true;
}

void take_desktop_position(HWND hwnd) {
    Window* w = top_level_of(window_from_handle(hwnd));
    if (!w || !w->surface || !display::installed()) return;
    // When the display cannot tell the position, the window stays as it is.
    if (std::optional<IRect> frame = display::current().frame_on_screen(w->surface)) move_window(w, *frame, true, false);
}

void post_final_quit(int exitCode) {
    quitPosted = true;
    quitCode = exitCode;
    quitFinal = true;
}


void reset_queue() {
    posted.clear();
    input.clear();
    quitPosted = false;
    quitCode = 0;
    quitFinal = false;
}

}  // namespace user

using namespace user;

// Calls the procedure directly and returns its result, bypassing the queue; a handle with no
// window gives 0.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = window_from_handle(hwnd);
    if (!w) return 0;
    return call_procedure(w, message, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null window is accepted: GetMessage returns such a message to the loop, while
    // DispatchMessage has no window to give it to.
    if (hwnd && !IsWindow(hwnd)) return FALSE;
    MSG m{};
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = GetTickCount();
    m.pt = last_pointer_position();
    posted.push_back(m);
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    if (quitFinal) return;
    quitPosted = true;
    quitCode = exitCode;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last) {
    if (!msg) return FALSE;
    for (;;) {
        // Each pass tries the queue first and blocks when it is empty. An event that yields no
        // message for this caller just leads to another pass.
        if (take(msg, hwnd, first, last, true)) return msg->message != WM_QUIT;
        if (!wait_for_display_event()) {
            // Without a display nothing can ever arrive: the program ends, and a screen that
            // went away under it ends the session first.
            if (display::installed() && display::current().lost()) end_session(EXIT_DISPLAY_LOST, ENDSESSION_CRITICAL);
            *msg = MSG{};
            msg->message = WM_QUIT;
            // end_session may have made the quit final with a code of its own; otherwise the loop
            // ends with 0.
            msg->wParam = WPARAM(quitFinal ? quitCode : 0);
            return FALSE;
        }
    }
}

// TRUE also for WM_QUIT, so the caller must look at the message. With nothing to return, changes
// are presented, which keeps the screen current for a program that polls and never blocks.
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT flags) {
    if (!msg) return FALSE;
    if (take(msg, hwnd, first, last, (flags & PM_REMOVE) != 0)) return TRUE;
    present_all();
    return FALSE;
}

BOOL WaitMessage() {
    if (!posted.empty() || !input.empty() || next_window_to_paint(HWND())) return TRUE;
    wait_for_display_event();
    return TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    const MSG& k = lastKey.msg;
    // Every field must agree with the last key-down taken, so a message that was altered or made
    // by hand types nothing.
    if (k.hwnd != msg->hwnd || k.message != msg->message || k.wParam != msg->wParam ||
        k.lParam != msg->lParam || k.time != msg->time || lastKey.character == 0)
        return FALSE;
    // Posted messages go before input, so the character arrives before the next key is taken.
    PostMessage(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR,
                WPARAM(lastKey.character & 0xFF), msg->lParam);
    // Forgotten once used, so translating the same message twice types one character.
    lastKey = {};
    return TRUE;
}

LONG DispatchMessage(const MSG* msg) {
    if (!msg) return 0;
    Window* w = window_from_handle(msg->hwnd);
    if (!w) return 0;
    LRESULT result = call_procedure(w, msg->message, msg->wParam, msg->lParam);
    if (msg->message == WM_PAINT) {
        // A procedure that does not paint must not be asked again and again.
        if (Window* still = window_from_handle(msg->hwnd)) {
            still->update.clear();
            still->erase_pending = false;
        }
    }
    return result;
}

DWORD GetMessagePos() {
    POINT p = last_pointer_position();
    return DWORD(MAKELONG(p.x, p.y));
}

LONG GetMessageTime() { return LONG(GetTickCount()); }
