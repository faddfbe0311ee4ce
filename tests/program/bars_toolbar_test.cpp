// The tool bar: button places, the face drawn for each drawing request, the commands the
// buttons send, and the drawing objects that redraws leave behind.
#include <bttncur.h>

#include <string>
#include <vector>

#include "bars_fixture.h"
#include "res/resource.h"

namespace {

// The colour that the test bitmap is filled with before drawing. Where a request draws nothing the
// whole bitmap keeps it, which is how a face of -1 is checked.
constexpr uint32_t UNTOUCHED = 0x123456;

// What is expected of one button. The table drives the checks of the places, the commands and the
// redraws.
struct ButtonPlace {
    ToolButton button;
    WORD id;
    // The left edge is xChars character widths plus xPixels. For BTN_CUT that is 2 * 7 + 126 = 140
    // when a character is 7 wide, and 142 when it is 8.
    int xChars, xPixels;
    WORD command;
};

const ButtonPlace Buttons[] = {
    {BTN_NEW, IDC_TB_NEW, 1, 0, IDM_FILE_NEW},          {BTN_OPEN, IDC_TB_OPEN, 1, 24, IDM_FILE_OPEN},
    {BTN_SAVE, IDC_TB_SAVE, 1, 48, IDM_FILE_SAVE},      {BTN_PRINT, IDC_TB_PRINT, 1, 72, IDM_FILE_PRINT},
    {BTN_EXIT, IDC_TB_EXIT, 1, 96, IDM_FILE_EXIT},      {BTN_CUT, IDC_TB_CUT, 2, 126, IDM_EDIT_CUT},
    {BTN_COPY, IDC_TB_COPY, 2, 150, IDM_EDIT_COPY},     {BTN_PASTE, IDC_TB_PASTE, 2, 174, IDM_EDIT_PASTE},
    {BTN_TRASH, IDC_TB_TRASH, 1, 216, IDM_TRASH_LABEL}, {BTN_LABEL, IDC_TB_LABEL, 1, 240, IDM_STORE_LABEL},
    {BTN_HELP, IDC_TB_HELP, 1, 264, IDM_HELP_CREATING},
};

// Draws into a fresh 24 x 22 colour bitmap of the untouched colour and returns its pixels.
template <class Draw>
display::Pixmap draw_face(Draw draw) {
    // Uses the program's window and its drawing objects, so draw_face is called from within
    // robot.run.
    HDC screen = GetDC(hwndMain);
    HDC dc = CreateCompatibleDC(screen);
    // Matched to the screen, because a fresh memory DC holds a one-colour bitmap and would give a
    // bitmap without colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 24, 22);
    ReleaseDC(hwndMain, screen);
    HBITMAP old = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(display::colorref_from_pixel(UNTOUCHED));
    HBRUSH oldBrush = SelectObject(dc, brush);
    PatBlt(dc, 0, 0, 24, 22, PATCOPY);
    // The brush has to be out of the DC before it can be deleted, and the callback gets the DC
    // with its own brush back.
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
    draw(dc);
    SelectObject(dc, old);
    // A copy of the pixels, taken before the bitmap that holds them is deleted.
    display::Pixmap out = *gdi::bitmap_pixels(bitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return out;
}

}  // namespace

class ToolBar : public BarsFixture {
protected:
    using BarsFixture::BarsFixture;

    HWND button(ToolButton b) { return robot.run([b] { return ToolButtons[b]; }); }

    // Checks the table against the live buttons. It changes nothing, so a test can call it again
    // after resizing the window.
    void check_places() {
        int cx = char_width();
        HWND bar = toolbar();
        for (const ButtonPlace& p : Buttons) {
            SCOPED_TRACE(p.id);
            HWND b = button(p.button);
            ASSERT_TRUE(b);
            EXPECT_EQ(robot.run([b] { return int(GetDlgCtrlID(b)); }), p.id);
            RECT w = robot.window_rect(b);
            // Window rectangles are in screen coordinates, so the bar's own origin is subtracted
            // to get places within the bar.
            POINT origin = robot.client_to_screen(bar, 0, 0);
            EXPECT_EQ(w.left - origin.x, p.xChars * cx + p.xPixels);
            EXPECT_EQ(w.top - origin.y, 4);
            EXPECT_EQ(w.right - w.left, 24);
            EXPECT_EQ(w.bottom - w.top, 22);
        }
    }

    void set_width(int width) {
        robot.run([width] { return MoveWindow(hwndMain, 0, 0, width, 23 * cyLine, TRUE); });
        robot.idle();
    }
};

// The larger screen gives a character width of 8 instead of 7, which moves the buttons and tells
// the character part of a place from the pixel part.
class ToolBar1024 : public ToolBar {
protected:
    ToolBar1024() : ToolBar(1024, 768) {}
};

TEST_F(ToolBar, buttons_sit_by_the_character_width_whatever_the_bar_width) {
    EXPECT_EQ(char_width(), 7);
    check_places();
    set_width(700);
    check_places();
}

TEST_F(ToolBar1024, buttons_sit_by_the_character_width_whatever_the_bar_width) {
    EXPECT_EQ(char_width(), 8);
    check_places();
    set_width(400);
    check_places();
}

TEST_F(ToolBar, strip_is_light_grey_in_a_black_frame_with_a_white_line_below_the_top) {
    HWND bar = toolbar();
    display::Pixmap strip = client_pixels(bar);
    int W = strip.width, H = strip.height;
    EXPECT_EQ(H, robot.run([] { return GetSystemMetrics(SM_CYICON); }));
    EXPECT_EQ(strip.at(W / 2, 0), 0x000000u);
    EXPECT_EQ(strip.at(W / 2, H - 1), 0x000000u);
    EXPECT_EQ(strip.at(W - 1, H / 2), 0x000000u);
    EXPECT_EQ(strip.at(0, H / 2), 0x000000u);
    // The white line runs the full width, over the black frame at both ends, so row 1 is white
    // even at x 0 and W - 1.
    EXPECT_EQ(strip.at(0, 1), 0xFFFFFFu);
    EXPECT_EQ(strip.at(W - 1, 1), 0xFFFFFFu);
    // Just inside the frame and below the white line, to the right of the buttons, where the
    // strip's own colour shows.
    EXPECT_EQ(strip.at(W - 3, 2), 0xC0C0C0u);
}

// The face follows the whole itemState: any bit beside the expected ones gives the plain face.
TEST_F(ToolBar, drawing_request_chooses_the_face_by_exact_state) {
    struct Case {
        UINT action, state;
        int face;  // -1: nothing drawn
    };
    const Case cases[] = {
        {ODA_DRAWENTIRE, 0, 0},
        {ODA_DRAWENTIRE, ODS_DISABLED, 0},
        {ODA_DRAWENTIRE, ODS_FOCUS, 0},
        {ODA_DRAWENTIRE, ODS_SELECTED | ODS_FOCUS, 0},
        {ODA_FOCUS, ODS_FOCUS, 2},
        {ODA_FOCUS, 0, 0},
        {ODA_FOCUS, ODS_FOCUS | ODS_DISABLED, 0},
        {ODA_FOCUS, ODS_FOCUS | ODS_SELECTED, 0},
        {ODA_SELECT, ODS_SELECTED | ODS_FOCUS, 1},
        {ODA_SELECT, ODS_FOCUS, 0},
        {ODA_SELECT, ODS_SELECTED, 0},
        {ODA_SELECT, ODS_SELECTED | ODS_FOCUS | ODS_DISABLED, 0},
        {ODA_SELECT, ODS_SELECTED | ODS_FOCUS | ODS_CHECKED, 0},
        {0, 0, -1},
        {ODA_DRAWENTIRE | ODA_FOCUS, ODS_FOCUS, -1},
        {8, ODS_FOCUS, -1},
    };
    HWND bar = toolbar();
    struct Control {
        WORD id;
        const char* word;  // null: a standard face
    };
    // Two controls with standard pictures and three with bitmaps of the program's own. With 16
    // cases each this makes 80 requests.
    for (Control control : {Control{IDC_TB_NEW, nullptr}, Control{IDC_TB_HELP, nullptr},
                            Control{IDC_TB_EXIT, "EXIT"}, Control{IDC_TB_LABEL, "LABEL"},
                            Control{IDC_TB_TRASH, "TRASH"}})
        for (const Case& c : cases) {
            SCOPED_TRACE("id " + std::to_string(control.id) + " action " + std::to_string(c.action) +
                         " state " + std::to_string(c.state));
            auto [drawn, expected, wrong] = robot.run([&] {
                display::Pixmap drawn = draw_face([&](HDC dc) {
                    // The item window is ToolButtons[0] for all five controls, so the face has to
                    // be chosen by the control id in the request and not by the window.
                    DRAWITEMSTRUCT item{ODT_BUTTON, control.id, 0, c.action, c.state, ToolButtons[0], dc,
                                        {0, 0, 24, 22}, 0};
                    // SendMessage returns after the bar has handled the request, so the pointer to
                    // the local item stays valid for as long as it is used.
                    SendMessage(bar, WM_DRAWITEM, control.id, PTR_LPARAM(&item));
                });
                auto face = [&](int f) {
                    return draw_face([&](HDC dc) {
                        // Leaves the bitmap in the untouched colour, the expected picture for a
                        // request that must draw nothing.
                        if (f < 0) return;
                        if (!control.word) {
                            // Face 0 is plain, 1 pressed and 2 focused, and the library's values
                            // for them start at 2, so face 1 is passed as 3.
                            UITOOLBUTTONDRAW(dc, 0, 0, 24, 22, 0, 0, 0, control.id, WORD(f + 2));
                            return;
                        }
                        // The bitmap names count from 1, so face 1 of EXIT is EXIT2. Resource
                        // names ignore case, which is why the lower-case "exit2" in the next test
                        // finds the same picture.
                        std::string name = std::string(control.word) + std::to_string(f + 1);
                        HBITMAP bitmap = LoadBitmap(hInst, name.c_str());
                        gdi::draw_pixels(dc, 0, 0, *gdi::bitmap_pixels(bitmap), nullptr);
                        DeleteObject(bitmap);
                    });
                };
                // The third picture is one that must not match: the focused face where the plain
                // one is expected, and the plain face otherwise.
                return std::tuple{drawn, face(c.face), face(c.face == 0 ? 2 : 0)};
            });
            EXPECT_EQ(difference(drawn, expected, {0, 0, 24, 22}), "");
            EXPECT_NE(difference(drawn, wrong, {0, 0, 24, 22}), "") << "the faces differ";
        }
}

TEST_F(ToolBar, pressing_a_button_shows_its_pressed_face) {
    HWND open = button(BTN_OPEN);
    HWND exit = button(BTN_EXIT);
    for (HWND b : {open, exit}) {
        RECT r = robot.window_rect(b);
        // Presses at the middle of the 24 by 22 button and keeps the mouse button down, because
        // the pressed face lasts only until it is released.
        robot.mouse_down(r.left + 12, r.top + 11);
        robot.idle();
        display::Pixmap shown = client_pixels(b);
        display::Pixmap pressed = robot.run([&] {
            return draw_face([&](HDC dc) {
                if (b == open) {
                    UITOOLBUTTONDRAW(dc, 0, 0, 24, 22, 0, 0, 0, IDC_TB_OPEN, COMMANDBUTTON_DOWN);
                    return;
                }
                HBITMAP bitmap = LoadBitmap(hInst, "exit2");
                gdi::draw_pixels(dc, 0, 0, *gdi::bitmap_pixels(bitmap), nullptr);
                DeleteObject(bitmap);
            });
        });
        EXPECT_EQ(difference(shown, pressed, {0, 0, 24, 22}), "");
        robot.mouse_up(r.left + 12, r.top + 11);
        robot.idle();
    }
}

TEST_F(ToolBar, every_button_sends_its_command_to_the_main_window) {
    HWND main = robot.run([] { return hwndMain; });
    robot.spy(main);
    for (const ButtonPlace& p : Buttons) {
        SCOPED_TRACE(p.id);
        // Empties the record before each click, so a command left from the button before cannot be
        // taken for this one's.
        robot.clear_spied(main);
        robot.click(button(p.button));
        robot.idle();
        std::vector<robot::SpiedMessage> commands;
        // A click brings the main window other messages too; just the commands are counted.
        for (const robot::SpiedMessage& m : robot.spied(main))
            if (m.message == WM_COMMAND) commands.push_back(m);
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].wParam, p.command);
        // An lParam of 0 is what a menu choice sends, so the main window sees the button's command
        // in the same form as the menu's.
        EXPECT_EQ(commands[0].lParam, 0);
    }
}

TEST_F(ToolBar, controls_without_a_command_send_nothing_and_notifications_are_not_examined) {
    HWND main = robot.run([] { return hwndMain; });
    HWND bar = toolbar();
    robot.spy(main);
    for (WPARAM id : {8, 9, 12, 13, 17, 20, 300}) robot.send(bar, WM_COMMAND, id, MAKELONG(0, BN_CLICKED));
    for (auto m : robot.spied(main)) EXPECT_NE(m.message, WM_COMMAND) << m.wParam;
    robot.clear_spied(main);
    // The notification code in the high word is a double click, not a click, and the command is
    // sent on all the same.
    robot.send(bar, WM_COMMAND, IDC_TB_HELP, MAKELONG(WORD(button(BTN_HELP)), BN_DOUBLECLICKED));
    auto spied = robot.spied(main);
    // Nothing else may reach the main window, so here the full record is counted without picking
    // out commands.
    ASSERT_EQ(spied.size(), 1u);
    EXPECT_EQ(spied[0].message, WM_COMMAND);
    EXPECT_EQ(spied[0].wParam, IDM_HELP_CREATING);
}

TEST_F(ToolBar, redraws_keep_one_memory_dc_and_no_face_bitmap) {
    std::vector<HWND> buttons;
    for (const ButtonPlace& p : Buttons) buttons.push_back(button(p.button));
    // Counted after the first painting, when the memory DC already exists, so that its creation
    // does not look like growth.
    gdi::ObjectCounts before = robot.run([] { return gdi::live_objects(); });
    EXPECT_TRUE(robot.run([] { return bool(hMemDC); })) << "the first painting drew the bitmap faces";
    EXPECT_EQ(before.dcs, 1);
    // With 11 buttons this is 1000 / 11 + 1 = 91 rounds, or 1001 redraws, so even one object left
    // behind by a redraw would show clearly.
    for (int round = 0; round < 1000 / int(buttons.size()) + 1; ++round)
        robot.run([&] {
            for (HWND b : buttons) {
                InvalidateRect(b, nullptr, TRUE);
                // Paints at once. Without it, repeated invalidations of a button could merge into
                // a single painting and the count of redraws would not hold.
                UpdateWindow(b);
            }
            return 0;
        });
    robot.idle();
    gdi::ObjectCounts after = robot.run([] { return gdi::live_objects(); });
    EXPECT_EQ(after.dcs, 1);
    EXPECT_EQ(after.bitmaps, before.bitmaps);
    // The total also covers the kinds of object that are not checked by name above.
    EXPECT_EQ(after.total(), before.total());

    HWND bar = toolbar();
    robot.run([bar] { return DestroyWindow(bar); });
    EXPECT_EQ(robot.run([] { return gdi::live_objects().dcs; }), 0) << "the memory DC goes with the tool bar";
}
