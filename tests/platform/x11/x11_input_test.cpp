// Keyboard and pointer input from a real X server: keys pressed and text typed with xdotool,
// repeats sent as the server would send them.
#include "x11_test_support.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>

namespace x11_test {
namespace {

using display::Event;

// Checks how X key and pointer events turn into the program's own, with Windows virtual keys,
// Windows-1252 characters, modifier and lock bits and frame coordinates. Most input comes from
// xdotool; the repeat and keypad tests build their events by hand, because they need an exact
// order and state. Every test starts with one focused window and an empty `events` list. The usual
// path is to send input, wait for the release of the last key, which also gathers what came before
// it, and then look through the list.
constexpr unsigned held_modifiers = display::MOD_SHIFT | display::MOD_CONTROL | display::MOD_ALT;

class InputTest : public X11Test {
protected:
    void SetUp() override {
        X11Test::SetUp();
        if (IsSkipped()) return;
        start();
        surface = show(main_window_spec("Labels"));
        screen->activate_surface(surface);
        // xdotool's keys go to whichever window has the focus, so no test may type before the
        // focus has arrived.
        ASSERT_TRUE(wait_for([](const Event& e) { return e.type == focus_in_event; }));
        events.clear();
    }

    void xdotool(const std::string& arguments) {
        ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
    }

    bool key_up(int key) {
        return wait_for([key](const Event& e) { return e.type == Event::Type::KeyUp && e.key == key; });
    }

    // Gives the first match, or null. The pointer leads into `events`, so call this after the wait
    // and drop the result before the list grows or is cleared.
    const Event* key_down(int key) {
        for (const Event& e : events)
            if (e.type == Event::Type::KeyDown && e.key == key) return &e;
        return nullptr;
    }

    display::SurfaceId surface = 0;
};

TEST_F(InputTest, key_for_the_window_arrives_as_virtual_key_and_character) {
    // With --window xdotool sends the event straight to that window; without it the key is pressed
    // on the server's keyboard and follows the focus.
    xdotool("key --window " + std::to_string(window_named("Labels")) + " z");
    ASSERT_TRUE(key_up('Z'));
    const Event* down = key_down('Z');
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->surface, surface);
    EXPECT_EQ(down->character, 'z');
    EXPECT_FALSE(down->repeat);
    EXPECT_NE(down->time, 0u);
}

struct KeyCase {
    const char* keys;  // as xdotool names them
    // The Windows virtual key names the key and not what it types: 'Z' with or without Shift, '1'
    // for the key that gives '!'.
    int key;
    // 0 where the key types nothing. Ctrl with a letter gives its place in the alphabet, so Ctrl+A
    // is 1 and Ctrl+Z is 26.
    int character;
    unsigned modifiers;
};

TEST_F(InputTest, keys_become_virtual_keys_characters_and_modifiers) {
    const KeyCase cases[] = {
        {"z", 'Z', 'z', 0},
        {"shift+z", 'Z', 'Z', display::MOD_SHIFT},
        {"ctrl+a", 'A', 1, display::MOD_CONTROL},
        {"ctrl+z", 'Z', 26, display::MOD_CONTROL},
        {"alt+f", 'F', 'f', display::MOD_ALT},
        {"shift+1", '1', '!', display::MOD_SHIFT},
        {"0", '0', '0', 0},
        {"F1", 0x70, 0, 0},
        {"F12", 0x7B, 0, 0},
        {"Left", 0x25, 0, 0},
        {"Up", 0x26, 0, 0},
        {"Right", 0x27, 0, 0},
        {"Down", 0x28, 0, 0},
        {"Home", 0x24, 0, 0},
        {"End", 0x23, 0, 0},
        {"Prior", 0x21, 0, 0},
        {"Next", 0x22, 0, 0},
        {"Insert", 0x2D, 0, 0},
        {"Delete", 0x2E, 0, 0},
        {"Tab", 9, 9, 0},
        {"Return", 13, 13, 0},
        {"KP_Enter", 13, 13, 0},
        {"Escape", 27, 27, 0},
        {"BackSpace", 8, 8, 0},
        {"space", 0x20, ' ', 0},
        {"Shift_L", 0x10, 0, 0},
        {"Control_L", 0x11, 0, 0},
        {"Alt_L", 0x12, 0, 0},
        {"semicolon", 0xBA, ';', 0},
        {"equal", 0xBB, '=', 0},
        {"comma", 0xBC, ',', 0},
        {"minus", 0xBD, '-', 0},
        {"period", 0xBE, '.', 0},
        {"slash", 0xBF, '/', 0},
        {"grave", 0xC0, '`', 0},
        {"bracketleft", 0xDB, '[', 0},
        {"backslash", 0xDC, '\\', 0},
        {"bracketright", 0xDD, ']', 0},
        {"apostrophe", 0xDE, '\'', 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.keys);
        // Several cases share a key; without this, key_down would find the press of an earlier
        // case, such as plain z for shift+z.
        events.clear();
        xdotool(std::string("key ") + c.keys);
        ASSERT_TRUE(key_up(c.key));
        // For "shift+z" the list also holds the events of Shift itself, so the press is looked up
        // by its key and not by its position.
        const Event* down = key_down(c.key);
        ASSERT_NE(down, nullptr);
        EXPECT_EQ(down->character, c.character);
        // The lock bits travel in the same field and are masked out. Shift_L expects 0 for its own
        // press because X reports the modifiers as they were just before the event.
        EXPECT_EQ(down->modifiers & held_modifiers, c.modifiers);
    }
}

TEST_F(InputTest, typed_text_arrives_in_windows_1252) {
    bind_keysyms({XK_ediaeresis});
    xdotool("type 'Zo\xC3\xAB 12'");
    // The 2 is typed last, so its release means that the whole text is in.
    ASSERT_TRUE(key_up('2'));
    EXPECT_EQ(typed(), "Zo\xEB 12");
}

TEST_F(InputTest, dead_key_and_letter_compose_one_character) {
    bind_keysyms({XK_dead_acute});
    xdotool("key dead_acute e");
    // The composed character comes with the E key; the accent alone types nothing.
    ASSERT_TRUE(key_up('E'));
    // Listens a little longer, so that a surplus character arriving late would show in typed().
    drain(50);
    EXPECT_EQ(typed(), "\xE9");
}

TEST_F(InputTest, character_outside_windows_1252_types_nothing_and_beeps) {
    BellWatch bells;
    bind_keysyms({XK_Greek_pi});
    // xdotool is another client on its own connection. The sync makes sure the server has handled
    // this connection's requests before xdotool starts.
    XSync(checker(), False);
    // Pi leaves no character to wait for, so the z after it marks the point where pi has been
    // dealt with.
    xdotool("type '\xCF\x80z'");  // Greek pi, then z
    ASSERT_TRUE(key_up('Z'));
    EXPECT_EQ(typed(), "z");
    EXPECT_TRUE(bells.rang(kPatienceMilliseconds));
}

TEST_F(InputTest, held_key_repeats_without_key_ups_between) {
    // Sent as a server with detectable repeat sends a held key: presses, then one release.
    ::Window window = window_named("Labels");
    XEvent key{};
    key.xkey.display = checker();
    key.xkey.window = window;
    key.xkey.root = DefaultRootWindow(checker());
    key.xkey.same_screen = True;
    key.xkey.keycode = XKeysymToKeycode(checker(), XK_x);
    key.xkey.time = 1000;
    for (int type : {KeyPress, KeyPress, KeyPress, KeyRelease, KeyPress, KeyRelease}) {
        key.xkey.type = type;
        // The six events run from 1030 to 1180, so no release shares its time with the press after
        // it, which is how ordinary X autorepeat looks.
        key.xkey.time += 30;
        XSendEvent(checker(), window, False, KeyPressMask | KeyReleaseMask, &key);
    }
    XSync(checker(), False);
    std::string sequence;
    // A busy machine hands the events over in its own time: the sequence is read once both
    // releases are in.
    settles([&] {
        // The predicate can run many times over the same growing list, so the sequence is rebuilt
        // from the start on each call.
        sequence.clear();
        for (const Event& e : events) {
            if (e.key != 'X') continue;
            if (e.type == Event::Type::KeyDown) sequence += e.repeat ? 'r' : 'd';
            if (e.type == Event::Type::KeyUp) sequence += 'u';
        }
        return std::count(sequence.begin(), sequence.end(), 'u') == 2;
    });
    // The first press is 'd' and the next two are repeats. The release ends the hold, so the press
    // after it is a new 'd' although it is the same key.
    EXPECT_EQ(sequence, "drrudu");
}

TEST_F(InputTest, lock_keys_show_in_the_state_and_in_later_events) {
    EXPECT_EQ(screen->lock_state(), 0u);
    xdotool("key Caps_Lock Num_Lock");
    // 0x90 is Num Lock, the second of the two keys, so both locks have been switched by now.
    ASSERT_TRUE(key_up(0x90));
    EXPECT_EQ(screen->lock_state(), display::LOCK_CAPS | display::LOCK_NUM);
    events.clear();
    xdotool("key a");
    ASSERT_TRUE(key_up('A'));
    const Event* letter = key_down('A');
    ASSERT_NE(letter, nullptr);
    // Compared without the mask, since the lock bits are what is tested. Caps Lock gives the
    // capital letter without setting MOD_SHIFT.
    EXPECT_EQ(letter->modifiers, display::LOCK_CAPS | display::LOCK_NUM);
    EXPECT_EQ(letter->character, 'A');
}

TEST_F(InputTest, keypad_follows_num_lock_and_goes_up_as_it_went_down) {
    ::Window window = window_named("Labels");
    unsigned numLock = 0;
    XModifierKeymap* modifiers = XGetModifierMapping(checker());
    // Num Lock has no fixed modifier bit in X. The map has eight rows of max_keypermod keycodes,
    // and row m stands for the bit 1 << m: found in row 4, the mask is 16.
    for (int m = 0; m < 8; ++m)
        for (int k = 0; k < modifiers->max_keypermod; ++k)
            if (modifiers->modifiermap[m * modifiers->max_keypermod + k] == XKeysymToKeycode(checker(), XK_Num_Lock))
                numLock = 1u << m;
    XFreeModifiermap(modifiers);
    // With no bit for Num Lock, the two presses below would be alike and the test would prove
    // nothing.
    ASSERT_NE(numLock, 0u);
    XEvent key{};
    key.xkey.display = checker();
    key.xkey.window = window;
    key.xkey.root = DefaultRootWindow(checker());
    key.xkey.same_screen = True;
    // One physical key carries both End and 1; the state sent with the press decides between them.
    key.xkey.keycode = XKeysymToKeycode(checker(), XK_KP_End);
    // Down with Num Lock on, up after it went off: still the digit that went down.
    for (auto [type, state] : {std::pair{KeyPress, numLock}, std::pair{KeyRelease, 0u}, std::pair{KeyPress, 0u},
                               std::pair{KeyRelease, 0u}}) {
        key.xkey.type = type;
        key.xkey.state = state;
        ++key.xkey.time;
        XSendEvent(checker(), window, False, KeyPressMask | KeyReleaseMask, &key);
    }
    XSync(checker(), False);
    // End goes up only in the last of the four events, so this wait covers them all.
    ASSERT_TRUE(key_up(0x23));
    std::vector<std::string> seen;
    for (const Event& e : events)
        if (e.type == Event::Type::KeyDown || e.type == Event::Type::KeyUp)
            seen.push_back((e.type == Event::Type::KeyDown ? "down " : "up ") + std::to_string(e.key) + " " +
                           std::to_string(e.character));
    // 97 is 0x61, keypad 1, and 49 the character '1'; 35 is 0x23, End, which types nothing. The
    // first release has state 0 yet still reports 97, so no key is left down.
    EXPECT_EQ(seen, (std::vector<std::string>{"down 97 49", "up 97 0", "down 35 0", "up 35 0"}));
}

TEST_F(InputTest, pointer_buttons_wheel_and_motion_in_frame_coordinates) {
    // The native area is at (114,72), the frame at (110,48).
    xdotool("mousemove 200 100 click 1 click 3 click 4 click 5 mousemove 210 130");
    // The last move serves as the end mark: 210 - 110 = 100 and 130 - 48 = 82. The clicks at
    // (200,100) come out as (90,52) in the same way.
    ASSERT_TRUE(wait_for([](const Event& e) { return e.type == Event::Type::Motion && e.x == 100 && e.y == 82; }));
    std::vector<std::string> seen;
    for (const Event& e : events) {
        if (e.type == Event::Type::ButtonDown || e.type == Event::Type::ButtonUp) {
            seen.push_back((e.type == Event::Type::ButtonDown ? "down " : "up ") + std::to_string(e.button) + " at " +
                           std::to_string(e.x) + "," + std::to_string(e.y));
        } else if (e.type == Event::Type::Wheel) {
            seen.push_back("wheel " + std::to_string(e.wheel));
        }
    }
    // X sends the wheel as buttons 4 and 5. They become one step of 120 up and one of -120 down,
    // and neither their presses nor their releases appear as buttons.
    EXPECT_EQ(seen, (std::vector<std::string>{"down 1 at 90,52", "up 1 at 90,52", "down 3 at 90,52",
                                              "up 3 at 90,52", "wheel 120", "wheel -120"}));
}

}  // namespace
}  // namespace x11_test
