// The keys held down and the locks on when the program starts come from the server's keyboard
// state, asked as the display opens and answered when first wanted.
#include <algorithm>
#include <cstdlib>

#include "x11_test_support.h"

namespace {

using display::Event;
using KeysHeldTest = x11_test::X11Test;

constexpr int shift_key = 0x10;

bool holds(const std::vector<int>& keys, int key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

TEST_F(KeysHeldTest, a_key_held_on_the_server_is_reported_as_held) {
    start();
    std::vector<int> before = screen->keys_held();
    EXPECT_FALSE(holds(before, shift_key));
    run_while_serving("xdotool keydown Shift_L");
    std::vector<int> held = screen->keys_held();
    run_while_serving("xdotool keyup Shift_L");
    EXPECT_TRUE(holds(held, shift_key));
}

class KeyboardBeforeTheDisplay : public x11_test::X11Test {
protected:
    // Starts the server, runs `keys` through xdotool, then opens the display and shows a window
    // that has the keyboard.
    void start_after(const std::string& keys) {
        server = std::make_unique<x11_test::Xvfb>();
        ASSERT_TRUE(server->running());
        ASSERT_EQ(std::system(("xdotool " + keys).c_str()), 0);
        screen = display::open_x11_display();
        ASSERT_TRUE(screen);
    }
    void show_window() {
        display::SurfaceId surface = show(x11_test::main_window_spec("Labels"));
        screen->activate_surface(surface);
        ASSERT_TRUE(wait_for([](const Event& e) { return e.type == x11_test::focus_in_event; }));
    }
    void type(const std::string& keys, int lastKey) {
        ASSERT_EQ(std::system(("xdotool " + keys).c_str()), 0);
        ASSERT_TRUE(wait_for([=](const Event& e) { return e.type == Event::Type::KeyUp && e.key == lastKey; }));
    }
};

TEST_F(KeyboardBeforeTheDisplay, num_lock_on_and_a_key_held_before_the_display_opened_are_seen) {
    start_after("key Num_Lock keydown Shift_L");
    EXPECT_EQ(screen->lock_state(), display::LOCK_NUM);
    EXPECT_TRUE(holds(screen->keys_held(), shift_key));
    show_window();
    type("key a keyup Shift_L", shift_key);
    auto letter = std::find_if(events.begin(), events.end(),
                               [](const Event& e) { return e.type == Event::Type::KeyDown && e.key == 'A'; });
    ASSERT_NE(letter, events.end());
    EXPECT_EQ(letter->modifiers, display::MOD_SHIFT | display::LOCK_NUM);
    EXPECT_EQ(letter->character, 'A');
}

// The state asked as the display opened no longer counts once a key has come since.
TEST_F(KeyboardBeforeTheDisplay, a_key_let_go_after_the_display_opened_is_no_longer_held) {
    start_after("key Caps_Lock keydown Shift_L");
    show_window();
    type("keyup Shift_L key Caps_Lock", 0x14);
    EXPECT_FALSE(holds(screen->keys_held(), shift_key));
    EXPECT_EQ(screen->lock_state(), 0u);
}

}  // namespace
