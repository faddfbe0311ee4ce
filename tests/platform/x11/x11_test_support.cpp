/*
 * Gives the X11 tests a private X server, a display under test running on it, and ways to act and
 * look from outside that display. A test calls start() first; the helpers then read the server
 * through the checker connection, while wait_for() pumps the display and appends what it takes to
 * `events`. drain(), settles() and show() are built on that pump, so the display keeps handling
 * its events while a test waits. BellWatch listens on a further connection and needs a server
 * already running.
 */
#include "x11_test_support.h"

#include "kernel/charset/charset.h"
#include "../../window_manager_launch.h"
#include "../../xvfb_launch.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

extern char** environ;

namespace x11_test {

// `command -v` exits with 0 only when the shell finds the program, so nothing is started here.
bool xvfb_installed() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }

Xvfb::Xvfb(const std::string& screen, const std::string& resources) {
    pid_ = launch_xvfb(screen);
    // Without a server no connection is tried, `checker_` stays null and running() says false.
    if (pid_ < 0) return;
    checker_ = XOpenDisplay(nullptr);
    if (checker_ && !resources.empty()) {
        XChangeProperty(checker_, DefaultRootWindow(checker_), XA_RESOURCE_MANAGER, XA_STRING, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(resources.data()),
                        int(resources.size()));
        // The round trip makes sure the server holds the property before start() goes on to open
        // the display under test.
        XSync(checker_, False);
    }
}

Xvfb::~Xvfb() { kill_server(); }

// Can be called in mid-test to take the server away: both members are reset, so the destructor's
// second call does nothing.
void Xvfb::kill_server() {
    // The test's own connection goes first: Xlib would end the process over a lost one.
    if (checker_) XCloseDisplay(checker_);
    checker_ = nullptr;
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    // Waiting reaps the child, so the server is gone on return and no zombie is left.
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

WindowManager::WindowManager(const std::string& name) : pid_(launch_window_manager(name)) {}

WindowManager::~WindowManager() {
    // A pid of 0 or -1 must not reach kill(), which would signal the process group or every
    // process it may.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

// A skip raised in SetUp() keeps the test body from running.
void X11Test::SetUp() {
    if (!xvfb_installed()) GTEST_SKIP() << "Xvfb is not installed";
}

// The server must come first, as the display opens onto it. A failed ASSERT returns from this
// function only; the calling test goes on unless it checks for the failure.
void X11Test::start(const std::string& resources, const std::string& screenSize) {
    server = std::make_unique<Xvfb>(screenSize, resources);
    ASSERT_TRUE(server->running()) << "no Xvfb could be started";
    screen = display::open_x11_display();
    ASSERT_TRUE(screen) << "the display did not open";
}

// The deadline is looked at before each event, so a wait of 0 takes nothing. On a match it stops
// at once and leaves later events in the display's queue.
bool X11Test::wait_for(const std::function<bool(const display::Event&)>& wanted, int milliseconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < deadline) {
        display::Event event;
        if (screen->next_event(event, false)) {
            events.push_back(event);
            if (wanted(events.back())) return true;
        } else {
            // The poll does not block, so a short sleep keeps an empty queue from using up the
            // processor.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    return false;
}

void X11Test::drain(int milliseconds) {
    // The predicate refuses every event, so the wait runs its full length; what came is still kept
    // in `events`.
    wait_for([](const display::Event&) { return false; }, milliseconds);
}

// `settled` is asked before the first drain, so a condition that already holds costs no wait. It
// is asked again for the result and must bear being called repeatedly.
bool X11Test::settles(const std::function<bool()>& settled) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMilliseconds);
    while (!settled() && std::chrono::steady_clock::now() < deadline) drain(5);
    return settled();
}

// Returns the id even when the wait runs out, so a caller that depends on the window being visible
// has to check that itself.
display::SurfaceId X11Test::show(const display::SurfaceSpec& request) {
    display::SurfaceId id = screen->create_surface(request);
    screen->show_surface(id, true);
    ::Window window = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMilliseconds);
    while (std::chrono::steady_clock::now() < deadline) {
        drain(5);
        window = window_named(request.title);
        // The name may be stored as UTF-8: an é is the one byte E9 in code page 1252 but C3 A9
        // there, so the first lookup would miss it.
        if (!window) window = window_named(kernel::utf8_from_cp1252(request.title));
        XWindowAttributes attributes;
        // IsViewable means the window and all its ancestors are mapped; finding the window by name
        // alone would be too early.
        if (window && XGetWindowAttributes(checker(), window, &attributes) && attributes.map_state == IsViewable)
            break;
    }
    return id;
}

::Window X11Test::window_named(const std::string& title) {
    ::Window root, parent, *children = nullptr;
    unsigned count = 0;
    ::Window found = 0;
    // Only direct children of the root are searched, from the bottom of the stacking order up, so
    // of two equal titles the lower window is found.
    if (!XQueryTree(checker(), DefaultRootWindow(checker()), &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        // WM_NAME as it is stored, Latin-1 or UTF-8.
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* name = nullptr;
        // The length counts 32-bit units: 1024 of them are 4096 bytes, and a longer name comes
        // back cut and does not match.
        if (XGetWindowProperty(checker(), children[i], XA_WM_NAME, 0, 1024, False, AnyPropertyType, &type,
                               &format, &items, &after, &name) == Success && name) {
            if (title == std::string(reinterpret_cast<char*>(name), items)) found = children[i];
        }
        if (name) XFree(name);
    }
    if (children) XFree(children);
    return found;
}

void X11Test::ask_to_close(::Window window) {
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(checker(), "WM_PROTOCOLS", False);
    // With format 32 Xlib takes the data as longs. The timestamp in l[1] stays 0, which is
    // CurrentTime.
    message.xclient.format = 32;
    message.xclient.data.l[0] = long(XInternAtom(checker(), "WM_DELETE_WINDOW", False));
    // With an empty event mask the server sends the event to the client that created the window.
    XSendEvent(checker(), window, False, NoEventMask, &message);
    XSync(checker(), False);
}

uint32_t X11Test::screen_pixel(int x, int y) {
    XImage* image = XGetImage(checker(), DefaultRootWindow(checker()), x, y, 1, 1, AllPlanes, ZPixmap);
    // A real pixel is masked to 24 bits, so this value cannot be mistaken for a colour.
    if (!image) return 0xFFFFFFFF;
    uint32_t pixel = uint32_t(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

std::string X11Test::run_while_serving(const std::string& command) {
    std::string output;
    // Set by the posted task, which the loop below runs on this thread, not on the worker.
    std::atomic<bool> finished = false;
    std::thread worker([&] {
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[256];
            size_t n;
            while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
            pclose(pipe);
        }
        // The display is woken from this thread, as the program's helpers would wake it.
        screen->post_task([&] { finished = true; });
    });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMilliseconds);
    while (!finished && std::chrono::steady_clock::now() < deadline) {
        display::Event event;
        // This call may block, so the loop relies on the worker's posted task to wake it when the
        // command ends.
        if (!screen->next_event(event, true)) break;
        if (event.type == display::Event::Type::Task && event.task) event.task();
        else events.push_back(event);
    }
    // `output` belongs to the worker until the join, which must come before it is returned.
    worker.join();
    return output;
}

// Works down from the highest key code and takes keysyms from the back: with 255 and 254 free, {A,
// B} puts B on 255 and A on 254. Keysyms left when the free keys run out stay unbound.
void bind_keysyms(::Display* x, std::vector<KeySym> keysyms) {
    int first, last, per;
    XDisplayKeycodes(x, &first, &last);
    KeySym* map = XGetKeyboardMapping(x, KeyCode(first), last - first + 1, &per);
    for (int code = last; code >= first && !keysyms.empty(); --code) {
        bool unused = true;
        // The map holds `per` entries for each key: with first 8 and per 7, level 1 of code 10 is
        // entry 15. A key is spare only if all its levels are empty.
        for (int level = 0; level < per; ++level)
            if (map[(code - first) * per + level] != NoSymbol) unused = false;
        if (!unused) continue;
        // The same keysym with and without Shift, so the state of Shift does not change what the
        // key gives.
        KeySym both[2] = {keysyms.back(), keysyms.back()};
        XChangeKeyboardMapping(x, code, 2, both, 1);
        keysyms.pop_back();
    }
    XFree(map);
    XSync(x, False);
}

void X11Test::bind_keysyms(std::vector<KeySym> keysyms) {
    // The qualified name is needed: inside the class the plain one would find this method again.
    x11_test::bind_keysyms(checker(), std::move(keysyms));
    drain(30);
    events.clear();
}

// Events with character 0, such as keys that type nothing, are left out.
std::string X11Test::typed() const {
    std::string text;
    for (const display::Event& e : events)
        if ((e.type == display::Event::Type::KeyDown || e.type == display::Event::Type::Char) && e.character)
            text += char(e.character);
    return text;
}

display::SurfaceSpec main_window_spec(const std::string& title) {
    display::SurfaceSpec request;
    request.kind = display::SurfaceKind::Main;
    request.frame = {110, 48, 530, 416};
    // The native area lies 4 pixels inside the frame at the left, right and bottom and 24 below
    // its top, which makes it 412x340.
    request.native = {114, 72, 526, 412};
    request.title = title;
    request.minimize_box = true;
    return request;
}

BellWatch::BellWatch() : connection_(XOpenDisplay(nullptr)) {
    int opcode, error_base, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!connection_ || !XkbQueryExtension(connection_, &opcode, &event_base_, &error_base, &major, &minor)) {
        ADD_FAILURE() << "no XKB to hear the bell";
        return;
    }
    XkbSelectEvents(connection_, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    // Once this returns the server has the selection, so a bell rung after the constructor is
    // reported.
    XSync(connection_, False);
}

BellWatch::~BellWatch() {
    if (connection_) XCloseDisplay(connection_);
}

// The body runs before the clock is checked, so 0 milliseconds still means one look. All pending
// events are used up, so several bells count as one and the next call starts afresh.
bool BellWatch::rang(int milliseconds) {
    if (!connection_) return false;
    bool rang = false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do {
        XSync(connection_, False);
        while (XPending(connection_)) {
            XEvent event;
            XNextEvent(connection_, &event);
            // XKB reports all its events under one X event type; the kind is in xkb_type.
            if (event.type == event_base_ && reinterpret_cast<XkbAnyEvent&>(event).xkb_type == XkbBellNotify)
                rang = true;
        }
        if (!rang && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (!rang && std::chrono::steady_clock::now() < deadline);
    return rang;
}

}  // namespace x11_test
