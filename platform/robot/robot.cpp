/*
 * Plays the user to a program that runs on a thread of its own against a headless display. The
 * constructor installs that display, start launches the thread, and input then goes to the display
 * as events, each followed by a wait until the program is idle, so that the next question sees the
 * effect. Questions about windows are closures handed to run, while pictures, beeps and clipboard
 * text come from the display itself. A spied window has its procedure replaced by one that logs
 * each message under a mutex and passes it on.
 */
#include "robot.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <mutex>

#include "controls/controls.h"
#include "user/system.h"
#include "user/window.h"
#include "user/window_class.h"

namespace robot {

namespace {

// How long the program may take to become idle after one action.
constexpr int idleTimeout = 20000;

struct Spy {
    FARPROC original;
    std::vector<SpiedMessage> messages;
};
// Guards spies, which the window procedure fills while spied and clear_spied read or empty it for
// the caller.
std::mutex spyMutex;
std::unordered_map<HWND, Spy> spies;

LRESULT spy_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    FARPROC original;
    {
        // The lock ends with this block, before the original procedure is called. That procedure
        // may send messages to a spied window and so enter here again, and a std::mutex locked
        // twice by one thread would deadlock.
        std::lock_guard lock(spyMutex);
        Spy& s = spies[hwnd];
        s.messages.push_back({message, wParam, lParam});
        original = s.original;
    }
    return CallWindowProc(original, hwnd, message, wParam, lParam);
}

// The key that types a character on a US keyboard, with Shift where it needs it.
void key_for(unsigned char c, int& vk, unsigned& modifiers) {
    modifiers = 0;
    if (c >= 'a' && c <= 'z') {
        vk = c - 'a' + 'A';
    } else if (c >= 'A' && c <= 'Z') {
        vk = c;
        modifiers = display::MOD_SHIFT;
    } else if (c >= '0' && c <= '9') {
        vk = c;
    } else if (c == ' ') {
        vk = VK_SPACE;
    } else if (c == '\t') {
        vk = VK_TAB;
    } else if (c == '\r' || c == '\n') {
        vk = VK_RETURN;
    } else if (c == 8) {
        vk = VK_BACK;
    } else {
        // The position in the string is the digit whose key carries the sign: '%' stands at 5, so
        // it becomes key '5' with Shift.
        static const char shifted[] = ")!@#$%^&*(";
        for (int d = 0; d < 10; ++d)
            if (c == shifted[d]) {
                vk = '0' + d;
                modifiers = display::MOD_SHIFT;
                return;
            }
        struct Punct {
            char plain, shift;
            int vk;
        };
        static const Punct keys[] = {{';', ':', 0xBA}, {'=', '+', 0xBB}, {',', '<', 0xBC},
                                     {'-', '_', 0xBD}, {'.', '>', 0xBE}, {'/', '?', 0xBF},
                                     {'`', '~', 0xC0}, {'[', '{', 0xDB}, {'\\', '|', 0xDC},
                                     {']', '}', 0xDD}, {'\'', '"', 0xDE}};
        // Either character of a pair selects the same key, and only the second adds Shift: ';' and
        // ':' both give 0xBA.
        for (const Punct& p : keys) {
            if (c == (unsigned char)p.plain) {
                vk = p.vk;
                return;
            }
            if (c == (unsigned char)p.shift) {
                vk = p.vk;
                modifiers = display::MOD_SHIFT;
                return;
            }
        }
        vk = 0xE7;  // a character from an input method: no key of its own
    }
}

// What a key press types, as a keyboard layout would: letters with Shift or Caps Lock,
// Ctrl+letter as the control codes 1 to 26.
int character_of(int vk, unsigned modifiers, unsigned locks, int typed) {
    // A character supplied by the caller wins over everything worked out from the key.
    if (typed) return typed;
    bool shift = modifiers & display::MOD_SHIFT;
    if (modifiers & display::MOD_ALT) return 0;
    if (vk >= 'A' && vk <= 'Z') {
        // Tested before the case of the letter, so Shift and Caps Lock do not matter here: Ctrl+C
        // gives 67 - 65 + 1 = 3.
        if (modifiers & display::MOD_CONTROL) return vk - 'A' + 1;
        // Shift and Caps Lock cancel each other, so both together type a small letter.
        bool upper = shift != bool(locks & display::LOCK_CAPS);
        return upper ? vk : vk - 'A' + 'a';
    }
    // Must follow the letters, which are the only keys that type something with Ctrl.
    if (modifiers & display::MOD_CONTROL) return 0;
    switch (vk) {
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    case VK_RETURN: return 13;
    case VK_ESCAPE: return 27;
    case VK_SPACE: return ' ';
    default: break;
    }
    if (vk >= '0' && vk <= '9') return shift ? ")!@#$%^&*("[vk - '0'] : vk;
    return 0;
}

}  // namespace

HINSTANCE program_instance() { return user::program_instance(); }

int message_loop() {
    MSG m;
    while (GetMessage(&m, HWND(), 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    // GetMessage returns 0 for WM_QUIT, whose wParam carries the exit code given to
    // PostQuitMessage.
    return int(m.wParam);
}

Robot::Robot(int screenWidth, int screenHeight, unsigned locks) {
    auto headless = std::make_unique<display::HeadlessDisplay>(screenWidth, screenHeight);
    headless->set_locks(locks);
    // Taken before the move, after which headless is null. The pointer is borrowed and is good
    // only while the display stays installed.
    display_ = headless.get();
    display::install(std::move(headless));
    std::string pattern = "/tmp/quorvane-robot-state-XXXXXX";
    // mkdtemp writes the folder's real name over the X's in place. If it fails, state_folder_
    // stays empty, the environment is left alone and the destructor has nothing to delete.
    if (mkdtemp(pattern.data())) {
        state_folder_ = pattern;
        setenv("XDG_STATE_HOME", state_folder_.c_str(), 1);
    }
}

Robot::~Robot() {
    display_->shut_down();
    if (thread_.joinable()) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The wait is bounded because join has no timeout: a program that never returns would
        // otherwise block the destructor for good.
        while (running_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (running_)
            thread_.detach();  // a program stuck outside its message loop
        else
            thread_.join();
    }
    // A detached program may still be drawing, so the display is removed only once the program has
    // ended.
    if (!running_) display::uninstall();
    if (!state_folder_.empty()) {
        // With an error code, a folder that cannot be removed is passed over instead of throwing
        // out of a destructor.
        std::error_code error;
        std::filesystem::remove_all(state_folder_, error);
    }
}

void Robot::start(std::function<int()> main) {
    // Set before the thread exists. Set later, it could overwrite the false of a program that ends
    // at once, and idle below could return without waiting.
    running_ = true;
    thread_ = std::thread([this, main = std::move(main)] {
        user::initialize();
        controls::register_control_classes();
        // The exit code is stored before running_ goes false, since wait_exit takes that as the
        // sign that the code is ready.
        exit_code_ = main();
        running_ = false;
        display_->shut_down();
    });
    idle();
}

bool Robot::running() { return running_; }

// Returns the program's exit code, or -9999 if it is still running when the time is up. After a
// successful join the destructor finds no thread left to wait for.
int Robot::wait_exit(int timeoutMilliseconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    while (running_ && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (running_) return -9999;
    if (thread_.joinable()) thread_.join();
    return exit_code_;
}

void Robot::idle() {
    if (!running_) return;
    // running_ is tested again after the wait, because a program that ended meanwhile is not a
    // hang.
    if (!display_->wait_idle(idleTimeout) && running_)
        fail("the program did not become idle (a hang, or a message loop that never waits)");
}

void Robot::fail(const char* what) {
    std::fprintf(stderr, "robot: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

void Robot::push(display::Event e) {
    // The robot keeps its own clock, so event times do not depend on how fast the test runs.
    // Press, release and next press are 500 apart, which puts the presses of two single clicks
    // 1000 apart, against 80 in double_click.
    clock_ += 500;
    if (!e.time) e.time = clock_;
    display_->push(std::move(e));
    idle();
}

void Robot::key_down(int vk, unsigned modifiers, bool repeat) {
    display::Event e;
    e.type = display::Event::Type::KeyDown;
    e.key = vk;
    e.repeat = repeat;
    e.modifiers = modifiers;
    e.character = character_of(vk, modifiers, display_->lock_state(), 0);
    push(std::move(e));
}

void Robot::key_up(int vk, unsigned modifiers) {
    display::Event e;
    e.type = display::Event::Type::KeyUp;
    e.key = vk;
    e.modifiers = modifiers;
    push(std::move(e));
}

void Robot::press(int vk, unsigned modifiers) {
    key_down(vk, modifiers);
    key_up(vk, modifiers);
}

// The character travels with the key press instead of being derived by character_of, so Caps Lock
// does not alter it and a character without a key still arrives. A line feed is sent as the
// carriage return that Enter types.
void Robot::type(const std::string& text) {
    for (unsigned char c : text) {
        int vk;
        unsigned modifiers;
        key_for(c, vk, modifiers);
        display::Event down;
        down.type = display::Event::Type::KeyDown;
        down.key = vk;
        down.modifiers = modifiers;
        down.character = c == '\n' ? '\r' : c;
        push(std::move(down));
        key_up(vk, modifiers);
    }
}

// Fills in the surface under a screen point and the point relative to it: x 130 on a surface whose
// left edge is 100 becomes 30. False when no surface lies there, and the callers then send
// nothing.
bool Robot::pointer_event(display::Event::Type type, int x, int y, display::Event& e) {
    e.type = type;
    display::SurfaceId s = display_->surface_at(x, y);
    if (!s) return false;
    for (const auto& state : display_->surfaces())
        if (state.id == s) {
            e.x = x - state.request.frame.left;
            e.y = y - state.request.frame.top;
        }
    e.surface = s;
    return true;
}

void Robot::mouse_event(display::Event::Type type, int x, int y, int button, int wheel) {
    display::Event e;
    if (!pointer_event(type, x, y, e)) return;
    e.button = button;
    e.wheel = wheel;
    push(std::move(e));
}

void Robot::mouse_move(int x, int y) { mouse_event(display::Event::Type::Motion, x, y, 0, 0); }
void Robot::mouse_down(int x, int y, int button) {
    mouse_event(display::Event::Type::ButtonDown, x, y, button, 0);
}
void Robot::mouse_up(int x, int y, int button) {
    mouse_event(display::Event::Type::ButtonUp, x, y, button, 0);
}

void Robot::click(int x, int y, int button) {
    mouse_down(x, y, button);
    mouse_up(x, y, button);
}

void Robot::double_click(int x, int y) {
    // The second press follows the first within the double-click time.
    clock_ += 1000;
    // The four events are stamped t, t + 40, t + 80 and t + 120, and go straight to the display so
    // that the clock does not advance by 500 between them.
    uint32_t t = clock_;
    for (int i = 0; i < 2; ++i) {
        for (auto type : {display::Event::Type::ButtonDown, display::Event::Type::ButtonUp}) {
            display::Event e;
            // The surface is looked up anew for each event, since the first click may have closed
            // or moved the window.
            if (!pointer_event(type, x, y, e)) return;
            e.button = 1;
            e.time = t;
            t += 40;
            display_->push(std::move(e));
            idle();
        }
    }
    // Leaves a gap, so that a following click is not taken as part of this one: its press comes
    // 1580 after the second press here.
    clock_ = t + 1000;
}

void Robot::wheel(int x, int y, int delta) { mouse_event(display::Event::Type::Wheel, x, y, 0, delta); }

POINT Robot::client_to_screen(HWND hwnd, int x, int y) {
    return run([=] {
        POINT p{int16_t(x), int16_t(y)};
        ClientToScreen(hwnd, &p);
        return p;
    });
}

void Robot::ask_to_close(HWND hwnd) {
    display::Event e;
    e.type = display::Event::Type::CloseRequest;
    e.surface = run([hwnd] {
        user::Window* w = user::window_from_handle(hwnd);
        return w ? w->surface : display::SurfaceId(0);
    });
    push(std::move(e));
}

// Clicks the middle of the client area as a screen point, so a window lying over that spot
// receives the click instead.
void Robot::click(HWND hwnd) {
    RECT r = client_rect(hwnd);
    POINT p = client_to_screen(hwnd, r.right / 2, r.bottom / 2);
    click(p.x, p.y);
}

void Robot::double_click(HWND hwnd) {
    RECT r = client_rect(hwnd);
    POINT p = client_to_screen(hwnd, r.right / 2, r.bottom / 2);
    double_click(p.x, p.y);
}

// Searches the list from its end and skips hidden windows. A null class name or caption matches
// anything; the class is compared without regard to case, the caption exactly.
HWND Robot::find_window(const char* className, const char* caption) {
    return run([=] {
        auto order = user::top_level_windows();
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            user::Window* w = user::window_from_handle(*it);
            if (!w || !w->visible) continue;
            if (className && lstrcmpi(w->window_class->name.c_str(), className) != 0) continue;
            if (caption && w->text != caption) continue;
            return *it;
        }
        return HWND();
    });
}

HWND Robot::find_child(HWND parent, int id) {
    return run([=] {
        user::Window* p = user::window_from_handle(parent);
        if (!p) return HWND();
        for (HWND h : p->children)
            if (user::Window* c = user::window_from_handle(h); c && c->id == id) return h;
        return HWND();
    });
}

// index counts from 0 among the direct children of that class. With children Button, Edit, Button,
// index 1 of Button is the third child, because seen rises only when the class matches.
HWND Robot::find_child(HWND parent, const char* className, int index) {
    return run([=] {
        user::Window* p = user::window_from_handle(parent);
        if (!p) return HWND();
        int seen = 0;
        for (HWND h : p->children) {
            user::Window* c = user::window_from_handle(h);
            if (c && lstrcmpi(c->window_class->name.c_str(), className) == 0 && seen++ == index)
                return h;
        }
        return HWND();
    });
}

std::vector<HWND> Robot::top_level_windows() {
    return run([] { return user::top_level_windows(); });
}

std::string Robot::text(HWND hwnd) {
    return run([=] {
        // A longer text is cut to 1023 characters, as the terminating null takes the last place.
        char buffer[1024];
        int n = GetWindowText(hwnd, buffer, sizeof buffer);
        return std::string(buffer, size_t(n));
    });
}

std::string Robot::class_name(HWND hwnd) {
    return run([=] {
        user::Window* w = user::window_from_handle(hwnd);
        return w ? w->window_class->name : std::string();
    });
}

HWND Robot::focus() { return run([] { return GetFocus(); }); }
HWND Robot::active_window() { return run([] { return GetActiveWindow(); }); }
bool Robot::enabled(HWND hwnd) { return run([=] { return IsWindowEnabled(hwnd) != 0; }); }
bool Robot::visible(HWND hwnd) { return run([=] { return IsWindowVisible(hwnd) != 0; }); }
bool Robot::exists(HWND hwnd) { return run([=] { return IsWindow(hwnd) != 0; }); }

RECT Robot::window_rect(HWND hwnd) {
    return run([=] {
        RECT r{};
        GetWindowRect(hwnd, &r);
        return r;
    });
}

RECT Robot::client_rect(HWND hwnd) {
    return run([=] {
        RECT r{};
        GetClientRect(hwnd, &r);
        return r;
    });
}

LRESULT Robot::send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = run([=] { return SendMessage(hwnd, message, wParam, lParam); });
    // Lets the program finish whatever the message set off, such as posted messages and painting,
    // before the caller looks.
    idle();
    return result;
}

void Robot::spy(HWND hwnd) {
    run([=] {
        FARPROC original(GetWindowLong(hwnd, GWL_WNDPROC));
        {
            // The entry must be in place before the procedure is swapped, as spy_procedure takes
            // the original from it at the first message.
            std::lock_guard lock(spyMutex);
            spies[hwnd] = Spy{original, {}};
        }
        SetWindowLong(hwnd, GWL_WNDPROC, LONG(FARPROC(spy_procedure)));
        return 0;
    });
}

std::vector<SpiedMessage> Robot::spied(HWND hwnd) {
    idle();
    std::lock_guard lock(spyMutex);
    auto it = spies.find(hwnd);
    return it == spies.end() ? std::vector<SpiedMessage>{} : it->second.messages;
}

void Robot::clear_spied(HWND hwnd) {
    std::lock_guard lock(spyMutex);
    // Only the log is emptied. The entry stays, because the spy is still installed and needs the
    // original procedure.
    if (auto it = spies.find(hwnd); it != spies.end()) it->second.messages.clear();
}

display::Pixmap Robot::screenshot() {
    idle();
    return display_->screen();
}

// Each call copies the whole screen, so a test of many pixels does better with one screenshot.
// Points outside give 0.
uint32_t Robot::pixel(int x, int y) {
    display::Pixmap s = screenshot();
    return s.inside(x, y) ? s.at(x, y) : 0;
}

bool Robot::save_png(const std::string& path) { return display::write_png(screenshot(), path); }

int Robot::beeps() {
    idle();
    return display_->beeps();
}

std::string Robot::clipboard() {
    idle();
    return display_->clipboard_text();
}

// Unlike the input calls, this returns without waiting for the program to become idle.
void Robot::set_clipboard(const std::string& text) { display_->set_clipboard_from_outside(text); }

}  // namespace robot
