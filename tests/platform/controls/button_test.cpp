// Buttons: clicks by mouse and Space, owner drawing, check boxes and radio buttons.
#include <gtest/gtest.h>
#include <windows.h>

#include "harness.h"
#include "robot/robot.h"

namespace {

using harness::child;

// Drives button controls in a host window with simulated mouse and keyboard input and checks what
// the parent is told. Each test starts its own robot and lets buttons build the same six controls,
// which it then finds again by these ids. The harness collects owner-draw requests and
// notifications as they arrive, so clear_notes has to come between two steps that are to be judged
// apart.
constexpr int OWNER = 201, PUSH = 202, CHECK = 203, RADIO1 = 204, RADIO2 = 205, DEF = 206;

HWND buttons(robot::Robot& robot) {
    return harness::start(robot, [](HWND h) {
        child(h, "button", "", BS_OWNERDRAW | WS_TABSTOP, 10, 10, 80, 30, OWNER);
        child(h, "button", "&Push", BS_PUSHBUTTON | WS_TABSTOP, 100, 10, 80, 30, PUSH);
        child(h, "button", "Check", BS_AUTOCHECKBOX | WS_TABSTOP, 10, 60, 100, 20, CHECK);
        // WS_GROUP here opens the radio group and the one on the OK button ends it, so only One
        // and Two exclude each other.
        child(h, "button", "One", BS_AUTORADIOBUTTON | WS_GROUP, 10, 90, 100, 20, RADIO1);
        child(h, "button", "Two", BS_AUTORADIOBUTTON, 10, 120, 100, 20, RADIO2);
        child(h, "button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 200, 10, 80, 30, DEF);
    });
}

// Keeps only the action and state of each draw request, so one comparison checks a whole sequence,
// its order and its length.
std::vector<std::pair<UINT, UINT>> actions(robot::Robot& robot) {
    std::vector<std::pair<UINT, UINT>> out;
    for (const auto& d : harness::draws_of(robot)) out.push_back({d.action, d.state});
    return out;
}

using Seq = std::vector<std::pair<UINT, UINT>>;

TEST(Button, owner_draw_is_told_what_to_draw_for_press_release_focus_and_disabling) {
    robot::Robot robot;
    HWND host = buttons(robot);
    HWND owner = robot.find_child(host, OWNER), push = robot.find_child(host, PUSH);
    auto first = harness::draws_of(robot);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first[0].type, UINT(ODT_BUTTON));
    EXPECT_EQ(first[0].id, UINT(OWNER));
    EXPECT_EQ(first[0].action, UINT(ODA_DRAWENTIRE));
    EXPECT_EQ(first[0].state, 0u);
    EXPECT_TRUE(first[0].has_dc);
    // The rectangle is in the button's own coordinates, so right and bottom equal its size of 80 x
    // 30.
    EXPECT_EQ(first[0].rect.right, 80);
    EXPECT_EQ(first[0].rect.bottom, 30);

    harness::clear_notes(robot);
    RECT rc = robot.client_rect(owner);
    POINT p = robot.client_to_screen(owner, rc.right / 2, rc.bottom / 2);
    robot.mouse_down(p.x, p.y);
    // The press takes the focus before it selects, so the second request already carries
    // ODS_FOCUS.
    EXPECT_EQ(actions(robot), (Seq{{ODA_FOCUS, ODS_FOCUS}, {ODA_SELECT, ODS_SELECTED | ODS_FOCUS}}));
    // Bit 0x0004 of the state is set while the button is held down.
    EXPECT_EQ(robot.send(owner, BM_GETSTATE, 0, 0) & 0x0004, 0x0004);
    harness::clear_notes(robot);
    robot.mouse_up(p.x, p.y);
    EXPECT_EQ(actions(robot), (Seq{{ODA_SELECT, ODS_FOCUS}}));
    EXPECT_TRUE(harness::has_note(harness::notes_of(robot), OWNER, BN_CLICKED));

    // Pressed again while focused: no focus change first.
    harness::clear_notes(robot);
    robot.click(p.x, p.y);
    EXPECT_EQ(actions(robot), (Seq{{ODA_SELECT, ODS_SELECTED | ODS_FOCUS}, {ODA_SELECT, ODS_FOCUS}}));

    harness::clear_notes(robot);
    robot.run([=] { return SetFocus(push); });
    // Losing the focus is reported with the same action as gaining it, only without ODS_FOCUS in
    // the state.
    EXPECT_EQ(actions(robot), (Seq{{ODA_FOCUS, 0}}));
    harness::clear_notes(robot);
    robot.run([=] { return SetFocus(owner); });
    EXPECT_EQ(actions(robot), (Seq{{ODA_FOCUS, ODS_FOCUS}}));

    // The focus moves away first so that disabling shows ODS_DISABLED alone. The request this move
    // causes is cleared on the next line.
    robot.run([=] { return SetFocus(push); });
    harness::clear_notes(robot);
    robot.run([=] {
        EnableWindow(owner, FALSE);
        // EnableWindow leaves the repaint pending. UpdateWindow has it done at once, so the draw
        // request is recorded before actions reads the list.
        UpdateWindow(owner);
        return 0;
    });
    EXPECT_EQ(actions(robot), (Seq{{ODA_DRAWENTIRE, ODS_DISABLED}}));
    harness::clear_notes(robot);
    robot.run([=] {
        EnableWindow(owner, TRUE);
        UpdateWindow(owner);
        return 0;
    });
    EXPECT_EQ(actions(robot), (Seq{{ODA_DRAWENTIRE, 0}}));
}

TEST(Button, a_click_or_space_sends_bn_clicked_and_enter_does_nothing) {
    robot::Robot robot;
    HWND host = buttons(robot);
    HWND push = robot.find_child(host, PUSH);
    robot.click(push);
    EXPECT_EQ(robot.focus(), push);
    auto n = harness::notes_of(robot);
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0].id, PUSH);
    EXPECT_EQ(n[0].code, BN_CLICKED);

    harness::clear_notes(robot);
    robot.key_down(VK_SPACE);
    // Space going down only presses the button, and the click is sent when the key comes up.
    EXPECT_TRUE(harness::notes_of(robot).empty());
    // The mask adds 0x0008, the focus bit, to the pressed bit.
    EXPECT_EQ(robot.send(push, BM_GETSTATE, 0, 0) & 0x000C, 0x000C);
    robot.key_up(VK_SPACE);
    EXPECT_EQ(harness::notes_of(robot).size(), 1u);
    EXPECT_EQ(robot.send(push, BM_GETSTATE, 0, 0) & 0x0004, 0);

    harness::clear_notes(robot);
    // The button itself ignores Enter. In a dialog it is the dialog's keyboard handling that turns
    // Enter into a click on the default button.
    robot.press(VK_RETURN);
    EXPECT_TRUE(harness::notes_of(robot).empty());

    // Pressed, dragged off and released outside: no click.
    RECT rc = robot.client_rect(push);
    POINT in = robot.client_to_screen(push, rc.right / 2, rc.bottom / 2);
    // For a button of 80 x 30 at (100, 10) this point is (220, 80) in the host, which is clear of
    // the OK button as well.
    POINT out = robot.client_to_screen(push, rc.right + 40, rc.bottom + 40);
    robot.mouse_down(in.x, in.y);
    robot.mouse_move(out.x, out.y);
    // Leaving the button lifts it although the mouse is still down, so the release outside finds
    // nothing to click.
    EXPECT_EQ(robot.send(push, BM_GETSTATE, 0, 0) & 0x0004, 0);
    robot.mouse_up(out.x, out.y);
    EXPECT_TRUE(harness::notes_of(robot).empty());

    EXPECT_EQ(robot.send(push, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    EXPECT_EQ(robot.send(robot.find_child(host, DEF), WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    // The new style takes effect on a living button, and its dialog code changes with it. TRUE in
    // the low word asks for a redraw.
    robot.send(push, BM_SETSTYLE, BS_DEFPUSHBUTTON, MAKELONG(TRUE, 0));
    EXPECT_EQ(robot.send(push, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
}

TEST(Button, check_boxes_toggle_and_radio_buttons_exclude_each_other) {
    robot::Robot robot;
    HWND host = buttons(robot);
    HWND check = robot.find_child(host, CHECK), r1 = robot.find_child(host, RADIO1),
         r2 = robot.find_child(host, RADIO2);
    EXPECT_EQ(robot.send(check, BM_GETCHECK, 0, 0), 0);
    robot.click(check);
    EXPECT_EQ(robot.send(check, BM_GETCHECK, 0, 0), 1);
    // The click above gave the check box the focus, so Space reaches it and toggles it back.
    robot.press(VK_SPACE);
    EXPECT_EQ(robot.send(check, BM_GETCHECK, 0, 0), 0);
    robot.click(r1);
    EXPECT_EQ(robot.send(r1, BM_GETCHECK, 0, 0), 1);
    robot.click(r2);
    EXPECT_EQ(robot.send(r1, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(robot.send(r2, BM_GETCHECK, 0, 0), 1);
    robot.send(check, BM_SETCHECK, 1, 0);
    EXPECT_EQ(robot.send(check, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(robot.send(r1, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_RADIOBUTTON);
}

TEST(Button, a_disabled_push_button_looks_grey_and_takes_no_clicks) {
    robot::Robot robot;
    HWND host = buttons(robot);
    HWND push = robot.find_child(host, PUSH);
    robot.run([=] { return EnableWindow(push, FALSE); });
    robot.click(push);
    EXPECT_TRUE(harness::notes_of(robot).empty());
    uint32_t grey = robot.run([] { return GetSysColor(COLOR_GRAYTEXT); });
    // GetSysColor keeps red in the low byte while the robot's pixels have it in the high one, so
    // red and blue change places: 0x332211 becomes 0x112233.
    uint32_t want = ((grey & 0xFF) << 16) | (grey & 0xFF00) | ((grey >> 16) & 0xFF);
    RECT rc = robot.client_rect(push);
    int found = 0;
    for (int x = 0; x < rc.right; ++x)
        for (int y = 0; y < rc.bottom; ++y) {
            POINT p = robot.client_to_screen(push, x, y);
            if (robot.pixel(p.x, p.y) == want) ++found;
        }
    // The scan covers the whole client area, so it need not know where the text lies. A few
    // matching pixels are not enough to pass.
    EXPECT_GT(found, 5);
}

}  // namespace
