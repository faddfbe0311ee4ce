// The display's wait: it sleeps until the X server or another thread has something, and it
// reports a lost server instead of ending the process.
#include "x11_test_support.h"

#include <dlfcn.h>
#include <poll.h>
#include <sys/resource.h>

#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace x11_test {
namespace {
// Run by the next XFlush of this process just before it flushes, once.
std::function<void(::Display*)> before_next_flush;
}  // namespace
}  // namespace x11_test

// Xlib's own XFlush, with a moment before it that a test can use.
extern "C" int XFlush(::Display* connection) {
    static auto flush = reinterpret_cast<int (*)(::Display*)>(dlsym(RTLD_NEXT, "XFlush"));
    if (auto run = std::exchange(x11_test::before_next_flush, nullptr)) run(connection);
    return flush(connection);
}

namespace x11_test {
namespace {

using display::Event;

class EventLoopTest : public X11Test {
protected:
    void SetUp() override {
        X11Test::SetUp();
        if (IsSkipped()) return;
        start();
    }
};

double thread_cpu_milliseconds() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_utime.tv_sec * 1000.0 + usage.ru_utime.tv_usec / 1000.0 + usage.ru_stime.tv_sec * 1000.0 +
           usage.ru_stime.tv_usec / 1000.0;
}

TEST_F(EventLoopTest, wait_wakes_for_a_task_posted_from_another_thread_and_spends_nothing_meanwhile) {
    std::atomic<bool> ran = false;
    std::thread poster([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        screen->post_task([&] { ran = true; });
    });
    double cpuBefore = thread_cpu_milliseconds();
    Event event;
    ASSERT_TRUE(screen->next_event(event, true));
    double cpuSpent = thread_cpu_milliseconds() - cpuBefore;
    poster.join();
    ASSERT_EQ(event.type, Event::Type::Task);
    ASSERT_TRUE(event.task);
    event.task();
    EXPECT_TRUE(ran);
    EXPECT_LT(cpuSpent, 30.0) << "the wait must sleep, not poll";
}

// A key that reaches the display just as it flushes before sleeping: the flush reads it into
// Xlib's queue, and the wait must not sleep on it. A task posted after five seconds wakes a
// wait that does.
TEST_F(EventLoopTest, wait_takes_an_event_that_came_while_it_flushed) {
    show(main_window_spec("Labels"));
    ::Window window = window_named("Labels");
    ASSERT_NE(window, 0u);
    drain(200);
    before_next_flush = [&](::Display* connection) {
        XKeyEvent key{};
        key.type = KeyPress;
        key.display = checker();
        key.window = window;
        key.root = DefaultRootWindow(checker());
        key.keycode = XKeysymToKeycode(checker(), XK_a);
        key.same_screen = True;
        XSendEvent(checker(), window, False, KeyPressMask, reinterpret_cast<XEvent*>(&key));
        XSync(checker(), False);
        pollfd fd{ConnectionNumber(connection), POLLIN, 0};
        poll(&fd, 1, 5000);
    };
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread waker([&] {
        std::unique_lock lock(mutex);
        if (!done.wait_for(lock, std::chrono::seconds(5), [&] { return finished; }))
            screen->post_task([] {});
    });
    Event event;
    bool got = screen->next_event(event, true);
    {
        std::lock_guard lock(mutex);
        finished = true;
    }
    done.notify_one();
    waker.join();
    before_next_flush = nullptr;
    ASSERT_TRUE(got);
    EXPECT_EQ(event.type, Event::Type::KeyDown);
    EXPECT_EQ(event.key, 'A');
}

TEST_F(EventLoopTest, tasks_come_out_in_the_order_posted) {
    std::vector<int> order;
    std::thread poster([&] {
        for (int i = 0; i < 100; ++i) screen->post_task([&order, i] { order.push_back(i); });
    });
    poster.join();
    Event event;
    while (screen->next_event(event, false))
        if (event.task) event.task();
    std::vector<int> expected(100);
    for (int i = 0; i < 100; ++i) expected[i] = i;
    EXPECT_EQ(order, expected);
}

TEST_F(EventLoopTest, no_wait_returns_at_once_when_nothing_is_there) {
    Event event;
    EXPECT_FALSE(screen->next_event(event, false));
}

TEST_F(EventLoopTest, lost_server_ends_the_wait_with_false) {
    show(main_window_spec("Labels"));
    std::thread killer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        server->kill_server();
    });
    Event event;
    bool gotEvent = true;
    // Events made before the server went may still come; then the wait reports the loss.
    for (int i = 0; i < 100 && gotEvent; ++i) gotEvent = screen->next_event(event, true);
    killer.join();
    EXPECT_FALSE(gotEvent);
    EXPECT_FALSE(screen->next_event(event, false));
    // What the program still asks of a lost display is refused quietly.
    EXPECT_EQ(screen->clipboard_text(), "");
    EXPECT_EQ(screen->create_surface(main_window_spec("after")), 0u);
}

}  // namespace
}  // namespace x11_test
