// What the X11 display's tests share: an Xvfb server of their own, a connection of the test's
// to look at it, and waiting for events from the display under test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/x11/x11_display.h"

namespace x11_test {
// Xlib's macros Expose, FocusIn and FocusOut hide the event types of these names.
inline constexpr display::Event::Type expose_event = display::Event::Type::Expose;
inline constexpr display::Event::Type focus_in_event = display::Event::Type::FocusIn;
inline constexpr display::Event::Type focus_out_event = display::Event::Type::FocusOut;
}  // namespace x11_test

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace x11_test {

// How long a wait for the server, the display under test or another program gives it, in
// milliseconds: far longer than anything takes on a loaded machine. A wait ends as soon as what
// it waits for holds, so passing costs nothing.
inline constexpr int kPatienceMilliseconds = 30000;

// An Xvfb on a free display number, DISPLAY set to it for this process, ended with the object.
class Xvfb {
public:
    // `resources`, when given, becomes the server's RESOURCE_MANAGER before any client reads it.
    explicit Xvfb(const std::string& screen = "640x480x24", const std::string& resources = "");
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    bool running() const { return checker_ != nullptr; }
    ::Display* checker() { return checker_; }  // the test's own connection
    void kill_server();

private:
    int pid_ = -1;
    ::Display* checker_ = nullptr;
};

bool xvfb_installed();

// Gives keysyms the server's keyboard lacks keys of their own, on spare key codes, as a layout
// with them would. Left to itself xdotool maps a spare key for a moment only, and the mapping
// is gone again before a program looks the key up.
void bind_keysyms(::Display* x, std::vector<KeySym> keysyms);

// A window manager on the server of DISPLAY, ended with the object.
class WindowManager {
public:
    explicit WindowManager(const std::string& name);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    bool running() const { return pid_ > 0; }

private:
    int pid_ = -1;
};

// A fixture: skips without Xvfb, starts one and opens the display under test on it.
class X11Test : public ::testing::Test {
protected:
    void SetUp() override;
    void start(const std::string& resources = "", const std::string& screenSize = "640x480x24");

    std::unique_ptr<Xvfb> server;
    std::unique_ptr<display::Display> screen;
    ::Display* checker() { return server->checker(); }

    // Takes events from the display until `wanted` says yes or `milliseconds` pass; every event
    // taken is kept in `events`. True when the wanted event came.
    bool wait_for(const std::function<bool(const display::Event&)>& wanted,
                  int milliseconds = kPatienceMilliseconds);
    // Takes events for `milliseconds`, for checking that something does not come.
    void drain(int milliseconds);
    // The display's requests reach the server on a connection of their own, in their own time:
    // takes events until `settled` holds, or until the wait is over. What `settled` says at the
    // end.
    bool settles(const std::function<bool()>& settled);
    std::vector<display::Event> events;

    // Makes a visible surface with a WM_NAME of `title`; waits until the server shows it.
    display::SurfaceId show(const display::SurfaceSpec& request);
    // The X window of the surface named `title`, 0 when there is none.
    ::Window window_named(const std::string& title);
    uint32_t screen_pixel(int x, int y);  // 0x00RRGGBB on the checker's root window
    // Sends the window WM_DELETE_WINDOW, as a window manager's close button does.
    void ask_to_close(::Window window);
    // Runs a shell command while the display under test goes on taking events; its output.
    std::string run_while_serving(const std::string& command);
    // x11_test::bind_keysyms() on the test's own connection, and a moment for the display to
    // read the new mapping. Clears `events`.
    void bind_keysyms(std::vector<KeySym> keysyms);
    // The characters typed, by key or by the input method, in order, from `events`.
    std::string typed() const;
};

// The bells the server rings from its making on, as XKB tells a connection of its own.
class BellWatch {
public:
    BellWatch();
    ~BellWatch();
    BellWatch(const BellWatch&) = delete;
    BellWatch& operator=(const BellWatch&) = delete;
    // Since the watch began or the last call; with `milliseconds`, waits that long at most for a
    // bell (the display rings on a connection of its own, and the server tells in its own time).
    bool rang(int milliseconds = 0);

private:
    ::Display* connection_;
    int event_base_ = -1;
};

display::SurfaceSpec main_window_spec(const std::string& title);  // (110,48) 420x368, a VGA frame

}  // namespace x11_test
