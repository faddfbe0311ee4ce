// Surfaces on a real X server without a window manager: where they map, what they show, what
// the desktop learns about them and what it tells the program.
#include "x11_test_support.h"

#include <X11/Xatom.h>

#include "../../xvfb_launch.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace x11_test {
namespace {

using display::Event;
using display::IRect;
using display::Pixmap;

// Drives the display through its surface calls and checks the outcome from outside, with Xlib
// calls on checker() for placement, properties and pixels, and with the events that come back.
// Main windows are described by a frame and a native area inside it, and the native area alone is
// the X window: frame coordinates are 4 pixels right and 24 down of the window's own. With no
// window manager running, the tests send its messages and set its properties themselves. Requests
// and their effects travel apart, so results are polled with settles(), awaited with wait_for() or
// given time with drain() before they are compared.
class SurfaceTest : public X11Test {
protected:
    void SetUp() override {
        X11Test::SetUp();
        if (IsSkipped()) return;
        start();
    }

    // The length comes from the server's item count, so zero bytes inside the value survive. A
    // property the window lacks gives an empty string. The type goes out through `type` for
    // callers that care how the text is encoded.
    std::string text_property(::Window window, const char* name, Atom* type = nullptr) {
        Atom actual;
        int format;
        unsigned long items, after;
        unsigned char* data = nullptr;
        std::string value;
        if (XGetWindowProperty(checker(), window, XInternAtom(checker(), name, False), 0, 4096, False,
                               AnyPropertyType, &actual, &format, &items, &after, &data) == Success && data)
            value.assign(reinterpret_cast<char*>(data), items);
        if (data) XFree(data);
        if (type) *type = actual;
        return value;
    }

    // Xlib hands out items of format 32 as longs, also where a long has 64 bits, so they must be
    // read as longs. Values of another format give an empty vector.
    std::vector<long> long_property(::Window window, const char* name) {
        Atom actual;
        int format;
        unsigned long items, after;
        unsigned char* data = nullptr;
        std::vector<long> value;
        if (XGetWindowProperty(checker(), window, XInternAtom(checker(), name, False), 0, 4096, False,
                               AnyPropertyType, &actual, &format, &items, &after, &data) == Success && data &&
            format == 32)
            value.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + items);
        if (data) XFree(data);
        return value;
    }

    // XGetWindowAttributes gives a position relative to the parent; translating the corner to the
    // root gives the place on the screen whatever the parent is. The size is the same in both.
    IRect placed_on_screen(::Window window) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(checker(), window, &attributes);
        int x = 0, y = 0;
        ::Window child;
        XTranslateCoordinates(checker(), window, DefaultRootWindow(checker()), 0, 0, &x, &y, &child);
        return {x, y, x + attributes.width, y + attributes.height};
    }
};

TEST(X11DisplayOpen, fails_when_no_server_answers) {
    const char* old = std::getenv("DISPLAY");
    // A copy, since the text getenv returns may not outlive the setenv below. Whether there was a
    // value at all is kept apart, so that an unset variable ends up unset again and not empty.
    std::string saved = old ? old : "";
    // Far above the private displays, so that no test starts a server there meanwhile.
    std::string unused = ":" + std::to_string(unused_display_number(1000));
    setenv("DISPLAY", unused.c_str(), 1);
    EXPECT_EQ(display::open_x11_display(), nullptr);
    if (old) setenv("DISPLAY", saved.c_str(), 1);
    else unsetenv("DISPLAY");
}

TEST_F(SurfaceTest, reports_the_screen_size) {
    EXPECT_EQ(screen->screen_width(), 640);
    EXPECT_EQ(screen->screen_height(), 480);
}

TEST_F(SurfaceTest, maps_the_native_area_where_the_program_put_it) {
    show(main_window_spec("Labels"));
    ::Window window = window_named("Labels");
    ASSERT_NE(window, 0u);
    // 412 x 340 pixels: the native area, without the 4 and 24 pixels of frame around it.
    EXPECT_EQ(placed_on_screen(window), (IRect{114, 72, 526, 412}));
}

TEST_F(SurfaceTest, present_shows_the_native_part_of_the_window_pixels) {
    display::SurfaceId id = show(main_window_spec("Labels"));
    Pixmap pixels(420, 368, 0x0000FF);
    // The frame and caption, which the desktop draws itself, are red; the rest is a pattern.
    for (int y = 0; y < 368; ++y)
        for (int x = 0; x < 420; ++x)
            pixels.set(x, y, (x < 4 || x >= 416 || y < 24 || y >= 364) ? 0xFF0000 : uint32_t(x * 0x101 + y));
    screen->present(id, pixels, {0, 0, 420, 368});
    // The window's corner at (114, 72) shows frame pixel (4, 24). Once it has settled, the rest of
    // the same present is read without waiting.
    EXPECT_TRUE(settles([&] { return screen_pixel(114, 72) == pixels.at(4, 24); }));
    // The last pixel of the native area: 525 - 110 and 411 - 48.
    EXPECT_EQ(screen_pixel(525, 411), pixels.at(415, 363));
    EXPECT_EQ(screen_pixel(300, 200), pixels.at(190, 152));
    EXPECT_NE(screen_pixel(113, 72), 0xFF0000u);  // left of the native area: not the window's frame
}

TEST_F(SurfaceTest, present_changes_only_the_dirty_rectangle) {
    display::SurfaceId id = show(main_window_spec("Labels"));
    screen->present(id, Pixmap(420, 368, 0x00FF00), {0, 0, 420, 368});
    // The pixmap is blue all over, so blue outside the rectangle would mean that too much was
    // copied.
    screen->present(id, Pixmap(420, 368, 0x0000FF), {100, 100, 110, 110});
    EXPECT_TRUE(settles([&] { return screen_pixel(114 + 96, 72 + 76) == 0x0000FFu; }));  // frame (100,100)
    // Right and bottom edges are exclusive: frame pixel (109, 109) is the last one to change,
    // (110, 110) the first to stay green.
    EXPECT_EQ(screen_pixel(114 + 105, 72 + 85), 0x0000FFu);
    EXPECT_EQ(screen_pixel(114 + 106, 72 + 86), 0x00FF00u);  // frame (110,110), outside
    EXPECT_EQ(screen_pixel(114 + 95, 72 + 76), 0x00FF00u);
}

TEST_F(SurfaceTest, expose_asks_the_program_to_present_the_area_again_in_frame_coordinates) {
    display::SurfaceId id = show(main_window_spec("Labels"));
    ::Window window = window_named("Labels");
    // Run twice, since the program has to be asked whether or not the display has been given
    // pixels for the window before.
    for (bool presented : {false, true}) {
        SCOPED_TRACE(presented ? "after a present" : "before the first present");
        if (presented) {
            screen->present(id, Pixmap(420, 368, 0x123456), {0, 0, 420, 368});
            ASSERT_TRUE(settles([&] { return screen_pixel(114 + 30, 72 + 30) == 0x123456u; }));
        }
        // Without this the second round could be satisfied by the first round's exposure.
        events.clear();
        // Clearing paints the background and asks the window to draw the area again.
        XClearArea(checker(), window, 10, 20, 30, 40, True);
        XSync(checker(), False);
        // The left edge, 10 + 4, tells this exposure from one for the whole window, as mapping
        // causes.
        auto is_exposure = [](const Event& e) { return e.type == expose_event && e.rect.left == 14; };
        ASSERT_TRUE(wait_for(is_exposure));
        EXPECT_EQ(events.back().surface, id);
        // The area at (10, 20), 30 x 40 in size, moved by (4, 24) into the frame.
        EXPECT_EQ(events.back().rect, (IRect{14, 44, 44, 84}));
    }
}

TEST_F(SurfaceTest, large_and_small_presents_show_the_same_pixels_once_shared_memory_is_allowed) {
    display::SurfaceId id = show(main_window_spec("Labels"));
    Pixmap pixels(420, 368);
    for (int y = 0; y < 368; ++y)
        for (int x = 0; x < 420; ++x) pixels.set(x, y, uint32_t(x * 0x10101 + y * 0x100) & 0xFFFFFF);
    // The first frame goes through the socket; the display then may use shared memory for
    // large areas (this one is), while small ones still go through the socket.
    screen->present(id, pixels, {0, 0, 420, 368});
    ASSERT_TRUE(settles([&] { return screen_pixel(114 + 200, 72 + 100) == pixels.at(204, 124); }));
    // Waiting after the first frame is what lets the display set up shared memory: the display
    // waits until a task from another thread wakes it.
    drain(50);
    // next_event below blocks until something arrives. The delay lets it get into that wait before
    // the task wakes it.
    std::thread waker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        screen->post_task([] {});
    });
    Event e;
    // Other events may come first and are passed over. A false return ends the loop too, which is
    // why the type is checked afterwards.
    while (screen->next_event(e, true) && e.type != Event::Type::Task) {
    }
    // Joined before the assertion, because a failing one returns from the test, and destroying a
    // thread that is still joinable ends the process.
    waker.join();
    ASSERT_EQ(e.type, Event::Type::Task);
    for (int round = 0; round < 2; ++round) {
        // Green and blue are inverted, so both rounds change the picture and old pixels left on
        // the screen would be noticed.
        for (uint32_t& p : pixels.pixels) p ^= 0x00FFFF;
        // The whole native area and then 2 x 2 pixels inside it, back to back, so that a large and
        // a small present follow each other without a pause.
        screen->present(id, pixels, {4, 24, 416, 364});
        screen->present(id, pixels, {10, 30, 12, 32});
        ASSERT_TRUE(settles([&] { return screen_pixel(114 + 200, 72 + 100) == pixels.at(204, 124); }));
        EXPECT_EQ(screen_pixel(114, 72), pixels.at(4, 24));
        EXPECT_EQ(screen_pixel(525, 411), pixels.at(415, 363));
        // Frame pixel (10, 30), the corner of the small present, is (6, 6) in the window.
        EXPECT_EQ(screen_pixel(114 + 6, 72 + 6), pixels.at(10, 30));
    }
}

TEST_F(SurfaceTest, window_moved_from_outside_reports_the_new_frame) {
    display::SurfaceId id = show(main_window_spec("Labels"));
    // The test plays the window manager: it moves and widens the window.
    XMoveResizeWindow(checker(), window_named("Labels"), 200, 100, 500, 300);
    XSync(checker(), False);
    ASSERT_TRUE(wait_for([](const Event& e) { return e.type == Event::Type::Configure; }));
    EXPECT_EQ(events.back().surface, id);
    // The frame is put back around the new native area: 200 - 4, 100 - 24, 700 + 4 and 400 + 4.
    EXPECT_EQ(events.back().rect, (IRect{196, 76, 704, 404}));
}

// The test plays a window manager as weston's Xwayland is one: it puts the window into a frame
// of its own and moves the frame later without a word to the window. The server is asked.
TEST_F(SurfaceTest, a_frame_moved_without_a_word_is_found_where_the_server_has_it) {
    auto configured = [](const Event& e) { return e.type == Event::Type::Configure; };
    display::SurfaceId id = show(main_window_spec("Labels"));
    ::Window window = window_named("Labels");
    ::Window frame = XCreateSimpleWindow(checker(), DefaultRootWindow(checker()), 100, 40, 440, 400, 0, 0, 0);
    XMapWindow(checker(), frame);
    XReparentWindow(checker(), window, frame, 10, 30);
    XSync(checker(), False);
    // The native area at (110,70) on the screen, the frame round it as the program draws it.
    ASSERT_TRUE(wait_for(configured));
    EXPECT_EQ(events.back().surface, id);
    EXPECT_EQ(events.back().rect, (IRect{106, 46, 526, 414}));

    // Asked before anything is placed by it, the server says where the window is now.
    events.clear();
    XMoveWindow(checker(), frame, 300, 200);
    XSync(checker(), False);
    EXPECT_EQ(screen->frame_on_screen(id), (IRect{306, 206, 726, 574}));
    drain(100);
    EXPECT_TRUE(std::none_of(events.begin(), events.end(), configured));
    // The frame is watched: moved again, the program is told.
    XMoveWindow(checker(), frame, 150, 100);
    XSync(checker(), False);
    ASSERT_TRUE(wait_for(configured));
    EXPECT_EQ(events.back().rect, (IRect{156, 106, 576, 474}));

    // A real ConfigureNotify of the window in its frame says where it is inside the frame only:
    // the place on the screen is asked.
    XMoveWindow(checker(), frame, 50, 60);
    XResizeWindow(checker(), window, 500, 300);
    XSync(checker(), False);
    ASSERT_TRUE(wait_for([](const Event& e) { return e.type == Event::Type::Configure && e.rect.width() == 508; }));
    EXPECT_EQ(events.back().rect, (IRect{56, 66, 564, 394}));
    XDestroyWindow(checker(), frame);
}

TEST_F(SurfaceTest, configure_asked_by_the_program_is_not_echoed) {
    display::SurfaceId id = show(main_window_spec("Labels"));
    screen->configure_surface(id, {10, 20, 330, 260}, {14, 44, 326, 256});
    screen->configure_surface(id, {20, 30, 340, 270}, {24, 54, 336, 266});
    // Once the server has placed it, an echo would be on its way.
    EXPECT_TRUE(settles([&] { return placed_on_screen(window_named("Labels")) == IRect{24, 54, 336, 266}; }));
    drain(150);
    for (const Event& e : events) EXPECT_NE(e.type, Event::Type::Configure);
}

TEST_F(SurfaceTest, delete_window_message_becomes_a_close_request) {
    display::SurfaceId id = show(main_window_spec("Labels"));
    ask_to_close(window_named("Labels"));
    ASSERT_TRUE(wait_for([](const Event& e) { return e.type == Event::Type::CloseRequest; }));
    EXPECT_EQ(events.back().surface, id);
}

TEST_F(SurfaceTest, tells_the_window_manager_names_class_type_and_limits) {
    // Titles come in Windows-1252. The dash 0x96 has no place in Latin-1, so this title takes the
    // UTF-8 path, while the dialog's below fits Latin-1.
    display::SurfaceSpec request = main_window_spec("Adresses \x96 \xC9tiquettes");  // en dash, É
    request.resizable = true;
    request.maximize_box = false;
    display::SurfaceId main = show(request);
    // The smallest size is that of the frame; the hints checked below hold the native part, 192 x
    // 122.
    screen->set_min_size(main, 200, 150);
    display::SurfaceSpec dialogSpec = main_window_spec("Caf\xE9");
    dialogSpec.kind = display::SurfaceKind::Dialog;
    dialogSpec.owner = main;
    show(dialogSpec);
    drain(20);

    ::Window window = window_named("Adresses \xE2\x80\x93 \xC3\x89tiquettes");
    ASSERT_NE(window, 0u) << "WM_NAME holds the title in UTF-8 when Latin-1 cannot";
    EXPECT_EQ(text_property(window, "_NET_WM_NAME"), "Adresses \xE2\x80\x93 \xC3\x89tiquettes");
    // The length is given because the value is two strings, each ended by a zero byte: 8 + 1 + 8 +
    // 1. Built from the literal alone it would stop after the first.
    EXPECT_EQ(text_property(window, "WM_CLASS"), std::string("quorvane\0Quorvane\0", 18));
    XSizeHints hints{};
    long supplied;
    ASSERT_TRUE(XGetWMNormalHints(checker(), window, &hints, &supplied));
    ASSERT_TRUE(hints.flags & PMinSize);
    EXPECT_EQ(hints.min_width, 200 - 8);
    EXPECT_EQ(hints.min_height, 150 - 28);
    // A window that can be sized gets a lower limit and no upper one.
    EXPECT_FALSE(hints.flags & PMaxSize);
    // Five longs: flags, functions, decorations, input mode and status. Entry 1 thus says what may
    // be done with the window and entry 2 which parts its frame shows.
    std::vector<long> motif = long_property(window, "_MOTIF_WM_HINTS");
    ASSERT_EQ(motif.size(), 5u);
    EXPECT_FALSE(motif[1] & 16) << "no maximize function";
    EXPECT_FALSE(motif[2] & 64) << "no maximize button";
    EXPECT_TRUE(motif[2] & 32) << "a minimize button";

    // Latin-1 titles are STRING, as old window managers expect.
    Atom type;
    ::Window dialog = window_named("Caf\xE9");
    ASSERT_NE(dialog, 0u);
    EXPECT_EQ(text_property(dialog, "WM_NAME", &type), "Caf\xE9");
    EXPECT_EQ(type, XA_STRING);
    ::Window owner = 0;
    // The owner is what lets a window manager keep the dialog above its main window.
    EXPECT_TRUE(XGetTransientForHint(checker(), dialog, &owner));
    EXPECT_EQ(owner, window);
    std::vector<long> windowType = long_property(dialog, "_NET_WM_WINDOW_TYPE");
    ASSERT_EQ(windowType.size(), 1u);
    EXPECT_EQ(Atom(windowType[0]), XInternAtom(checker(), "_NET_WM_WINDOW_TYPE_DIALOG", False));
    ASSERT_TRUE(XGetWMNormalHints(checker(), dialog, &hints, &supplied));
    // 412 is the native width, 526 - 114. Equal lower and upper limits are how a fixed size is
    // expressed in these hints.
    EXPECT_TRUE((hints.flags & PMaxSize) && hints.max_width == 412 && hints.min_width == 412)
        << "a dialog that cannot be sized has a fixed size";
}

TEST_F(SurfaceTest, a_fixed_size_follows_every_resize_the_program_makes) {
    // A dialog is made small and sized once its template is laid out; a window manager holds
    // it to the hints it last read.
    display::SurfaceSpec request = main_window_spec("Open");
    request.kind = display::SurfaceKind::Dialog;
    request.frame = {0, 0, 106, 31};
    request.native = {4, 24, 102, 30};
    display::SurfaceId id = show(request);
    for (IRect native : {IRect{54, 64, 374, 304}, IRect{54, 64, 300, 200}}) {
        screen->configure_surface(id, {native.left - 4, native.top - 24, native.right + 4, native.bottom + 4}, native);
        XSizeHints hints{};
        long supplied;
        settles([&] {
            return XGetWMNormalHints(checker(), window_named("Open"), &hints, &supplied) &&
                   hints.min_width == native.width() && hints.min_height == native.height();
        });
        ASSERT_TRUE(XGetWMNormalHints(checker(), window_named("Open"), &hints, &supplied));
        EXPECT_EQ((IRect{hints.x, hints.y, hints.x + hints.width, hints.y + hints.height}), native);
        EXPECT_TRUE(hints.flags & PMinSize && hints.flags & PMaxSize);
        EXPECT_EQ(hints.min_width, native.width());
        EXPECT_EQ(hints.max_width, native.width());
        EXPECT_EQ(hints.min_height, native.height());
        EXPECT_EQ(hints.max_height, native.height());
    }
}

TEST_F(SurfaceTest, modal_dialogs_say_so_and_every_window_names_its_process_and_answers_pings) {
    display::SurfaceId main = show(main_window_spec("Labels"));
    display::SurfaceSpec request = main_window_spec("Open");
    request.kind = display::SurfaceKind::Dialog;
    request.owner = main;
    display::SurfaceId dialog = screen->create_surface(request);
    screen->set_modal(dialog, true);
    screen->show_surface(dialog, true);
    // Its properties are set before it is mapped.
    settles([&] {
        XWindowAttributes attributes{};
        ::Window shown = window_named("Open");
        return shown && XGetWindowAttributes(checker(), shown, &attributes) && attributes.map_state == IsViewable;
    });
    ::Window window = window_named("Open");
    ASSERT_NE(window, 0u);
    Atom modal = XInternAtom(checker(), "_NET_WM_STATE_MODAL", False);
    EXPECT_EQ(long_property(window, "_NET_WM_STATE"), (std::vector<long>{long(modal)}));
    EXPECT_TRUE(long_property(window_named("Labels"), "_NET_WM_STATE").empty());
    EXPECT_EQ(long_property(window, "_NET_WM_PID"), (std::vector<long>{long(getpid())}));
    char host[256] = "";
    gethostname(host, sizeof host - 1);
    EXPECT_EQ(text_property(window, "WM_CLIENT_MACHINE"), host);
    Atom ping = XInternAtom(checker(), "_NET_WM_PING", False);
    std::vector<long> protocols = long_property(window, "WM_PROTOCOLS");
    EXPECT_NE(std::find(protocols.begin(), protocols.end(), long(ping)), protocols.end());

    // The test plays the window manager: it pings, and once the window is shown it is asked to
    // change the state.
    ::Window root = DefaultRootWindow(checker());
    XSelectInput(checker(), root, SubstructureNotifyMask);
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(checker(), "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = long(ping);
    message.xclient.data.l[1] = 4242;
    message.xclient.data.l[2] = long(window);
    XSendEvent(checker(), window, False, NoEventMask, &message);
    XSync(checker(), False);
    screen->set_modal(dialog, false);
    bool answered = false, asked = false;
    EXPECT_TRUE(settles([&] {
        while (XPending(checker())) {
            XEvent event;
            XNextEvent(checker(), &event);
            if (event.type != ClientMessage) continue;
            answered |= event.xclient.window == root && Atom(event.xclient.data.l[0]) == ping &&
                        event.xclient.data.l[1] == 4242 && ::Window(event.xclient.data.l[2]) == window;
            asked |= event.xclient.window == window &&
                     event.xclient.message_type == XInternAtom(checker(), "_NET_WM_STATE", False) &&
                     event.xclient.data.l[0] == 0 && Atom(event.xclient.data.l[1]) == modal;
        }
        return answered && asked;
    }));
}

TEST_F(SurfaceTest, a_dialogs_frame_from_the_window_manager_is_centred_where_the_program_centred_its_own) {
    display::SurfaceSpec request = main_window_spec("About");
    request.kind = display::SurfaceKind::Dialog;
    request.frame = {100, 100, 420, 340};
    request.native = {104, 124, 416, 336};  // 4 pixels a side and a caption of 20
    display::SurfaceId id = show(request);
    ::Window window = window_named("About");
    // The test plays a window manager whose frame is a title bar of 37 and nothing else: its
    // centre is 8 pixels above the native window's, where the program's is 10 above.
    long extents[] = {0, 0, 37, 0};
    // The order is left, right, top, bottom, so 37 is the title bar.
    XChangeProperty(checker(), window, XInternAtom(checker(), "_NET_FRAME_EXTENTS", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(extents), 4);
    XSync(checker(), False);
    // The window goes down from 124 to 132. With the title bar it then spans 95 to 344, whose
    // middle, 219.5, is next to 220, the middle of the program's frame from 100 to 340. Nothing
    // moves sideways, as both frames are even there.
    EXPECT_TRUE(settles([&] { return placed_on_screen(window) == IRect{104, 132, 416, 344}; }));
    // Later places get the same correction: 74 becomes 82.
    screen->configure_surface(id, {200, 50, 520, 290}, {204, 74, 516, 286});
    EXPECT_TRUE(settles([&] { return placed_on_screen(window) == IRect{204, 82, 516, 294}; }));

    // The next dialog is expected to get the same frame; the program hears only of moves made
    // from outside, in its own places.
    request.title = "Print";
    show(request);
    // Checked without polling: the second dialog has to be in the corrected place from the start,
    // not moved there afterwards.
    EXPECT_EQ(placed_on_screen(window_named("Print")), (IRect{104, 132, 416, 344}));
    XMoveWindow(checker(), window, 10, 28);
    XSync(checker(), False);
    ASSERT_TRUE(wait_for([](const Event& e) { return e.type == Event::Type::Configure; }));
    EXPECT_EQ(events.back().surface, id);
    // The correction is taken out again on the way back: a window top of 28 is 20 to the program,
    // and its frame starts 24 above, at -4. The size stays 320 x 240.
    EXPECT_EQ(events.back().rect, (IRect{6, -4, 326, 236}));
    // `events` has not been cleared in this test, so the count also shows that the display's own
    // corrections were not reported as moves.
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const Event& e) { return e.type == Event::Type::Configure; }),
              1);
}

TEST_F(SurfaceTest, menus_bypass_the_window_manager_and_icons_are_argb) {
    display::SurfaceSpec request;
    request.kind = display::SurfaceKind::Menu;
    // A menu has no frame around it, so both rectangles are the same.
    request.frame = request.native = {50, 60, 150, 160};
    request.title = "menu";
    display::SurfaceId menu = show(request);
    ::Window window = window_named("menu");
    ASSERT_NE(window, 0u);
    XWindowAttributes attributes{};
    XGetWindowAttributes(checker(), window, &attributes);
    // This attribute is what makes the server map and place a window without asking a window
    // manager.
    EXPECT_TRUE(attributes.override_redirect);

    Pixmap icon(2, 1);
    icon.set(0, 0, 0x112233);
    icon.set(1, 0, 0xAABBCC);
    // One flag per pixel: true makes it opaque, false transparent. They end up as alpha FF and 00
    // above the colour, which is kept in both cases.
    screen->set_icon(menu, icon, {true, false});
    settles([&] { return !long_property(window, "_NET_WM_ICON").empty(); });
    std::vector<long> property = long_property(window, "_NET_WM_ICON");
    // Narrowed to 32 bits, since a value with its top bit set may arrive sign-extended in a longer
    // long.
    std::vector<uint32_t> cardinals(property.begin(), property.end());
    // Width and height come first, then the pixels.
    EXPECT_EQ(cardinals, (std::vector<uint32_t>{2, 1, 0xFF112233, 0x00AABBCC}));
}

TEST_F(SurfaceTest, activate_takes_the_keyboard_and_minimize_asks_the_window_manager) {
    display::SurfaceId first = show(main_window_spec("First"));
    display::SurfaceId second = show(main_window_spec("Second"));
    screen->activate_surface(first);
    // The surface is part of the condition, because both windows can bring focus events.
    ASSERT_TRUE(wait_for([&](const Event& e) { return e.type == focus_in_event && e.surface == first; }));
    ::Window focus;
    int revert;
    XGetInputFocus(checker(), &focus, &revert);
    EXPECT_EQ(focus, window_named("First"));
    screen->activate_surface(second);
    ASSERT_TRUE(wait_for([&](const Event& e) { return e.type == focus_in_event && e.surface == second; }));
    // Losing the focus has to be reported as well, or the program would take both windows for
    // active.
    EXPECT_TRUE(std::any_of(events.begin(), events.end(),
                            [&](const Event& e) { return e.type == focus_out_event && e.surface == first; }));

    // Iconifying is the window manager's business: the window asks it through the root window.
    XSelectInput(checker(), DefaultRootWindow(checker()), SubstructureNotifyMask);
    // The selection must have reached the server before the display, asked on the next line, sends
    // its message; otherwise the message could go by unseen.
    XSync(checker(), False);
    screen->minimize_surface(second);
    bool asked = false;
    EXPECT_TRUE(settles([&] {
        while (XPending(checker())) {
            XEvent event;
            XNextEvent(checker(), &event);
            // Other notices from the root window's children arrive here too and are passed over.
            // No window manager acts on the request, so the message itself is the result to check.
            if (event.type == ClientMessage && event.xclient.window == window_named("Second") &&
                event.xclient.message_type == XInternAtom(checker(), "WM_CHANGE_STATE", False))
                asked = event.xclient.data.l[0] == IconicState;
        }
        return asked;
    }));
}

TEST_F(SurfaceTest, hidden_and_destroyed_surfaces_leave_the_screen) {
    display::SurfaceId id = show(main_window_spec("Labels"));
    screen->show_surface(id, false);
    EXPECT_TRUE(settles([&] {
        XWindowAttributes attributes{};
        // A hidden window still exists and keeps its title, so it can be looked up and asked; only
        // its map state changes.
        XGetWindowAttributes(checker(), window_named("Labels"), &attributes);
        return attributes.map_state != IsViewable;
    }));
    screen->destroy_surface(id);
    // Destroying goes further than hiding: the lookup by title finds no window at all.
    EXPECT_TRUE(settles([&] { return window_named("Labels") == 0; }));
    // A surface that is gone is no longer the display's to draw on.
    screen->present(id, Pixmap(420, 368), {0, 0, 420, 368});
    // Calls with a stale id must be harmless, and the title must not turn up on another window.
    screen->set_title(id, "gone");
    drain(20);
    EXPECT_EQ(window_named("gone"), 0u);
}

}  // namespace
}  // namespace x11_test
