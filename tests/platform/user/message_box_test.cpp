// Message boxes: what they show, which button ends them, and the owner held off meanwhile.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "robot/robot.h"

namespace {

// Puts up message boxes in a program run by the robot and checks their look, their place and the
// button id they return. Most tests go through BoxProgram: ask stores the request and posts a
// command, the owner's procedure calls MessageBox and stays inside that call while the robot works
// the box, and the returned id then lands in a global that result reads back. A box left up would
// still hold the owner, so a test ends one before asking for the next.
struct Request {
    std::string text;
    const char* caption;
    UINT style;
};
Request request;
// -100 is no button's id, so it means that the box has not returned yet.
int answer = -100;
constexpr WORD askNow = 600;

LRESULT owner_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        // MessageBox runs its own message loop and returns when the box ends. Until then this
        // handler is still active and the answer keeps its earlier value.
        if (wParam == askNow) answer = MessageBox(hwnd, request.text.c_str(), request.caption, request.style);
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

struct BoxProgram {
    robot::Robot robot;
    HWND owner;

    BoxProgram() {
        robot.start([] {
            WNDCLASS wc{};
            wc.lpfnWndProc = owner_procedure;
            wc.hInstance = robot::program_instance();
            wc.hbrBackground = HBRUSH(WORD(COLOR_WINDOW + 1));
            wc.lpszClassName = "BoxOwner";
            RegisterClass(&wc);
            HWND w = CreateWindow("BoxOwner", "Owner", WS_OVERLAPPEDWINDOW, 20, 20, 560, 400, HWND(),
                                  HMENU(), robot::program_instance(), nullptr);
            ShowWindow(w, SW_SHOWNORMAL);
            return robot::message_loop();
        });
        owner = robot.find_window("BoxOwner");
    }

    robot::Robot::MessageBoxView ask(const std::string& text, const char* caption, UINT style) {
        robot.run([&] {
            // The request is stored on the program's side before the command is posted, so the
            // handler finds it complete. It keeps its own copy of the text but only a pointer to
            // the caption, which must outlive the box.
            request = {text, caption, style};
            answer = -100;
            // Posting returns at once. SendMessage would wait for the handler, and so for the end
            // of the box, and the robot could not go on to press a button.
            return PostMessage(owner, WM_COMMAND, askNow, 0);
        });
        robot.idle();
        return robot.message_box();
    }
    int result() { return robot.run([] { return answer; }); }
};

TEST(MessageBoxes, show_their_caption_text_and_style_and_hold_off_the_owner) {
    BoxProgram p;
    const std::string text = "Please click\n on one of the labels in the listbox. ";
    auto box = p.ask(text, nullptr, MB_OK | MB_ICONEXCLAMATION);
    ASSERT_TRUE(box.found);
    EXPECT_EQ(box.caption, "Error");  // no caption given
    EXPECT_EQ(box.text, text);        // line feeds and blanks as given
    EXPECT_EQ(p.robot.text(p.robot.find_child(box.hwnd, "static")), text);
    EXPECT_EQ(box.style, UINT(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_FALSE(p.robot.enabled(p.owner));
    EXPECT_EQ(p.robot.active_window(), box.hwnd);
    // Centred on the owner.
    RECT b = p.robot.window_rect(box.hwnd), o = p.robot.window_rect(p.owner);
    // Halving an odd sum drops half a pixel, hence the tolerance of 1.
    EXPECT_NEAR((b.left + b.right) / 2, (o.left + o.right) / 2, 1);
    EXPECT_NEAR((b.top + b.bottom) / 2, (o.top + o.bottom) / 2, 1);
    p.robot.save_png("/tmp/quorvane_message_box.png");
    // Its icon is the yellow badge, at the left of the text.
    bool yellow = false;
    display::Pixmap screen = p.robot.screenshot();
    // Searches the left half of the box and stops at the first pure yellow pixel. The check with
    // inside comes first so that no pixel beyond the screenshot is read.
    for (int y = b.top; y < b.bottom && !yellow; ++y)
        for (int x = b.left; x < (b.left + b.right) / 2 && !yellow; ++x)
            yellow = screen.inside(x, y) && screen.at(x, y) == 0xFFFF00u;
    EXPECT_TRUE(yellow);

    ASSERT_TRUE(p.robot.press_message_box_button("OK"));
    EXPECT_EQ(p.result(), IDOK);
    EXPECT_FALSE(p.robot.message_box().found);
    // The owner is enabled and active again once the box has gone.
    EXPECT_TRUE(p.robot.enabled(p.owner));
    EXPECT_EQ(p.robot.active_window(), p.owner);
}

TEST(MessageBoxes, return_the_button_pressed) {
    BoxProgram p;
    struct Case {
        UINT style;
        const char* button;
        int result;
    };
    // Labels are given both with the "&" and without it, and the robot has to find the button
    // either way.
    const Case cases[] = {{MB_OKCANCEL, "Cancel", IDCANCEL},      {MB_YESNO | MB_ICONQUESTION, "Yes", IDYES},
                          {MB_YESNOCANCEL, "&No", IDNO},          {MB_RETRYCANCEL | MB_ICONSTOP, "Retry", IDRETRY},
                          {MB_ABORTRETRYIGNORE, "Ignore", IDIGNORE}, {MB_ABORTRETRYIGNORE, "Abort", IDABORT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        auto box = p.ask("Really?", "Question", c.style);
        ASSERT_TRUE(box.found);
        EXPECT_EQ(box.caption, "Question");
        ASSERT_TRUE(p.robot.press_message_box_button(c.button));
        EXPECT_EQ(p.result(), c.result);
    }
    auto box = p.ask("By id", "Ids", MB_YESNO);
    ASSERT_TRUE(p.robot.press_message_box_button(IDNO));
    EXPECT_EQ(p.result(), IDNO);
    EXPECT_FALSE(p.robot.press_message_box_button(IDOK));  // no box is up
}

TEST(MessageBoxes, enter_presses_the_default_button_and_escape_cancels_where_it_can) {
    BoxProgram p;
    struct Case {
        const char* what;
        UINT style;
        int key;
        int result;  // -100: the box stays up
    };
    const Case cases[] = {
        {"Enter on the first button", MB_YESNOCANCEL, VK_RETURN, IDYES},
        {"Enter on the second default", MB_YESNOCANCEL | MB_DEFBUTTON2, VK_RETURN, IDNO},
        {"Enter on the third default", MB_YESNOCANCEL | MB_DEFBUTTON3, VK_RETURN, IDCANCEL},
        {"Esc with a Cancel button", MB_OKCANCEL, VK_ESCAPE, IDCANCEL},
        {"Esc on a lone OK", MB_OK, VK_ESCAPE, IDOK},
        {"Esc where no button cancels", MB_YESNO, VK_ESCAPE, -100},
        {"a mnemonic letter", MB_YESNO, 'N', IDNO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto box = p.ask("Choose", "Keys", c.style);
        ASSERT_TRUE(box.found);
        p.robot.press(c.key);
        EXPECT_EQ(p.result(), c.result);
        // A box with Yes and No has nothing for Esc to cancel, so it is still up and the answer is
        // still -100. It is closed here so that the next case does not ask while this one holds
        // the owner.
        if (c.result == -100) {
            EXPECT_TRUE(p.robot.message_box().found);
            p.robot.press_message_box_button("Yes");
        }
    }
}

TEST(MessageBoxes, a_box_without_owner_is_centred_on_the_screen) {
    robot::Robot robot;
    // The box is the whole program here: the id MessageBox returns becomes the exit status that
    // wait_exit gives.
    robot.start([] { return MessageBox(HWND(), "Nothing to print.", "Quorvane", MB_OK | MB_ICONINFORMATION); });
    auto box = robot.message_box();
    ASSERT_TRUE(box.found);
    RECT b = robot.window_rect(box.hwnd);
    // The screen is 640 by 480, so its centre is at 320, 240.
    EXPECT_NEAR((b.left + b.right) / 2, 320, 1);
    EXPECT_NEAR((b.top + b.bottom) / 2, 240, 1);
    robot.press(VK_RETURN);
    EXPECT_EQ(robot.wait_exit(), IDOK);
}

// One placement for every dialog: a box and a dialog that PlaceDialog moves come up with the
// owner's centre, the owner's caption and menu bar included, and a hidden owner gives the
// screen's centre.
TEST(MessageBoxes, a_box_and_a_placed_dialog_share_their_owners_centre) {
    BoxProgram p;
    RECT frame = p.robot.window_rect(p.owner);
    auto box = p.ask("Centred?", "Place", MB_OK);
    ASSERT_TRUE(box.found);
    RECT b = p.robot.window_rect(box.hwnd);
    // Comparing sums of edges avoids the halving, so a difference of 1 here is half a pixel at the
    // centre.
    EXPECT_NEAR(b.left + b.right, frame.left + frame.right, 1);
    EXPECT_NEAR(b.top + b.bottom, frame.top + frame.bottom, 1);
    p.robot.press(VK_RETURN);
    // The hidden case comes last because the owner is not shown again afterwards.
    for (bool hidden : {false, true}) {
        HWND owner = p.owner;
        RECT placed = p.robot.run([owner, hidden] {
            if (hidden) ShowWindow(owner, SW_HIDE);
            HWND dialog = CreateWindow("static", "", WS_POPUP, 0, 0, 211, 97, owner, HMENU(), robot::program_instance(),
                                       nullptr);
            // If PlaceDialog fails, these values stay and the width comes out as 0 instead of 211,
            // so the checks below fail.
            RECT r{-1, -1, -1, -1};
            if (PlaceDialog(dialog, owner)) GetWindowRect(dialog, &r);
            DestroyWindow(dialog);
            return r;
        });
        RECT around = hidden ? RECT{0, 0, 640, 480} : frame;
        // For the hidden owner this is (0 + 640 - 211) / 2 = 214, and the top is (0 + 480 - 97) /
        // 2 = 191. The odd sizes make the rounding count, as the comparison is exact.
        EXPECT_EQ(placed.left, (around.left + around.right - 211) / 2) << hidden;
        EXPECT_EQ(placed.top, (around.top + around.bottom - 97) / 2) << hidden;
        EXPECT_EQ(placed.right - placed.left, 211);
    }
    EXPECT_FALSE(p.robot.run([] { return PlaceDialog(HWND(), HWND()); }));
}

TEST(MessageBoxes, a_long_text_wraps_and_the_box_grows_to_fit_its_lines) {
    BoxProgram p;
    auto small = p.ask("Short.", "Size", MB_OK);
    // Measured while the box is up, since Enter destroys its window.
    RECT one = p.robot.window_rect(small.hwnd);
    p.robot.press(VK_RETURN);
    std::string longText;
    for (int i = 0; i < 30; ++i) longText += "word ";
    // The repeated word makes 150 characters, and the two line feeds force at least three lines
    // even before any wrapping.
    auto big = p.ask(longText + "\nsecond line\nthird line", "Size", MB_OK);
    RECT many = p.robot.window_rect(big.hwnd);
    EXPECT_GT(many.bottom - many.top, (one.bottom - one.top) + 40);
    // A long text must add lines and not widen the box beyond the 640 pixels of the screen.
    EXPECT_LE(many.right - many.left, 640);
    p.robot.press(VK_RETURN);
    EXPECT_EQ(p.result(), IDOK);
}

}  // namespace
