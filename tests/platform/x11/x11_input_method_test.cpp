// Text through a real X input method server: ibus with a Latin method that composes letters
// from the keys after them (m17n's latn-post: e then ' gives é), on a session bus and a home
// of the test's own. What it commits arrives in the order it was typed.
#include "x11_test_support.h"

#include <X11/Xatom.h>
#include <signal.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <thread>

#include "../../temp_folder.h"

namespace x11_test {
namespace {

using display::Event;

std::string output_of(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, p)) out += buffer;
        pclose(p);
    }
    return out;
}

bool ibus_installed() {
    return !output_of("command -v ibus-daemon").empty() && !output_of("command -v dbus-daemon").empty() &&
           !output_of("command -v xdotool").empty() && !output_of("ibus-daemon --help 2>&1 | grep -e --xim").empty();
}

// ibus-daemon with its X input method on DISPLAY, on a session bus of its own; the method
// `engine` chosen for every window. XMODIFIERS names it for the display under test.
class Ibus {
public:
    explicit Ibus(const std::string& engine) {
        setenv("HOME", home_.path.c_str(), 1);
        setenv("XDG_CONFIG_HOME", home_.at("config").c_str(), 1);
        setenv("XDG_CACHE_HOME", home_.at("cache").c_str(), 1);
        // Nothing the bus starts keeps the test's output open (ctest waits for it to close),
        // nor starts the accessibility bus.
        setenv("NO_AT_BRIDGE", "1", 1);
        std::string bus = output_of("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null");
        size_t end = bus.find('\n');
        if (end == std::string::npos) return;
        setenv("DBUS_SESSION_BUS_ADDRESS", bus.substr(0, end).c_str(), 1);
        bus_pid_ = std::atoi(bus.c_str() + end + 1);
        if (std::system("ibus-daemon --xim --single --emoji-extension=disable --daemonize --replace >/dev/null 2>&1") !=
            0)
            return;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            // Setting the engine says it failed even when it did not: it is asked back.
            std::system(("timeout 5 ibus engine " + engine + " >/dev/null 2>&1").c_str());
            if (output_of("timeout 5 ibus engine 2>/dev/null") == engine + "\n" && xim_announced()) {
                ready_ = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        setenv("XMODIFIERS", "@im=ibus", 1);
    }
    ~Ibus() {
        stop();
        if (bus_pid_ > 0) kill(bus_pid_, SIGTERM);
        unsetenv("XMODIFIERS");
    }
    // The server goes away while its clients keep running, as when the user quits it.
    void stop() {
        if (stopped_) return;
        stopped_ = true;
        std::system("timeout 5 ibus exit >/dev/null 2>&1");
    }
    bool ready() const { return ready_; }

private:
    // The server names itself in the root's XIM_SERVERS once it takes clients.
    static bool xim_announced() {
        ::Display* x = XOpenDisplay(nullptr);
        if (!x) return false;
        Atom servers = XInternAtom(x, "XIM_SERVERS", False);
        Atom type;
        int format;
        unsigned long items = 0, after;
        unsigned char* data = nullptr;
        bool found = false;
        if (XGetWindowProperty(x, DefaultRootWindow(x), servers, 0, 64, False, XA_ATOM, &type, &format, &items, &after,
                               &data) == Success && data) {
            for (unsigned long i = 0; i < items && !found; ++i) {
                char* name = XGetAtomName(x, reinterpret_cast<Atom*>(data)[i]);
                found = name && std::string(name) == "@server=ibus";
                if (name) XFree(name);
            }
        }
        if (data) XFree(data);
        XCloseDisplay(x);
        return found;
    }

    TempFolder home_{"quorvane-ibus"};
    pid_t bus_pid_ = -1;
    bool ready_ = false;
    bool stopped_ = false;
};

class InputMethodTest : public X11Test {};

TEST_F(InputMethodTest, an_input_methods_commits_arrive_in_the_order_typed) {
    if (!ibus_installed()) GTEST_SKIP() << "ibus with its X input method, dbus or xdotool is not installed";
    server = std::make_unique<Xvfb>("640x480x24");
    ASSERT_TRUE(server->running());
    Ibus ibus("m17n:t:latn-post");
    ASSERT_TRUE(ibus.ready()) << "ibus did not take clients";
    screen = display::open_x11_display();
    ASSERT_TRUE(screen);
    display::SurfaceId surface = show(main_window_spec("Labels"));
    screen->activate_surface(surface);
    ASSERT_TRUE(wait_for([](const Event& e) { return e.type == focus_in_event; }));
    events.clear();
    // latn-post holds a letter until the key after it: E until the 1, e\' (é) until the Tab.
    ASSERT_EQ(std::system("xdotool type --delay 40 \"E1 e'\" && xdotool key Tab"), 0);
    bool tabReleased = wait_for([](const Event& e) { return e.type == Event::Type::KeyUp && e.key == 9; });
    drain(500);
    std::string seen;
    for (const Event& e : events) {
        if (e.type == Event::Type::KeyDown) seen += "down " + std::to_string(e.key) + "; ";
        if (e.type == Event::Type::Char) seen += "char " + std::to_string(e.character) + "; ";
    }
    ASSERT_TRUE(tabReleased) << seen;
    // The é before the Tab, so that it ends in the field it was typed in.
    EXPECT_EQ(typed(), "E1 \xE9\t") << seen;
}

// A window of the program closes, and the program goes on, after the input method server
// it typed through has gone.
TEST_F(InputMethodTest, windows_close_after_the_input_method_server_has_gone) {
    if (!ibus_installed()) GTEST_SKIP() << "ibus with its X input method, dbus or xdotool is not installed";
    server = std::make_unique<Xvfb>("640x480x24");
    ASSERT_TRUE(server->running());
    Ibus ibus("m17n:t:latn-post");
    ASSERT_TRUE(ibus.ready()) << "ibus did not take clients";
    screen = display::open_x11_display();
    ASSERT_TRUE(screen);
    display::SurfaceId surface = show(main_window_spec("Labels"));
    screen->activate_surface(surface);
    ASSERT_TRUE(wait_for([](const Event& e) { return e.type == focus_in_event; }, 10000));
    ibus.stop();
    drain(500);
    std::atomic<bool> closed = false;
    std::thread closing([&] {
        screen->destroy_surface(surface);
        closed = true;
    });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!closed && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(closed) << "the window did not close";
    closing.join();
    display::SurfaceId next = show(main_window_spec("Labels again"));
    EXPECT_NE(window_named("Labels again"), ::Window(0)) << next;
}

}  // namespace
}  // namespace x11_test
