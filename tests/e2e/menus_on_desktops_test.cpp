// Every menu of the menu bar opens just below its title, with the program's own pixels, on the
// desktops people have: Xvfb under openbox and metacity, and the Xwayland of weston and of
// mutter, whose window managers put the main window into a frame and move the frame after the
// program placed it (weston without a word to the window).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

// Xlib's macros last: they would rename words of the platform's headers.
#include "desktop_fixture.h"
#include "screen_pixels.h"
#include "wayland_desktops.h"

#include <X11/Xutil.h>

namespace {

using e2e::run;

// A popup of the menu bar: the letter that opens it, where it shows from the native window's
// top-left corner (the menu bar's), and its pixels.
struct LaidOutMenu {
    char letter;
    int dx = 0, dy = 0;
    display::Pixmap pixels;
};

// The same program on the in-memory display opens each menu where it belongs.
std::vector<LaidOutMenu> laid_out_menus() {
    e2e::LaidOutProgram program(1024, 768);
    robot::Robot& robot = program.robot();
    display::IRect native;
    for (const auto& surface : robot.display().surfaces())
        if (surface.request.kind == display::SurfaceKind::Main) native = surface.request.native;
    std::vector<LaidOutMenu> menus;
    for (char letter : {'F', 'E', 'H'}) {
        robot.press(letter, display::MOD_ALT);
        HWND popup = robot.menu_popup_window();
        if (!popup) break;
        RECT r = robot.window_rect(popup);
        menus.push_back({letter, r.left - native.left, r.top - native.top,
                         e2e::crop(robot.screenshot(), r.left, r.top, r.right - r.left, r.bottom - r.top)});
        robot.press(VK_ESCAPE);
        robot.press(VK_ESCAPE);
    }
    return menus;
}

using e2e::placed;
using e2e::Placed;

// The program's popup on the screen: a window of its class that bypasses the window manager.
::Window shown_popup(::Display* x, int seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    do {
        ::Window root, parent, *children = nullptr;
        unsigned count = 0;
        ::Window found = 0;
        if (XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && !found; ++i) {
                XWindowAttributes attributes{};
                XClassHint hint{};
                if (!XGetWindowAttributes(x, children[i], &attributes) || !attributes.override_redirect ||
                    attributes.map_state != IsViewable || !XGetClassHint(x, children[i], &hint))
                    continue;
                if (std::string(hint.res_name) == "quorvane") found = children[i];
                XFree(hint.res_name);
                XFree(hint.res_class);
            }
            if (children) XFree(children);
        }
        if (found) return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    return 0;
}

// Opens each menu with Alt and its letter, and finds its popup just below its title: where the
// in-memory display shows it from the main window's native corner, wherever the desktop has
// put that window by then.
void expect_each_menu_below_its_title(const std::vector<LaidOutMenu>& menus, ::Window main) {
    ::Display* x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr);
    ASSERT_EQ(menus.size(), 3u);
    for (const LaidOutMenu& menu : menus) {
        SCOPED_TRACE(std::string("Alt+") + menu.letter);
        run(std::string("xdotool key alt+") + char(menu.letter - 'A' + 'a'));
        ::Window popup = shown_popup(x, e2e::kPatience);
        ASSERT_NE(popup, 0u) << "no menu opened";
        Placed at = placed(x, popup), window = placed(x, main);
        EXPECT_EQ(at.left - window.left, menu.dx) << "popup at +" << at.left << "+" << at.top << ", window at +"
                                                  << window.left << "+" << window.top;
        EXPECT_EQ(at.top - window.top, menu.dy);
        EXPECT_EQ(at.width, menu.pixels.width);
        EXPECT_EQ(at.height, menu.pixels.height);
        // The window's own pixels, whatever a compositor makes of them.
        EXPECT_EQ(e2e::differing_pixels(e2e::grab_from(x, popup, 0, 0, at.width, at.height), menu.pixels), 0);
        run("xdotool key Escape Escape");
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(e2e::kPatience);
        while (shown_popup(x, 0) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    XCloseDisplay(x);
}

class MenusUnderWindowManager : public e2e::DesktopFixture {
protected:
    MenusUnderWindowManager() : DesktopFixture("quorvane-menus", "1024x768x24") {}
};

TEST_P(MenusUnderWindowManager, each_menu_opens_just_below_its_title) {
    if (IsSkipped() || HasFatalFailure()) return;
    std::vector<LaidOutMenu> menus = laid_out_menus();
    start_program();
    if (HasFatalFailure()) return;
    expect_each_menu_below_its_title(menus, main);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, MenusUnderWindowManager, ::testing::Values("openbox", "metacity"),
                         [](const auto& info) { return std::string(info.param); });

// The program on a Wayland desktop's Xwayland (a `Compositor` made of `arguments`): each menu
// opens just below its title.
template <class Compositor, class... Arguments>
void expect_each_menu_below_its_title_under(const std::string& desktop, Arguments... arguments) {
    std::vector<LaidOutMenu> menus = laid_out_menus();
    Compositor compositor(arguments...);
    ASSERT_TRUE(compositor.ready()) << desktop << " with Xwayland did not start";
    e2e::PrivateCache cache;
    TempFolder folder{"quorvane-menus-" + desktop};
    setenv("CUPS_SERVER", folder.at("no-cups.sock").c_str(), 1);
    e2e::RealProgram program(folder.path);
    ASSERT_TRUE(program.started());
    ::Window main = e2e::wait_for_window("Quorvane");
    ASSERT_NE(main, 0u) << "the main window did not appear under " << desktop;
    // The compositor gives the main window the keyboard a moment after it shows it, and tells no
    // one (the X focus may stay with the pointer): the program is given that moment.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    expect_each_menu_below_its_title(menus, main);
}

TEST(MenusOnWayland, under_westons_xwayland_each_menu_opens_just_below_its_title) {
    if (!e2e::weston_with_xwayland_installed()) GTEST_SKIP() << "weston, Xwayland or xdotool is not installed";
    expect_each_menu_below_its_title_under<e2e::Weston>("weston", true);
}

TEST(MenusOnWayland, under_mutters_xwayland_each_menu_opens_just_below_its_title) {
    if (!e2e::mutter_installed()) GTEST_SKIP() << "mutter, dbus-run-session, Xwayland or xdotool is not installed";
    // The program and its translations stay where the build put them.
    std::string why = e2e::enter_private_desktop_namespaces({QUORVANE_BUILD_DIR});
    if (!why.empty()) GTEST_SKIP() << "no namespaces of the test's own for mutter: " << why;
    expect_each_menu_below_its_title_under<e2e::Mutter>("mutter");
}

}  // namespace
