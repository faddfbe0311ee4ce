// Windows, messages and painting as a program sees them.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "robot/robot.h"

namespace {

// Runs small window programs and checks the messages they get, the values they return and the
// pixels they leave on the screen. A test hands `start` a lambda that acts as the program, and its
// return value comes back from `wait_exit`. While the program sits in its message loop, the test
// reaches into it with `run`, `send`, key presses and `pixel`. Some window procedures leave their
// trace as strings in the shared `events`, and tests that compare it from the first entry need it
// empty when they begin.
std::vector<std::string> events;

using robot::message_loop;

// Stock brushes belong to the system, so callers don't delete the result, and a window class can
// go on holding it as its background.
HBRUSH brush(int stock) { return HBRUSH(GetStockObject(stock)); }

// A shown popup window of a class, at the screen's top-left corner.
HWND shown_popup(const char* className, int width, int height) {
    // A bare WS_POPUP has no border or caption, so at 0,0 its client coordinates are also screen
    // coordinates. The update region test relies on that.
    HWND hwnd = CreateWindow(className, "", WS_POPUP, 0, 0, width, height, HWND(), HMENU(),
                             robot::program_instance(), nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    return hwnd;
}

bool register_class(const char* name, WINDOWPROC procedure, UINT style = CS_HREDRAW | CS_VREDRAW,
                    HBRUSH background = brush(WHITE_BRUSH)) {
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = procedure;
    wc.hInstance = robot::program_instance();
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    return RegisterClass(&wc);
}

LRESULT quitting_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        Rectangle(hdc, 10, 10, 50, 30);
        EndPaint(hwnd, &ps);
        // Quitting from inside painting ties the two together: without a WM_PAINT the loop would
        // not end, and the 3 would never become the exit code.
        PostQuitMessage(3);
        return 0;
    }
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

TEST(Program, paints_and_ends_with_the_code_of_its_quit_message) {
    robot::Robot robot;
    robot.start([] {
        register_class("Quitter", quitting_procedure);
        HWND hwnd = CreateWindow("Quitter", "Quit", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, HWND(),
                                 HMENU(), robot::program_instance(), nullptr);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        return message_loop();
    });
    EXPECT_EQ(robot.wait_exit(), 3);
}

LRESULT recording_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: events.push_back("create"); return 0;
    case WM_SIZE: events.push_back("size " + std::to_string(LOWORD(lParam)) + "x" + std::to_string(HIWORD(lParam))); return 0;
    case WM_MOVE: events.push_back("move"); return 0;
    case WM_PAINT: {
        events.push_back("paint");
        PAINTSTRUCT ps;
        // The pair validates the update region although nothing is drawn. Without it the window
        // would stay invalid and WM_PAINT would keep coming.
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_USER: events.push_back("posted " + std::to_string(wParam)); return 0;
    case WM_USER + 1:
        // Sent messages run at once, also from inside another sent message.
        events.push_back("outer");
        SendMessage(hwnd, WM_USER + 2, 0, 0);
        events.push_back("outer done");
        return 7;
    case WM_USER + 2: events.push_back("inner"); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

TEST(Messages, create_runs_inside_create_window_and_posted_messages_come_before_painting) {
    robot::Robot robot;
    HWND created;
    robot.start([&] {
        register_class("Recorder", recording_procedure);
        HWND hwnd = CreateWindow("Recorder", "", WS_OVERLAPPED | WS_CAPTION, 0, 0, 200, 100, HWND(),
                                 HMENU(), robot::program_instance(), nullptr);
        events.push_back("returned");
        created = hwnd;
        ShowWindow(hwnd, SW_SHOWNORMAL);
        // ShowWindow has already made the window invalid, but WM_PAINT is produced only when no
        // posted message is waiting, so both posts are recorded first. The values 1 and 2 show
        // that they also keep their order.
        PostMessage(hwnd, WM_USER, 1, 0);
        PostMessage(hwnd, WM_USER, 2, 0);
        return message_loop();
    });
    std::vector<std::string> seen = robot.run([] { return events; });
    // An ASSERT, because the checks below index up to 6 and would read past the end of a shorter
    // list. Further entries may follow, so the size is not pinned.
    ASSERT_GE(seen.size(), 7u);
    EXPECT_EQ(seen[0], "create");
    // Width 200 - 2 = 198, height 100 - 2 - 20 = 78.
    EXPECT_EQ(seen[1], "size 198x78");  // a one-pixel border around, and the caption
    EXPECT_EQ(seen[2], "move");
    EXPECT_EQ(seen[3], "returned");
    EXPECT_EQ(seen[4], "posted 1");
    EXPECT_EQ(seen[5], "posted 2");
    EXPECT_EQ(seen[6], "paint");

    EXPECT_EQ(robot.send(created, WM_USER + 1, 0, 0), 7);
    seen = robot.run([] { return events; });
    // `events` only grows, so the seven entries asserted above guarantee these three. The nested
    // send puts "inner" between the outer pair; a message that was merely queued would land after
    // "outer done".
    std::vector<std::string> tail(seen.end() - 3, seen.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"outer", "inner", "outer done"}));
}

// Paints its whole client area black; only the update region reaches the screen.
LRESULT black_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect(hdc, &r, brush(BLACK_BRUSH));
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A parent that paints black over its whole client area, and a white child.
void parent_with_child(robot::Robot& robot, DWORD parentStyle, HWND& parent, HWND& child) {
    // The lambda is still in its message loop after this function has returned, so `parentStyle`,
    // a local, is copied. `parent` and `child` refer to the caller's variables, which outlive the
    // call.
    robot.start([&, parentStyle] {
        register_class("Painter", black_procedure);
        register_class("Blank", DefWindowProc, CS_HREDRAW | CS_VREDRAW, brush(WHITE_BRUSH));
        parent = CreateWindow("Painter", "", WS_POPUP | parentStyle, 100, 100, 100, 100, HWND(), HMENU(),
                              robot::program_instance(), nullptr);
        // The borderless parent starts at 100,100, so the child covers 120 to 149 on the screen in
        // both directions. Columns 119 and 150 are therefore the parent's pixels right beside it.
        child = CreateWindow("Blank", "", WS_CHILD | WS_VISIBLE, 20, 20, 30, 30, parent, HMENU(1),
                             robot::program_instance(), nullptr);
        ShowWindow(parent, SW_SHOWNORMAL);
        return message_loop();
    });
}

TEST(Painting, a_parent_that_clips_its_children_leaves_them_alone) {
    robot::Robot robot;
    HWND parent, child;
    parent_with_child(robot, WS_CLIPCHILDREN, parent, child);
    EXPECT_EQ(robot.pixel(110, 110), 0x000000u);
    EXPECT_EQ(robot.pixel(125, 125), 0xFFFFFFu);
    // Invalidating the parent again repaints it around the child only.
    robot.run([&] {
        InvalidateRect(parent, nullptr, TRUE);
        return 0;
    });
    EXPECT_EQ(robot.pixel(125, 125), 0xFFFFFFu);
    EXPECT_EQ(robot.pixel(119, 125), 0x000000u);
    EXPECT_EQ(robot.pixel(150, 125), 0x000000u);
}

TEST(Painting, a_parent_that_does_not_clip_its_children_repaints_them_after_itself) {
    robot::Robot robot;
    HWND parent, child;
    parent_with_child(robot, 0, parent, child);
    robot.run([&] {
        InvalidateRect(parent, nullptr, TRUE);
        return 0;
    });
    // The parent's black fill goes over the child too, so white here means the child was
    // invalidated along with it and erased again with its class brush afterwards.
    EXPECT_EQ(robot.pixel(125, 125), 0xFFFFFFu);
}

TEST(Painting, drawing_is_clipped_to_the_update_region) {
    robot::Robot robot;
    HWND hwnd;
    robot.start([&] {
        register_class("Partial", black_procedure);
        hwnd = shown_popup("Partial", 100, 100);
        return message_loop();
    });
    robot.run([&] {
        // White everywhere, then only a strip invalid.
        HDC hdc = GetDC(hwnd);
        RECT all{0, 0, 100, 100};
        FillRect(hdc, &all, brush(WHITE_BRUSH));
        ReleaseDC(hwnd, hdc);
        // Covers rows 40 to 49, since the bottom edge is exclusive. The procedure still fills all
        // 100 rows, so rows 39 and 50 keep their white only through the clipping.
        RECT strip{0, 40, 100, 50};
        InvalidateRect(hwnd, &strip, FALSE);
        return 0;
    });
    EXPECT_EQ(robot.pixel(50, 39), 0xFFFFFFu);
    EXPECT_EQ(robot.pixel(50, 40), 0x000000u);
    EXPECT_EQ(robot.pixel(50, 49), 0x000000u);
    EXPECT_EQ(robot.pixel(50, 50), 0xFFFFFFu);
}

TEST(Painting, a_window_shows_whole_once_all_its_children_have_painted) {
    robot::Robot robot;
    HWND hwnd;
    robot.start([&] {
        hwnd = CreateWindow("BUTTON", "Frame", WS_OVERLAPPEDWINDOW, 20, 20, 300, 200, HWND(), HMENU(),
                            robot::program_instance(), nullptr);
        // Bordered children draw their frames outside BeginPaint, and a list box its scroll bar.
        for (int i = 0; i < 3; ++i)
            CreateWindow("EDIT", "text", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10 + 30 * i, 200, 24, hwnd,
                         HMENU(100 + i), robot::program_instance(), nullptr);
        HWND list = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, 10, 100, 200, 60,
                                 hwnd, HMENU(200), robot::program_instance(), nullptr);
        for (int i = 0; i < 9; ++i) SendMessage(list, LB_ADDSTRING, 0, PTR_LPARAM("item"));
        ShowWindow(hwnd, SW_SHOWNORMAL);
        return message_loop();
    });
    robot.idle();
    auto surfaces = robot.display().surfaces();
    ASSERT_EQ(surfaces.size(), 1u);
    // The frame, the three edits and the list must arrive in one present; a present for each child
    // would raise the count. The black border pixel checked next shows that the children's frames
    // were part of it.
    EXPECT_EQ(surfaces[0].presents, 1);
    POINT firstEdit = robot.client_to_screen(hwnd, 10, 10);
    EXPECT_EQ(robot.pixel(firstEdit.x, firstEdit.y), 0x000000u);

    // An exposed part is presented again from the window's pixels, without painting.
    display::Event exposed;
    exposed.type = display::Event::Type::Expose;
    exposed.surface = surfaces[0].id;
    exposed.rect = {0, 0, 50, 50};
    robot.display().push(exposed);
    robot.idle();
    // Asked for anew, because `surfaces` is a copy in which the count stays at 1.
    EXPECT_EQ(robot.display().surfaces()[0].presents, 2);

    // Drawing outside painting is on the screen before the program goes back to its queue.
    uint32_t seen = robot.run([&] {
        HDC hdc = GetDC(hwnd);
        RECT r{0, 0, 5, 5};
        FillRect(hdc, &r, brush(WHITE_BRUSH));
        ReleaseDC(hwnd, hdc);
        POINT p{0, 0};
        ClientToScreen(hwnd, &p);
        // Read inside the lambda, before the message loop gets control back. A later reading could
        // not tell immediate drawing from drawing held back until then.
        return robot.display().screen().at(p.x, p.y);
    });
    EXPECT_EQ(seen, 0xFFFFFFu);
}

TEST(Painting, where_the_desktop_draws_frame_and_caption_only_the_menu_bar_and_client_are_painted) {
    for (bool desktopFrames : {false, true}) {
        SCOPED_TRACE(desktopFrames ? "the desktop's frames" : "the platform's frames");
        robot::Robot robot;
        // Set before the program starts, so that its window is created under this setting.
        robot.display().set_frames_surfaces(desktopFrames);
        robot.start([&] {
            HMENU bar = CreateMenu();
            AppendMenu(bar, MF_STRING, 1, "&File");
            HWND hwnd = CreateWindow("BUTTON", "Framed", WS_OVERLAPPEDWINDOW, 20, 20, 300, 200, HWND(), bar,
                                     robot::program_instance(), nullptr);
            ShowWindow(hwnd, SW_SHOWNORMAL);
            return message_loop();
        });
        robot.idle();
        display::Pixmap pixels = robot.display().surfaces().at(0).pixels;
        int frame = robot.run([] { return GetSystemMetrics(SM_CXFRAME); });
        int caption = robot.run([] { return GetSystemMetrics(SM_CYCAPTION); });
        uint32_t menuColor = robot.run([] { return display::pixel_from_colorref(GetSysColor(COLOR_MENU)); });
        uint32_t captionColor = robot.run([] { return display::pixel_from_colorref(GetSysColor(COLOR_ACTIVECAPTION)); });
        uint32_t menuBar = pixels.at(150, frame + caption + 4);
        // Where the desktop draws, the pixels keep the zero the window's memory came with.
        int captionPixels = 0, untouched = 0;
        for (int x = 0; x < 300; ++x) {
            // The row runs through the middle of the caption. Some caption pixels are enough for
            // the first count, as the frame and the title take part of the row. The second needs a
            // zero both here and in the top row, so 300 means neither row was drawn on anywhere.
            captionPixels += pixels.at(x, frame + caption / 2) == captionColor;
            untouched += pixels.at(x, frame + caption / 2) == 0 && pixels.at(x, 0) == 0;
        }
        EXPECT_EQ(captionPixels > 0, !desktopFrames);
        EXPECT_EQ(untouched == 300, desktopFrames);
        if (!desktopFrames) { EXPECT_EQ(pixels.at(0, 100), 0x000000u); }  // the frame's outer line
        EXPECT_EQ(menuBar, menuColor);
    }
}

LRESULT closing_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER) {
        // Destroys its own window while its procedure runs, then keeps using the handle.
        DestroyWindow(hwnd);
        SetWindowText(hwnd, "gone");
        InvalidateRect(hwnd, nullptr, TRUE);
        // The answers 1 and 2 both differ from the 0 that a send to an invalid handle gives, so
        // the test can tell that the procedure really ran to its end.
        return IsWindow(hwnd) ? 1 : 2;
    }
    // DestroyWindow sends this message back into the procedure before it returns, so the quit
    // message is already queued while the WM_USER branch is still running.
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST(Handles, calls_with_invalid_or_destroyed_handles_fail_quietly) {
    robot::Robot robot;
    HWND hwnd;
    robot.start([&] {
        register_class("Closer", closing_procedure);
        hwnd = shown_popup("Closer", 50, 50);
        return message_loop();
    });
    HWND junk(WORD(0x7123));
    robot.run([&] {
        // Filled beforehand, so that a left edge still at 1 shows the failed call did not touch
        // the caller's rectangle.
        RECT r{1, 2, 3, 4};
        GetWindowRect(junk, &r);
        EXPECT_EQ(r.left, 1);
        EXPECT_EQ(SendMessage(junk, WM_USER, 0, 0), 0);
        EXPECT_FALSE(PostMessage(junk, WM_USER, 0, 0));
        EXPECT_FALSE(DestroyWindow(junk));
        EXPECT_FALSE(ShowWindow(junk, SW_SHOW));
        EXPECT_EQ(GetDC(junk), HDC());
        char text[8] = "x";
        EXPECT_EQ(GetWindowText(junk, text, 8), 0);
        EXPECT_EQ(GetWindowLong(junk, GWL_STYLE), 0);
        return 0;
    });
    EXPECT_EQ(robot.send(hwnd, WM_USER, 0, 0), 2);
    EXPECT_EQ(robot.wait_exit(), 0);
}

TEST(Classes, a_class_cannot_be_registered_twice_nor_unregistered_while_in_use) {
    robot::Robot robot;
    robot.start([] {
        EXPECT_TRUE(register_class("Twice", DefWindowProc));
        // Class names are compared without regard to case, so this is the same name again, and
        // "twice" below finds the class as well.
        EXPECT_FALSE(register_class("TWICE", DefWindowProc));
        HWND hwnd = CreateWindow("twice", "", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(),
                                 robot::program_instance(), nullptr);
        EXPECT_TRUE(IsWindow(hwnd));
        EXPECT_FALSE(UnregisterClass("Twice", robot::program_instance()));
        DestroyWindow(hwnd);
        // Works now because the class's one window is gone. DestroyWindow does its work before
        // returning, so no message loop is needed in between.
        EXPECT_TRUE(UnregisterClass("Twice", robot::program_instance()));
        EXPECT_FALSE(CreateWindow("Twice", "", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(),
                                  robot::program_instance(), nullptr));
        return 0;
    });
    EXPECT_EQ(robot.wait_exit(), 0);
}

LRESULT refusing_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) return -1;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST(Windows, a_window_whose_creation_answers_minus_one_is_not_made) {
    robot::Robot robot;
    robot.start([] {
        register_class("Refuser", refusing_procedure);
        HWND hwnd = CreateWindow("Refuser", "", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(),
                                 robot::program_instance(), nullptr);
        // Turns the handle into the exit code, so the 0 expected below means that CreateWindow
        // returned null.
        return hwnd ? 1 : 0;
    });
    EXPECT_EQ(robot.wait_exit(), 0);
}

TEST(Windows, geometry_of_a_window_with_a_caption_and_a_child) {
    robot::Robot robot;
    robot.start([] {
        register_class("Frame", DefWindowProc);
        HWND top = CreateWindow("Frame", "", WS_CAPTION | WS_THICKFRAME, 110, 48, 420, 368, HWND(), HMENU(),
                                robot::program_instance(), nullptr);
        HWND child = CreateWindow("Frame", "", WS_CHILD, 10, 20, 30, 40, top, HMENU(5),
                                  robot::program_instance(), nullptr);
        RECT r;
        GetClientRect(top, &r);
        // The thick frame takes 4 pixels on each side and the caption 20 more, which leaves 412 by
        // 340.
        EXPECT_EQ(r.right, 420 - 8);
        EXPECT_EQ(r.bottom, 368 - 8 - 20);
        POINT p{0, 0};
        ClientToScreen(top, &p);
        // The client origin lies at 110 + 4 = 114 and 48 + 4 + 20 = 72.
        EXPECT_EQ(p.x, 114);
        EXPECT_EQ(p.y, 72);
        GetWindowRect(child, &r);
        // The child's position counts from the parent's client origin: 114 + 10 = 124 and 72 + 20
        // = 92. Its size of 30 by 40 then gives 154 and 132.
        EXPECT_EQ(r.left, 124);
        EXPECT_EQ(r.top, 92);
        EXPECT_EQ(r.right, 154);
        EXPECT_EQ(r.bottom, 132);
        EXPECT_EQ(GetWindowWord(child, GWW_ID), 5);
        EXPECT_EQ(GetParent(child), top);
        return 0;
    });
    EXPECT_EQ(robot.wait_exit(), 0);
}

LRESULT key_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN: events.push_back("down " + std::to_string(wParam)); return 0;
    case WM_CHAR: events.push_back("char " + std::to_string(wParam)); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

TEST(Keyboard, key_downs_become_characters_through_translate_message) {
    robot::Robot robot;
    robot.start([] {
        register_class("Keys", key_procedure);
        HWND hwnd = shown_popup("Keys", 50, 50);
        SetFocus(hwnd);
        return message_loop();
    });
    robot.type("a");
    robot.press(VK_TAB);
    robot.press('I', display::MOD_CONTROL);
    robot.press(VK_DELETE);
    std::vector<std::string> seen = robot.run([] { return events; });
    EXPECT_EQ(seen, (std::vector<std::string>{"down 65", "char 97", "down 9", "char 9", "down 73",
                                              "char 9", "down 46"}));
}

TEST(Keyboard, the_lock_keys_show_in_the_key_state) {
    robot::Robot robot(640, 480, display::LOCK_CAPS);
    robot.start([] {
        register_class("Keys", key_procedure);
        shown_popup("Keys", 50, 50);
        return message_loop();
    });
    // The low bit of the state is the toggle and the high bit means held down, so 1 is a lock that
    // is on with its key released.
    EXPECT_EQ(robot.run([] { return GetKeyState(VK_CAPITAL); }), 1);
    EXPECT_EQ(robot.run([] { return GetKeyState(VK_NUMLOCK); }), 0);
    robot.press(VK_CAPITAL);
    robot.press(VK_NUMLOCK);
    EXPECT_EQ(robot.run([] { return GetKeyState(VK_CAPITAL); }), 0);
    EXPECT_EQ(robot.run([] { return GetKeyState(VK_NUMLOCK); }), 1);
    robot.key_down(VK_SHIFT);
    // The key is not released after `key_down`, and a SHORT with its high bit set is negative.
    EXPECT_LT(robot.run([] { return GetKeyState(VK_SHIFT); }), 0);
}

}  // namespace
