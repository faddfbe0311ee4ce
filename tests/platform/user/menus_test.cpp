// Menus in use: the bar and its popups by mouse and by keyboard, the messages the window gets
// while the user is in them, and the system menu.
#include <gtest/gtest.h>
#include <resources.h>
#include <windows.h>

#include <vector>

#include "robot/robot.h"

namespace {

// Drives a small program with a three-title menu bar from outside and checks what its menus do.
// The tests build a MenuProgram, act on it with clicks, keys or raw display events, and then
// compare two views: the messages spied at its window and the highlight the robot reports. The
// window procedure ignores commands, so the spied record is what shows a choice. That record grows
// until a test clears it, so counts and indexes run over the whole test so far.
constexpr UINT idNew = 1001, idOpen = 1002, idPrint = 1003, idExit = 1004;
constexpr UINT idCut = 1101, idCopy = 1102;

// None of these titles and items carries an "&", so the mnemonic tests rest on first letters. The
// entry with a null text is the separator. File, Edit and Help stand at positions 0, 1 and 2, the
// numbers the tests expect as the highlighted title.
ResourceTable resources() {
    ResourceTable table;
    table.menus = {{"TESTMENU",
                    {{"File", 0, 0,
                      {{"New", idNew, 0, {}},
                       {"Open...", idOpen, 0, {}},
                       {nullptr, 0, 0, {}},
                       {"Print...", idPrint, MF_GRAYED, {}},
                       {"Exit", idExit, 0, {}}}},
                     {"Edit", 0, 0, {{"Cut\tCtrl+X", idCut, 0, {}}, {"Copy\tCtrl+C", idCopy, MF_CHECKED, {}}}},
                     {"Help", 0, 0, {{"About...", 1201, 0, {}}}}}}};
    return table;
}

// WM_CLOSE goes to DefWindowProc, which destroys the window; the quit posted here then ends the
// message loop with 0, the status the system menu test waits for.
LRESULT frame_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

struct MenuProgram {
    // InstallResources is given the address of this table. Members are destroyed in reverse order,
    // so standing before the robot keeps the table alive until the robot is gone.
    ResourceTable table = resources();
    robot::Robot robot;
    HWND hwnd;

    MenuProgram() {
        // This must come before the start: the window takes its menu from these resources as it is
        // created.
        InstallResources(&table);
        robot.start([] {
            WNDCLASS wc{};
            wc.lpfnWndProc = frame_procedure;
            wc.hInstance = robot::program_instance();
            wc.hbrBackground = HBRUSH(WORD(COLOR_WINDOW + 1));
            // The table spells the name "TESTMENU", so the menu is found only if names match
            // without regard to case.
            wc.lpszMenuName = "TestMenu";
            wc.lpszClassName = "MenuFrame";
            RegisterClass(&wc);
            HWND w = CreateWindow("MenuFrame", "Menus", WS_OVERLAPPEDWINDOW, 40, 30, 400, 300,
                                  HWND(), HMENU(), robot::program_instance(), nullptr);
            ShowWindow(w, SW_SHOWNORMAL);
            return robot::message_loop();
        });
        hwnd = robot.find_window("MenuFrame");
        robot.spy(hwnd);
    }

    // Filters the record in the order the messages came. The results are cumulative: after File
    // and then Edit have opened, Edit's WM_INITMENUPOPUP is at index 1.
    std::vector<robot::SpiedMessage> messages(UINT which) {
        std::vector<robot::SpiedMessage> out;
        for (const auto& m : robot.spied(hwnd))
            if (m.message == which) out.push_back(m);
        return out;
    }
    std::vector<robot::SpiedMessage> commands() { return messages(WM_COMMAND); }
    // Looks the handle up on the program's side, by position in the bar and not by id.
    HMENU popup(int index) { return robot.run([=, this] { return GetSubMenu(GetMenu(hwnd), index); }); }
};

TEST(Menus, a_click_on_the_bar_opens_the_popup_and_a_click_on_an_item_chooses_it) {
    MenuProgram p;
    ASSERT_TRUE(p.robot.open_menu(p.hwnd, "File"));
    EXPECT_EQ(p.messages(WM_INITMENU).size(), 1u);
    auto init = p.messages(WM_INITMENUPOPUP);
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].wParam, WORD(p.popup(0)));
    // The low word is the popup's position in the bar, 0 for File. The high word is 1 for the
    // system menu alone.
    EXPECT_EQ(init[0].lParam, MAKELONG(0, 0));
    // The title was highlighted by mouse, as a popup.
    auto selects = p.messages(WM_MENUSELECT);
    ASSERT_FALSE(selects.empty());
    EXPECT_EQ(selects[0].wParam, WORD(p.popup(0)));
    EXPECT_EQ(LOWORD(selects[0].lParam), MF_POPUP | MF_HILITE | MF_MOUSESELECT);
    // The high word names the menu that holds the highlighted entry: the bar for a title, and the
    // popup for an item, as checked further down.
    EXPECT_EQ(HIWORD(selects[0].lParam), WORD(p.robot.run([&] { return GetMenu(p.hwnd); })));
    EXPECT_TRUE(p.commands().empty());

    // Drops the messages of the opening, so that the order checked below is that of the choice
    // alone.
    p.robot.clear_spied(p.hwnd);
    ASSERT_TRUE(p.robot.choose_menu_item("Open..."));
    EXPECT_FALSE(p.robot.menu_open());
    EXPECT_EQ(p.robot.menu_popup_window(), HWND());
    auto spied = p.robot.spied(p.hwnd);
    std::vector<UINT> order;
    for (const auto& m : spied)
        if (m.message == WM_MENUSELECT || m.message == WM_COMMAND) order.push_back(m.message);
    // The highlight of the item comes first, then the notice that the menu has closed, and the
    // command last, so a program handles it with the menu already gone. The assertion also makes
    // the indexes below valid: two selects and one command.
    ASSERT_EQ(order, (std::vector<UINT>{WM_MENUSELECT, WM_MENUSELECT, WM_COMMAND}));
    selects = p.messages(WM_MENUSELECT);
    EXPECT_EQ(selects[0].wParam, idOpen);
    EXPECT_EQ(LOWORD(selects[0].lParam), MF_HILITE | MF_MOUSESELECT);
    EXPECT_EQ(HIWORD(selects[0].lParam), WORD(p.popup(0)));
    EXPECT_EQ(selects[1].wParam, 0);
    // Flags of 0xFFFF with a null menu are how WM_MENUSELECT says that the menu has closed.
    EXPECT_EQ(selects[1].lParam, MAKELONG(0xFFFF, 0));
    auto commands = p.commands();
    EXPECT_EQ(commands[0].wParam, idOpen);
    EXPECT_EQ(commands[0].lParam, 0);
}

TEST(Menus, alt_alone_enters_the_bar_and_the_arrows_and_enter_choose) {
    MenuProgram p;
    p.robot.press(VK_MENU);
    auto h = p.robot.menu_highlight();
    EXPECT_TRUE(h.open);
    EXPECT_EQ(h.title, 0);
    EXPECT_FALSE(h.popup_open);
    // Entering the bar highlights a title without opening its popup, so nothing has been
    // initialized yet.
    EXPECT_TRUE(p.messages(WM_INITMENUPOPUP).empty());

    p.robot.press(VK_DOWN);  // opens File at its first item
    h = p.robot.menu_highlight();
    EXPECT_TRUE(h.popup_open);
    EXPECT_EQ(h.text, "New");
    p.robot.press(VK_DOWN);
    p.robot.press(VK_DOWN);  // over the separator to the grayed item, which is highlighted
    EXPECT_EQ(p.robot.menu_highlight().text, "Print...");
    p.robot.press(VK_RETURN);  // a grayed item cannot be chosen
    EXPECT_TRUE(p.robot.menu_open());
    EXPECT_TRUE(p.commands().empty());

    p.robot.press(VK_RIGHT);  // the next popup opens in place of this one
    h = p.robot.menu_highlight();
    EXPECT_EQ(h.title, 1);
    EXPECT_EQ(h.text, "Cut");
    auto init = p.messages(WM_INITMENUPOPUP);
    // One message for File and one for Edit, in the order they opened. Moving to the neighbour
    // initializes its popup as a click would.
    ASSERT_EQ(init.size(), 2u);
    EXPECT_EQ(init[1].wParam, WORD(p.popup(1)));
    EXPECT_EQ(init[1].lParam, MAKELONG(1, 0));
    p.robot.press(VK_UP);  // wraps to the last item
    EXPECT_EQ(p.robot.menu_highlight().id, idCopy);
    p.robot.press(VK_RETURN);
    EXPECT_FALSE(p.robot.menu_open());
    auto commands = p.commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, idCopy);
    EXPECT_EQ(commands[0].lParam, 0);
    auto selects = p.messages(WM_MENUSELECT);
    EXPECT_EQ(selects.back().lParam, MAKELONG(0xFFFF, 0));
    // The last message is left out because its flags of 0xFFFF have both bits set and would fail
    // the mouse check. Writing i + 1 < size also keeps an empty list from wrapping round to a huge
    // bound.
    for (size_t i = 0; i + 1 < selects.size(); ++i) {
        EXPECT_TRUE(LOWORD(selects[i].lParam) & MF_HILITE);
        EXPECT_FALSE(LOWORD(selects[i].lParam) & MF_MOUSESELECT);
    }
}

TEST(Menus, alt_letter_opens_by_first_letter_and_escape_closes_one_level_at_a_time) {
    MenuProgram p;
    p.robot.press('E', display::MOD_ALT);
    auto h = p.robot.menu_highlight();
    ASSERT_TRUE(h.popup_open);
    EXPECT_EQ(h.title, 1);
    // The first Esc shuts the popup but keeps Edit highlighted in the bar; the second leaves the
    // bar.
    p.robot.press(VK_ESCAPE);
    h = p.robot.menu_highlight();
    EXPECT_TRUE(h.open);
    EXPECT_FALSE(h.popup_open);
    EXPECT_EQ(h.title, 1);
    p.robot.press(VK_ESCAPE);
    EXPECT_FALSE(p.robot.menu_open());
    EXPECT_TRUE(p.commands().empty());
    EXPECT_EQ(p.messages(WM_MENUSELECT).back().lParam, MAKELONG(0xFFFF, 0));

    // F10 enters the bar too; a letter there opens its popup, and a letter in it chooses.
    p.robot.press(VK_F10);
    EXPECT_EQ(p.robot.menu_highlight().title, 0);
    p.robot.press('H');
    EXPECT_EQ(p.robot.menu_highlight().title, 2);
    // "About..." is the one item in Help, so its letter chooses it at once, without Enter.
    p.robot.press('A');
    EXPECT_FALSE(p.robot.menu_open());
    ASSERT_EQ(p.commands().size(), 1u);
    EXPECT_EQ(p.commands()[0].wParam, 1201);
}

// A key with its character, as the display gives one typed with modifiers held.
void key(robot::Robot& robot, display::Event::Type type, int vk, unsigned modifiers, int character = 0) {
    display::Event e;
    e.type = type;
    e.key = vk;
    e.modifiers = modifiers;
    e.character = character;
    // This is one half of a keystroke, so a test can hold a key down across others and say which
    // modifiers each event reports. Waiting for idle makes the program handle it before the next
    // one comes.
    robot.display().push(std::move(e));
    robot.idle();
}

TEST(Menus, altgr_and_ctrl_with_alt_never_enter_the_bar_and_altgr_types_into_a_field) {
    using Type = display::Event::Type;
    constexpr unsigned ctrlAlt = display::MOD_CONTROL | display::MOD_ALT;
    MenuProgram p;
    HWND field = p.robot.run([&] {
        HWND edit = CreateWindow("edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 10, 10, 200, 24,
                                 p.hwnd, HMENU(WORD(7)), robot::program_instance(), nullptr);
        // With the focus in the field, a typed character shows up in its text, which tells typing
        // apart from a menu key.
        SetFocus(edit);
        return edit;
    });

    // AltGr+Q typing @ on a German keyboard: AltGr holds Ctrl and Alt until it is up.
    key(p.robot, Type::KeyDown, VK_MENU, ctrlAlt);
    key(p.robot, Type::KeyDown, 'Q', ctrlAlt, '@');
    key(p.robot, Type::KeyUp, 'Q', ctrlAlt);
    key(p.robot, Type::KeyUp, VK_MENU, 0);
    EXPECT_FALSE(p.robot.menu_open());
    EXPECT_EQ(p.robot.text(field), "@");
    // A lone AltGr.
    key(p.robot, Type::KeyDown, VK_MENU, ctrlAlt);
    key(p.robot, Type::KeyUp, VK_MENU, 0);
    EXPECT_FALSE(p.robot.menu_open());
    // Left Alt, then Ctrl, both up again.
    key(p.robot, Type::KeyDown, VK_MENU, 0);
    key(p.robot, Type::KeyDown, VK_CONTROL, display::MOD_ALT);
    key(p.robot, Type::KeyUp, VK_CONTROL, ctrlAlt);
    // This release reports Alt alone, with no sign of the Ctrl pressed meanwhile. The bar stays
    // shut only if the keys that came between are taken into account.
    key(p.robot, Type::KeyUp, VK_MENU, display::MOD_ALT);
    EXPECT_FALSE(p.robot.menu_open());
    // Ctrl+Alt+letter is no menu's mnemonic.
    p.robot.press('F', ctrlAlt);
    EXPECT_FALSE(p.robot.menu_open());
    EXPECT_EQ(p.robot.text(field), "@");
    // The record covers the test from its start, so a menu that opened and closed again between
    // two checks would show here.
    EXPECT_TRUE(p.messages(WM_INITMENU).empty());

    // Alt alone still enters the bar from the field; Alt pressed in the bar leaves it, and its
    // release does not come back.
    p.robot.press(VK_MENU);
    EXPECT_TRUE(p.robot.menu_open());
    p.robot.press(VK_MENU);
    EXPECT_FALSE(p.robot.menu_open());
    // Still the one entry from the first Alt: a release that entered the bar again would make it
    // two.
    EXPECT_EQ(p.messages(WM_INITMENU).size(), 1u);
}

TEST(Menus, an_open_popup_goes_along_when_the_desktop_moves_its_window) {
    MenuProgram p;
    p.robot.press('F', display::MOD_ALT);
    HWND popup = p.robot.menu_popup_window();
    ASSERT_NE(popup, HWND());
    RECT before = p.robot.window_rect(popup), window = p.robot.window_rect(p.hwnd);
    // The desktop tells where the window is only now (weston moves a frame without a word).
    display::Event moved;
    moved.type = display::Event::Type::Configure;
    for (const auto& surface : p.robot.display().surfaces())
        if (surface.request.kind == display::SurfaceKind::Main) moved.surface = surface.id;
    // The size stays the same and the place moves 30 right and 20 down, so the popup must shift by
    // just that much and keep its width.
    moved.rect = {window.left + 30, window.top + 20, window.right + 30, window.bottom + 20};
    p.robot.display().push(std::move(moved));
    p.robot.idle();
    ASSERT_TRUE(p.robot.menu_open());
    // The popup's window is asked for again, so the test does not depend on the same handle
    // lasting through the move.
    RECT after = p.robot.window_rect(p.robot.menu_popup_window());
    EXPECT_EQ(after.left, before.left + 30);
    EXPECT_EQ(after.top, before.top + 20);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
}

TEST(Menus, grayed_items_are_not_chosen_by_a_click_and_a_click_outside_closes) {
    MenuProgram p;
    ASSERT_TRUE(p.robot.open_menu(p.hwnd, 0));
    // True here does not mean that a command was sent: the item is grayed, the menu stays open and
    // no WM_COMMAND follows.
    ASSERT_TRUE(p.robot.choose_menu_item("Print..."));
    EXPECT_TRUE(p.robot.menu_open());
    EXPECT_EQ(p.robot.menu_highlight().id, idPrint);
    EXPECT_TRUE(p.commands().empty());

    RECT r = p.robot.window_rect(p.hwnd);
    p.robot.click(r.right - 20, r.bottom - 20);  // the client area, away from the popup
    EXPECT_FALSE(p.robot.menu_open());
    EXPECT_EQ(p.robot.menu_popup_window(), HWND());
    EXPECT_TRUE(p.commands().empty());
    EXPECT_EQ(p.messages(WM_MENUSELECT).back().lParam, MAKELONG(0xFFFF, 0));
}

TEST(Menus, the_robot_reads_item_text_and_state) {
    MenuProgram p;
    auto print = p.robot.menu_item(p.hwnd, idPrint);
    EXPECT_TRUE(print.found);
    EXPECT_TRUE(print.grayed);
    EXPECT_FALSE(print.checked);
    auto copy = p.robot.menu_item(p.hwnd, idCopy);
    EXPECT_EQ(copy.text, "Copy\tCtrl+C");
    EXPECT_TRUE(copy.checked);
    // No item in the table has this id, so the lookup must report it as not found.
    EXPECT_FALSE(p.robot.menu_item(p.hwnd, 4711).found);
}

TEST(Menus, the_system_menu_opens_with_alt_space_and_its_close_ends_as_wm_close) {
    MenuProgram p;
    p.robot.press(VK_SPACE, display::MOD_ALT);
    auto h = p.robot.menu_highlight();
    ASSERT_TRUE(h.popup_open);
    // -1 stands for the system box, which lies outside the bar's positions 0 to 2.
    EXPECT_EQ(h.title, -1);
    auto init = p.messages(WM_INITMENUPOPUP);
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(HIWORD(init[0].lParam), 1);
    EXPECT_TRUE(p.robot.menu_item(p.hwnd, SC_RESTORE).grayed);  // the window is not minimized
    EXPECT_EQ(p.robot.menu_item(p.hwnd, SC_CLOSE).text, "&Close\tAlt+F4");
    p.robot.press(VK_ESCAPE);  // back to the bar, the system box still the highlighted title
    h = p.robot.menu_highlight();
    EXPECT_FALSE(h.popup_open);
    EXPECT_EQ(h.title, -1);
    p.robot.press(VK_ESCAPE);
    EXPECT_FALSE(p.robot.menu_open());

    ASSERT_TRUE(p.robot.open_system_menu(p.hwnd));
    auto selects = p.messages(WM_MENUSELECT);
    // The record still holds the first visit to the system menu, so the newest entry is the one to
    // look at.
    EXPECT_TRUE(LOWORD(selects[selects.size() - 1].lParam) & MF_SYSMENU);
    // The item's text is "&Close\tAlt+F4"; the robot finds it without the "&" and the key after
    // the tab.
    ASSERT_TRUE(p.robot.choose_menu_item("Close"));
    auto spied = p.robot.spied(p.hwnd);
    std::vector<UINT> tail;
    for (const auto& m : spied)
        if (m.message == WM_SYSCOMMAND || m.message == WM_CLOSE) tail.push_back(m.message);
    // Opening the menu may itself have left a WM_SYSCOMMAND in the record, so just the last two
    // messages are compared.
    ASSERT_GE(tail.size(), 2u);
    EXPECT_EQ(tail[tail.size() - 2], WM_SYSCOMMAND);
    EXPECT_EQ(tail.back(), WM_CLOSE);
    EXPECT_EQ(p.robot.wait_exit(), 0);
}

TEST(Menus, a_disabled_window_menu_does_not_open) {
    MenuProgram p;
    p.robot.run([&] {
        EnableWindow(p.hwnd, FALSE);
        // Posting the menu command directly tests the menu itself, whether or not keys would reach
        // a disabled window.
        PostMessage(p.hwnd, WM_SYSCOMMAND, SC_KEYMENU, 'f');
        return 0;
    });
    p.robot.idle();
    EXPECT_FALSE(p.robot.menu_open());
    EXPECT_TRUE(p.messages(WM_INITMENU).empty());
}

TEST(Menus, an_open_menu_looks_like_a_menu) {
    MenuProgram p;
    ASSERT_TRUE(p.robot.open_menu(p.hwnd, "Edit"));
    p.robot.press(VK_DOWN);
    HWND popup = p.robot.menu_popup_window();
    RECT r = p.robot.window_rect(popup);
    p.robot.save_png("/tmp/quorvane_menu.png");
    // A black frame around a white menu, with the highlighted item in the highlight colour.
    EXPECT_EQ(p.robot.pixel(r.left, (r.top + r.bottom) / 2), 0x000000u);
    // Copy's row, at the bottom, is not highlighted and stays white, while Cut's row, sampled
    // next, carries the highlight. Pixels read as 0xRRGGBB, so 0x000080 is dark blue and not the
    // red a COLORREF would give.
    EXPECT_EQ(p.robot.pixel(r.right - 3, r.bottom - 2), 0xFFFFFFu);
    EXPECT_EQ(p.robot.pixel(r.right - 3, r.top + 4), 0x000080u);
    // The popup drops from below its title in the bar.
    RECT frame = p.robot.window_rect(p.hwnd);
    EXPECT_GT(r.top, frame.top);
    // Edit is the second title, so its popup has to start well to the right of the window's edge.
    EXPECT_GT(r.left, frame.left + 20);
}

}  // namespace
