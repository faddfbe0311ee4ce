// Keys and typed text: virtual keys from keysyms, text through the input method (which does
// dead keys and compose), repeats told apart from new presses.
#include "x11_display_impl.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>
#include <langinfo.h>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <string>

#include "kernel/charset/charset.h"
#include "keymap.h"

namespace display::x11 {

namespace {

bool utf8_locale() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

constexpr int virtual_key_delete = 0x2E;

}  // namespace

void X11Display::start_input_method() {
    input_method_tried_ = true;
    // The input method reads its compose table for the locale of LC_CTYPE when it opens. The
    // program itself works in Windows-1252 and keeps the locale it had.
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    std::string previous = current ? current : "C";
    if (!utf8_locale()) {
        if (!std::setlocale(LC_CTYPE, "") || !utf8_locale() || !XSupportsLocale())
            std::setlocale(LC_CTYPE, "C.UTF-8");
    }
    if (XSupportsLocale()) {
        XSetLocaleModifiers("");
        input_method_ = XOpenIM(connection_, nullptr, nullptr, nullptr);
        if (!input_method_) {
            // The input method server named in XMODIFIERS is not running: Xlib's own will do.
            XSetLocaleModifiers("@im=none");
            input_method_ = XOpenIM(connection_, nullptr, nullptr, nullptr);
        }
    }
    std::setlocale(LC_CTYPE, previous.c_str());
    for (auto& [id, surface] : surfaces_) create_input_context(*surface);
    // The window that has the keyboard already missed its FocusIn.
    ::Window focus;
    int revert;
    XGetInputFocus(connection_, &focus, &revert);
    if (Surface* s = find_window(focus); s && s->input_context) XSetICFocus(s->input_context);
}

bool X11Display::any_presented() const {
    for (const auto& [id, surface] : surfaces_)
        if (surface->presented) return true;
    return false;
}

void X11Display::create_input_context(Surface& s) {
    if (!input_method_ || s.input_context || s.kind == SurfaceKind::Menu) return;
    s.input_context = XCreateIC(input_method_, XNInputStyle, XIMPreeditNothing | XIMStatusNothing,
                                XNClientWindow, s.window, XNFocusWindow, s.window, nullptr);
    if (!s.input_context)
        s.input_context = XCreateIC(input_method_, XNInputStyle, XIMPreeditNone | XIMStatusNone,
                                    XNClientWindow, s.window, XNFocusWindow, s.window, nullptr);
    if (!s.input_context) return;
    long filtered = 0;
    XGetICValues(s.input_context, XNFilterEvents, &filtered, nullptr);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(connection_, s.window, &attributes))
        XSelectInput(connection_, s.window, attributes.your_event_mask | filtered);
}

int X11Display::virtual_key_for(XKeyEvent& event) {
    KeySym base = XkbKeycodeToKeysym(connection_, KeyCode(event.keycode), 0, 0);
    KeySym keysym = base;
    if (IsKeypadKey(base)) {
        // The keypad is digits or caret keys as Num Lock says: its symbol depends on the state.
        unsigned int consumed;
        XkbLookupKeySym(connection_, KeyCode(event.keycode), event.state, &consumed, &keysym);
    }
    int key = virtual_key_from_keysym(keysym);
    return key ? key : virtual_key_from_key_position(event.keycode);
}

std::string X11Display::typed_text(Surface& s, XKeyEvent& event) {
    char buffer[64];
    KeySym keysym = NoSymbol;
    if (s.input_context) {
        Status status = 0;
        int length = Xutf8LookupString(s.input_context, &event, buffer, sizeof buffer, &keysym, &status);
        if (status == XBufferOverflow) {
            std::string text(size_t(length), '\0');
            length = Xutf8LookupString(s.input_context, &event, text.data(), int(text.size()), &keysym, &status);
            text.resize(size_t(std::max(0, length)));
            return status == XLookupChars || status == XLookupBoth ? text : std::string();
        }
        if (status != XLookupChars && status != XLookupBoth) return {};
        return std::string(buffer, size_t(std::max(0, length)));
    }
    // Without an input method Xlib gives Latin-1.
    int length = XLookupString(&event, buffer, sizeof buffer, &keysym, nullptr);
    std::string utf8;
    for (int i = 0; i < length; ++i) utf8 += kernel::utf8_from_cp1252(kernel::cp1252_from_latin1(std::string(1, buffer[i])));
    return utf8;
}

void X11Display::handle_key(Surface& s, XKeyEvent& event) {
    bool press = event.type == KeyPress;
    // An event's state is the one before it: AltGr holds Ctrl and Alt from its own press on,
    // and no longer at its release.
    bool altgr = event.keycode != 0 && is_altgr(XkbKeycodeToKeysym(connection_, KeyCode(event.keycode), 0, 0));
    unsigned modifiers = modifiers_from_state(altgr ? event.state & ~altgr_mask_ : event.state);
    if (altgr && press) modifiers |= MOD_CONTROL | MOD_ALT;
    auto character_event = [&](int character) {
        Event e;
        e.type = Event::Type::Char;
        e.surface = s.id;
        e.character = character;
        e.time = uint32_t(event.time);
        e.modifiers = modifiers;
        push(std::move(e));
    };
    // Windows-1252 codes of typed text: a character the set lacks becomes its closest letter
    // there, as it does when pasted; one without is refused with a beep.
    auto characters_of = [&](const std::string& text) {
        kernel::Cp1252Text codes = kernel::cp1252_closest_from_utf8(text);
        if (!codes.complete()) beep();
        return codes.text;
    };

    if (press && event.keycode == 0) {
        // Text the input method committed, such as the result of a compose sequence. ibus
        // passes the key that ends a letter it held on before it commits the letter: the "1"
        // typed after an "E" came first, and the letter held at a Tab went into the next field.
        // Text that comes while the key last passed on waits goes before that key.
        std::deque<Event> after;
        if (holding_press_)
            after.assign(pending_.begin() + std::ptrdiff_t(std::min(held_press_at_, pending_.size())), pending_.end());
        pending_.resize(pending_.size() - after.size());
        for (char c : characters_of(typed_text(s, event)))
            if (c) character_event(static_cast<unsigned char>(c));
        if (holding_press_) held_press_at_ = pending_.size();
        pending_.insert(pending_.end(), after.begin(), after.end());
        return;
    }
    if (event.keycode >= keys_down_.size()) return;
    int key = virtual_key_for(event);

    if (!press) {
        if (!detectable_repeat_ && XEventsQueued(connection_, QueuedAfterReading) > 0) {
            // A server that repeats with release and press at the same moment: the release is
            // no release, and the press becomes a repeat.
            XEvent next;
            XPeekEvent(connection_, &next);
            if (next.type == KeyPress && next.xkey.keycode == event.keycode && next.xkey.time == event.time)
                return;
        }
        if (keys_down_.test(event.keycode)) key = key_pressed_as_[event.keycode];
        keys_down_.reset(event.keycode);
        if (!key) return;
        Event e;
        e.type = Event::Type::KeyUp;
        e.surface = s.id;
        e.key = key;
        e.time = uint32_t(event.time);
        e.modifiers = modifiers;
        push(std::move(e));
        return;
    }

    bool repeat = keys_down_.test(event.keycode);
    if (repeat) key = key_pressed_as_[event.keycode];
    keys_down_.set(event.keycode);
    key_pressed_as_[event.keycode] = key;
    std::string typed = characters_of(typed_text(s, event));
    int character = typed.empty() ? 0 : static_cast<unsigned char>(typed[0]);
    // X types DEL with the Delete key; here that key deletes and types nothing.
    if (key == virtual_key_delete && character == 0x7F) character = 0;
    // Ctrl with the left Alt makes no control character (Ctrl+Alt+X cuts nothing), as on the
    // platform's keyboards; AltGr's characters are letters and signs.
    if ((event.state & ControlMask) && (event.state & Mod1Mask) && kernel::is_control(static_cast<unsigned char>(character)))
        character = 0;
    if (input_method_server_) {
        // Passed on by the server: text it commits in a moment belongs before this key.
        holding_press_ = true;
        held_press_at_ = pending_.size();
    }
    if (key || character) {
        Event e;
        e.type = Event::Type::KeyDown;
        e.surface = s.id;
        e.key = key;
        e.character = character;
        e.repeat = repeat;
        e.time = uint32_t(event.time);
        e.modifiers = modifiers;
        push(std::move(e));
    }
    for (size_t i = 1; i < typed.size(); ++i)
        if (typed[i]) character_event(static_cast<unsigned char>(typed[i]));
}

}  // namespace display::x11
