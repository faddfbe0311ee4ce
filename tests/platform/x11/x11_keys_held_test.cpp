// The keys held down when the program starts come from the server's keyboard state.
#include <algorithm>

#include "x11_test_support.h"

namespace {

using KeysHeldTest = x11_test::X11Test;

TEST_F(KeysHeldTest, a_key_held_on_the_server_is_reported_as_held) {
    start();
    std::vector<int> before = screen->keys_held();
    EXPECT_EQ(std::find(before.begin(), before.end(), 0x10), before.end());
    run_while_serving("xdotool keydown Shift_L");
    std::vector<int> held = screen->keys_held();
    run_while_serving("xdotool keyup Shift_L");
    EXPECT_NE(std::find(held.begin(), held.end(), 0x10), held.end());
}

}  // namespace
