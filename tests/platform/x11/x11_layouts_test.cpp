// Typing with the keyboards of other countries on a real X server: AltGr's characters arrive as
// ordinary keys held with Ctrl and Alt, letters Windows-1252 lacks take their closest letter
// (as a paste does), and a compose sequence types its letter.
#include "x11_test_support.h"

#include <X11/keysym.h>

#include <cstdlib>

#include "kernel/charset/charset.h"

namespace x11_test {
namespace {

using display::Event;

constexpr int vk_menu = 0x12;
constexpr unsigned ctrl_alt = display::MOD_CONTROL | display::MOD_ALT;

bool setxkbmap_installed() { return std::system("command -v setxkbmap >/dev/null 2>&1") == 0; }

class LayoutTest : public X11Test {
protected:
    void SetUp() override {
        X11Test::SetUp();
        if (IsSkipped()) return;
        if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
        start();
        surface = show(main_window_spec("Labels"));
        screen->activate_surface(surface);
        ASSERT_TRUE(wait_for([](const Event& e) { return e.type == focus_in_event; }));
        events.clear();
    }

    // The server's keyboard gets `layout`; the display reads the new keymap when it is told.
    void use_layout(const std::string& layout) {
        if (!setxkbmap_installed()) GTEST_SKIP() << "setxkbmap is not installed";
        ASSERT_EQ(std::system(("setxkbmap " + layout).c_str()), 0) << layout;
        drain(50);
        events.clear();
    }

    // Runs xdotool and takes events until the last key it sent, `last`, has gone up.
    void xdotool(const std::string& arguments, int last) {
        ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
        ASSERT_TRUE(wait_for([last](const Event& e) { return e.type == Event::Type::KeyUp && e.key == last; }))
            << arguments;
        drain(30);
    }

    std::vector<const Event*> of_key(Event::Type type, int key) const {
        std::vector<const Event*> found;
        for (const Event& e : events)
            if (e.type == type && e.key == key) found.push_back(&e);
        return found;
    }

    display::SurfaceId surface = 0;
};

struct AltGrCase {
    const char* layout;
    const char* text;      // UTF-8, as xdotool types it
    const char* expected;  // Windows-1252
    const char* altgr_characters;  // those typed with AltGr
};

TEST_F(LayoutTest, altgr_characters_arrive_as_keys_held_with_ctrl_and_alt) {
    const AltGrCase cases[] = {
        {"de", "max@example.de", "max@example.de", "@"},
        {"de", "\xE2\x82\xAC 5", "\x80 5", "\x80"},
        {"de", "{ }", "{ }", "{}"},
        {"fr", "max@example.de", "max@example.de", "@"},
        {"fr", "\xE2\x82\xAC 5", "\x80 5", "\x80"},
        {"fr", "{ }", "{ }", "{}"},
    };
    for (const AltGrCase& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.text);
        use_layout(c.layout);
        if (IsSkipped()) return;
        ASSERT_EQ(std::system((std::string("xdotool type --delay 15 '") + c.text + "'").c_str()), 0);
        ASSERT_TRUE(settles([&] { return typed() == c.expected; })) << "typed: " << typed();
        drain(50);
        EXPECT_EQ(typed(), c.expected);
        for (const Event& e : events) {
            if (e.type != Event::Type::KeyDown || !e.character) continue;
            bool altgr = std::string(c.altgr_characters).find(char(e.character)) != std::string::npos;
            EXPECT_EQ(e.modifiers & ctrl_alt, altgr ? ctrl_alt : 0u) << "the key of " << e.character;
        }
        // AltGr itself is the right Alt: Ctrl and Alt from its press on, neither once it is up.
        auto downs = of_key(Event::Type::KeyDown, vk_menu), ups = of_key(Event::Type::KeyUp, vk_menu);
        EXPECT_FALSE(downs.empty());
        for (const Event* e : downs) EXPECT_EQ(e->modifiers & ctrl_alt, ctrl_alt);
        for (const Event* e : ups) EXPECT_EQ(e->modifiers & ctrl_alt, 0u);
        events.clear();
    }
}

TEST_F(LayoutTest, a_lone_altgr_goes_down_and_up_with_ctrl_and_types_nothing) {
    use_layout("de");
    if (IsSkipped()) return;
    xdotool("key ISO_Level3_Shift", vk_menu);
    auto downs = of_key(Event::Type::KeyDown, vk_menu), ups = of_key(Event::Type::KeyUp, vk_menu);
    ASSERT_EQ(downs.size(), 1u);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(downs[0]->modifiers & ctrl_alt, ctrl_alt);
    EXPECT_EQ(downs[0]->character, 0);
    EXPECT_EQ(ups[0]->modifiers & ctrl_alt, 0u);
    EXPECT_EQ(typed(), "");
}

TEST_F(LayoutTest, left_ctrl_and_alt_with_a_letter_make_no_control_character) {
    use_layout("de");
    if (IsSkipped()) return;
    xdotool("key ctrl+alt+x", 'X');
    auto downs = of_key(Event::Type::KeyDown, 'X');
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0]->modifiers & ctrl_alt, ctrl_alt);
    EXPECT_EQ(downs[0]->character, 0);  // Ctrl+X alone would cut
    // Ctrl alone still makes them.
    events.clear();
    xdotool("key ctrl+x", 'X');
    downs = of_key(Event::Type::KeyDown, 'X');
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0]->character, 24);
}

TEST_F(LayoutTest, letters_windows_1252_lacks_take_their_closest_letter_as_a_paste_does) {
    BellWatch bells;
    bind_keysyms({XK_Lstroke, XK_lstroke, XK_Zabovedot, XK_oacute, XK_cacute});
    const char* name = "\xC5\x81ukasz \xC5\xBB\xC3\xB3\xC5\x82\xC4\x87";  // Łukasz Żółć
    ASSERT_EQ(std::system((std::string("xdotool type --delay 15 '") + name + "'").c_str()), 0);
    ASSERT_TRUE(settles([&] { return typed().size() == 11; })) << "typed: " << typed();
    EXPECT_EQ(typed(), "Lukasz Z\xF3lc");
    EXPECT_EQ(typed(), kernel::cp1252_closest_from_utf8(name).text);
    EXPECT_FALSE(bells.rang());
}

TEST_F(LayoutTest, compose_slash_l_types_the_closest_letter_of_l_with_stroke) {
    bind_keysyms({XK_Multi_key});
    xdotool("key Multi_key slash l", 'L');
    EXPECT_EQ(typed(), "l");
}

}  // namespace
}  // namespace x11_test
