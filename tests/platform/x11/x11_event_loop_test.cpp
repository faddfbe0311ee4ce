// The display's wait: it sleeps until the X server or another thread has something, and it
// reports a lost server instead of ending the process.
#include "x11_test_support.h"

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <thread>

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
