// The command table against what the user meets: the menu holds the table's commands in its
// order, the key each menu text names gives its command, each tool button sends its command
// from where the table puts it, and the help commands show their boxes.
#include <stdlib.h>

#include <algorithm>

#include "display/display.h"
#include "kernel/translations.h"
#include "mainwnd/command_table.h"
#include "program_fixture.h"
#include <translate.h>

namespace {

// While recording, the commands of the table that reach the main window are kept here instead
// of run, so that every way to a command can be tried without its dialogs.
std::vector<UINT> Received;
// The window's own procedure, kept so that RECORDINGPROC can pass on what it does not record.
// record_commands may run only once for a window: a second call would store RECORDINGPROC here,
// which would then call itself without end.
FARPROC MainWindowProc;

LRESULT RECORDINGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only identifiers found in the command table are held back. Other WM_COMMAND messages, such
    // as those from controls with identifiers of their own, must still reach the program.
    if (message == WM_COMMAND && FindCommand(wParam)) {
        Received.push_back(wParam);
        return 0;
    }
    return CallWindowProc(MainWindowProc, hwnd, message, wParam, lParam);
}

class CommandTable : public ProgramFixture {
protected:
    void record_commands() {
        robot.run([] {
            // The old procedure is stored before the new one is set, because RECORDINGPROC needs
            // it from its first message on.
            MainWindowProc = (FARPROC)GetWindowLong(hwndMain, GWL_WNDPROC);
            SetWindowLong(hwndMain, GWL_WNDPROC, (LONG)(FARPROC)RECORDINGPROC);
            return 0;
        });
    }
    // Returns what has arrived since the last call and empties the record. Comparing the result
    // with a list of one therefore shows that the command came exactly once, and nothing is
    // carried over to the next step.
    std::vector<UINT> received() {
        return robot.run([] {
            std::vector<UINT> r = Received;
            Received.clear();
            return r;
        });
    }
    // A menu text as the robot names an item: without what follows the tab.
    static std::string shown(LPCSTR text) {
        std::string s = text;
        // Without a tab, find gives npos and substr keeps the whole text; "New\tCtrl+N" becomes
        // "New".
        return s.substr(0, s.find('\t'));
    }
};

TEST_F(CommandTable, the_menu_bar_holds_each_popups_commands_in_the_tables_order) {
    struct Item {
        UINT id;
        std::string text;
        // EXPECT_EQ on the vectors of items needs this comparison.
        bool operator==(const Item&) const = default;
    };
    auto menu = robot.run([] {
        std::vector<std::pair<std::string, std::vector<Item>>> bar;
        HMENU m = GetMenu(hwndMain);
        for (int i = 0; i < GetMenuItemCount(m); ++i) {
            char title[128] = "";
            GetMenuString(m, i, title, sizeof title, MF_BYPOSITION);
            HMENU popup = GetSubMenu(m, i);
            std::vector<Item> items;
            for (int j = 0; j < GetMenuItemCount(popup); ++j) {
                char text[128] = "";
                GetMenuString(popup, j, text, sizeof text, MF_BYPOSITION);
                // A separator is read as identifier 0 with an empty text, the same pair that the
                // expected list holds for separatorBefore.
                items.push_back({GetMenuItemID(popup, j), text});
            }
            bar.push_back({title, items});
        }
        return bar;
    });
    for (const Command& c : Commands()) EXPECT_TRUE(c.handler) << c.text << " does nothing";
    // An assertion, not an expectation, because the loop below indexes menu up to MENU_POPUPS.
    ASSERT_EQ(menu.size(), size_t(MENU_POPUPS));
    for (int i = 0; i < MENU_POPUPS; ++i) {
        SCOPED_TRACE(MenuBar[i].title);
        EXPECT_EQ(menu[i].first, MenuBar[i].title);
        std::vector<Item> expected;
        for (const Command& c : Commands()) {
            if (c.popup != i) continue;
            if (c.separatorBefore) expected.push_back({0, ""});
            expected.push_back({c.id, c.text});
        }
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(menu[i].second, expected);
    }
}

TEST_F(CommandTable, each_menu_item_sends_its_command) {
    // Something to cut and to paste, so that no Edit item is grayed.
    robot.set_clipboard("pasted");
    robot.click(field(0));
    robot.type("Ann");
    robot.press(VK_HOME, display::MOD_SHIFT);
    // Recording starts after the field is filled. The commands are then kept and not run, so Cut
    // leaves "Ann" selected and the clipboard unchanged, and the later Edit items stay enabled.
    record_commands();
    int chosen = 0;
    for (const Command& c : Commands()) {
        if (c.popup == NO_MENU) continue;
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(robot.open_menu(main_window(), c.popup));
        ASSERT_TRUE(robot.choose_menu_item(shown(c.text).c_str()));
        EXPECT_EQ(received(), std::vector<UINT>{c.id});
        ++chosen;
    }
    // Shows that the loop tried something: a table without menu commands would otherwise pass.
    EXPECT_GT(chosen, 0);
}

TEST_F(CommandTable, the_key_a_menu_text_names_gives_its_command_from_a_form_field) {
    record_commands();
    int keys = 0;
    for (const Command& c : Commands()) {
        Shortcut key = ShortcutOf(c.text);
        // Flags of 0 mean that the text names no key. A key that cannot be read has UNKNOWN_KEY
        // instead, so it is not skipped here and fails below.
        if (!key.flags) continue;
        SCOPED_TRACE(c.text);
        // The accelerator's flags are turned into the robot's modifiers: "Ctrl+Shift+S" has
        // FCONTROL and FSHIFT, so S is pressed with MOD_CONTROL and MOD_SHIFT.
        unsigned modifiers = (key.flags & FCONTROL ? display::MOD_CONTROL : 0) |
                             (key.flags & FSHIFT ? display::MOD_SHIFT : 0) | (key.flags & FALT ? display::MOD_ALT : 0);
        // The keys must work while a form field has the focus, where a missed accelerator could
        // end up as typed text.
        robot.click(field(1));
        robot.press(key.key, modifiers);
        EXPECT_EQ(received(), std::vector<UINT>{c.id});
        EXPECT_EQ(robot.text(field(1)), "") << "the key made no character";
        ++keys;
    }
    EXPECT_GT(keys, 0);
    // The same letters without their modifiers are typed, not commands.
    robot.click(field(1));
    robot.type("NOSPQ");
    EXPECT_EQ(received(), std::vector<UINT>{});
    EXPECT_EQ(robot.text(field(1)), "NOSPQ");
}

TEST_F(CommandTable, each_tool_button_stands_where_its_command_puts_it_and_sends_the_command) {
    record_commands();
    // Button positions in the table are partly in character widths, so the width the program
    // itself uses is needed to turn them into pixels.
    int16_t width = robot.run([] { return cxChar; });
    RECT bar = robot.window_rect(toolbar());
    for (int slot = 0; slot < TOOL_BUTTONS; ++slot) {
        const Command* c = FindToolSlot(slot);
        ASSERT_TRUE(c);
        SCOPED_TRACE(c->text);
        HWND button = tool_button(ToolButton(slot));
        // A button has a control identifier apart from its command's: the window must carry the
        // first, while the click must deliver the second.
        EXPECT_EQ(robot.run([button] { return GetWindowWord(button, GWW_ID); }), c->button.controlId);
        // Measured from the tool bar's left edge, so the window's place on the screen does not
        // matter. With 2 characters of 8 pixels and 3 more pixels, a button would stand at 2 * 8 +
        // 3 = 19.
        EXPECT_EQ(robot.window_rect(button).left - bar.left, c->button.xChars * width + c->button.xPixels);
        robot.click(button);
        EXPECT_EQ(received(), std::vector<UINT>{c->id});
    }
}

// Commands are not recorded in this test, because their handlers have to run to show the boxes.
TEST_F(CommandTable, each_help_command_shows_its_text_in_an_information_box_over_the_main_window) {
    int boxes = 0;
    for (const Command& c : Commands()) {
        // Only commands with a help text are tried; the others have no helpBody.
        if (!c.helpBody) continue;
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(robot.open_menu(main_window(), c.popup));
        ASSERT_TRUE(robot.choose_menu_item(shown(c.text).c_str()));
        auto box = robot.message_box();
        ASSERT_TRUE(box.found);
        EXPECT_EQ(box.caption, c.helpCaption);
        EXPECT_EQ(box.text, c.helpBody);
        EXPECT_EQ(box.style, MB_OK | MB_ICONINFORMATION);
        // The owner is asked for while the box is still up, since its handle is of no use after
        // OK.
        EXPECT_EQ(robot.run([&] { return GetWindow(box.hwnd, GW_OWNER); }), main_window());
        EXPECT_TRUE(robot.press_message_box_button("OK"));
        EXPECT_FALSE(robot.exists(box.hwnd));
        ++boxes;
    }
    EXPECT_GT(boxes, 0);
    EXPECT_TRUE(robot.running());
}

// A translated menu text names the key the accelerator gives, in the language's own words for
// the modifiers ("Strg+Umschalt+S"), and a command without a key is given none.
TEST(TranslatedCommands, name_the_key_the_english_text_names) {
    auto after_tab = [](const std::string& text) {
        size_t tab = text.find('\t');
        return tab == std::string::npos ? std::string() : text.substr(tab + 1);
    };
    // Modifiers are compared by number, since their names differ between languages:
    // "Strg+Umschalt+S" and "Ctrl+Shift+S" both have two plus signs.
    auto modifiers = [](const std::string& key) { return std::count(key.begin(), key.end(), '+'); };
    // Without a plus sign rfind gives npos, and adding 1 wraps to 0, so a key such as "F1" is
    // returned whole.
    auto last = [](const std::string& key) { return key.substr(key.rfind('+') + 1); };
    for (const char* language : {"de", "fr", "es"}) {
        SCOPED_TRACE(language);
        // The language is chosen from LANGUAGE when the translations are loaded, so it is set
        // first.
        setenv("LANGUAGE", language, 1);
        ASSERT_EQ(kernel::load_translations(QUORVANE_LOCALE_DIR, "quorvane"), language);
        for (const Command& c : Commands()) {
            SCOPED_TRACE(c.text);
            std::string english = after_tab(c.text), translated = after_tab(_(c.text));
            EXPECT_EQ(translated.empty(), english.empty());
            // A difference was reported by the line above; with one side empty there is no key
            // left to compare.
            if (english.empty() || translated.empty()) continue;
            EXPECT_EQ(last(translated), last(english));
            EXPECT_EQ(modifiers(translated), modifiers(english));
        }
        kernel::unload_translations();
    }
    // The environment belongs to the whole process, so a language left set could reach tests that
    // run later.
    unsetenv("LANGUAGE");
}

// The names of keys a menu text may give after its tab.
TEST(ShortcutNames, read_as_the_accelerator_table_holds_them) {
    struct Case {
        LPCSTR text;
        Shortcut key;
    };
    // Flags of 0 stand for no key at all, UNKNOWN_KEY for a name that cannot be read. Function
    // keys run from F1 to F12, which is VK_F1 + 11, so F0 and F13 are unknown, while "F" alone is
    // the letter. A lower-case letter, two letters or nothing after the plus sign are unknown too.
    // So is "Strg", which means ShortcutOf must be given the English text and not a translation.
    for (Case c : {Case{"Cut", {0, 0}}, Case{nullptr, {0, 0}}, Case{"New\tCtrl+N", {FVIRTKEY | FCONTROL, 'N'}},
                   Case{"Save As...\tCtrl+Shift+S", {FVIRTKEY | FCONTROL | FSHIFT, 'S'}},
                   Case{"x\tShift+Alt+3", {FVIRTKEY | FSHIFT | FALT, '3'}}, Case{"x\tF1", {FVIRTKEY, VK_F1}},
                   Case{"x\tF12", {FVIRTKEY, VK_F1 + 11}}, Case{"x\tF13", {UNKNOWN_KEY, 0}},
                   Case{"x\tF0", {UNKNOWN_KEY, 0}}, Case{"x\tF", {FVIRTKEY, 'F'}},
                   Case{"x\tCtrl+", {UNKNOWN_KEY, 0}}, Case{"x\tCtrl+n", {UNKNOWN_KEY, 0}},
                   Case{"x\tCtrl+NO", {UNKNOWN_KEY, 0}}, Case{"x\tCtrl+Del", {UNKNOWN_KEY, 0}},
                   Case{"x\tStrg+N", {UNKNOWN_KEY, 0}}}) {
        SCOPED_TRACE(c.text ? c.text : "null");
        Shortcut key = ShortcutOf(c.text);
        EXPECT_EQ(key.flags, c.key.flags);
        EXPECT_EQ(key.key, c.key.key);
    }
}

}  // namespace
