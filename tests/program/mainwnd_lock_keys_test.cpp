// The CAPS and NUM indicators follow the lock keys pressed in the form and in the main window.
#include "program_fixture.h"

namespace {

int16_t caps(robot::Robot& robot) { return robot.run([] { return CapsLockOn; }); }
int16_t num(robot::Robot& robot) { return robot.run([] { return NumLockOn; }); }

bool repainted(robot::Robot& robot, HWND hwnd) {
    // Looks through everything recorded since spying began or the record was last cleared, so an
    // older WM_PAINT counts as well.
    for (const robot::SpiedMessage& m : robot.spied(hwnd))
        if (m.message == WM_PAINT) return true;
    return false;
}

class LocksAtStart : public ProgramFixture {
protected:
    // The keyboard begins with Caps Lock on and Num Lock off, before any key is pressed.
    LocksAtStart() : ProgramFixture(640, 480, display::LOCK_CAPS) {}
};

TEST_F(LocksAtStart, the_flags_start_from_the_keyboard) {
    EXPECT_EQ(caps(robot), 1);
    EXPECT_EQ(num(robot), 0);
}

// The last argument keeps the fixture from starting the program, so the test can hold a key down
// first and then call start() itself.
class LockHeldAtStart : public ProgramFixture {
protected:
    LockHeldAtStart() : ProgramFixture(640, 480, display::LOCK_CAPS | display::LOCK_NUM, false) {}
};

TEST_F(LockHeldAtStart, a_lock_key_held_down_at_start_leaves_its_flag_clear) {
    // Caps Lock is on but still held (its key state is negative); Num Lock is on and let go.
    robot.display().set_keys_held({VK_CAPITAL});
    start();
    EXPECT_EQ(caps(robot), 0);
    EXPECT_EQ(num(robot), 1);
}

using LockKeys = ProgramFixture;

TEST_F(LockKeys, each_key_down_in_a_field_toggles_its_flag_and_repaints_the_status_bar) {
    robot.click(field(1));
    robot.spy(statbar());
    robot.press(VK_CAPITAL);
    EXPECT_EQ(caps(robot), 1);
    EXPECT_TRUE(repainted(robot, statbar()));
    // The flag flips with each key-down message, so this one takes it from 1 back to 0 although
    // the key was not let go in between.
    robot.key_down(VK_CAPITAL, 0, true);  // an auto-repeat counts too
    EXPECT_EQ(caps(robot), 0);
    robot.key_up(VK_CAPITAL);

    // Without this the repaints caused by Caps Lock would satisfy the check for Num Lock.
    robot.clear_spied(statbar());
    robot.press(VK_NUMLOCK);
    EXPECT_EQ(num(robot), 1);
    EXPECT_EQ(caps(robot), 0);
    EXPECT_TRUE(repainted(robot, statbar()));
    EXPECT_EQ(robot.focus(), field(1));
}

// 20 and 144 are also the values of VK_CAPITAL and VK_NUMLOCK. Ctrl+T types character 20 and the
// other is sent directly, to show that only key-downs count and not characters with the same
// number.
TEST_F(LockKeys, characters_20_and_144_change_no_indicator) {
    robot.click(field(0));
    robot.press('T', display::MOD_CONTROL);
    HWND f = field(0);
    robot.run([f] { return SendMessage(f, WM_CHAR, 144, 0); });
    EXPECT_EQ(caps(robot), 0);
    EXPECT_EQ(num(robot), 0);
}

TEST_F(LockKeys, the_main_window_toggles_the_flags_with_its_own_key_downs) {
    HWND hwnd = main_window();
    // The focus normally lies in a field, so it is moved by hand to make the keys reach the main
    // window itself.
    robot.run([hwnd] { return SetFocus(hwnd); });
    ASSERT_EQ(robot.focus(), hwnd);
    robot.spy(statbar());
    robot.press(VK_NUMLOCK);
    robot.press(VK_CAPITAL);
    EXPECT_EQ(num(robot), 1);
    EXPECT_EQ(caps(robot), 1);
    EXPECT_TRUE(repainted(robot, statbar()));
    robot.press(VK_CAPITAL);
    EXPECT_EQ(caps(robot), 0);
}

// Key messages go to the window with the focus, and the list does not pass these on to the flags.
TEST_F(LockKeys, the_label_list_leaves_the_flags_alone) {
    robot.click(list());
    ASSERT_EQ(robot.focus(), list());
    robot.press(VK_CAPITAL);
    robot.press(VK_NUMLOCK);
    EXPECT_EQ(caps(robot), 0);
    EXPECT_EQ(num(robot), 0);
}

}  // namespace
