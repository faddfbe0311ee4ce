/*
 * Runs the read on one shared thread, which cache_read joins. The mutex guards the thread, and the
 * flag lets lookups skip the lock once the reading is done.
 */
#include "cache_reading.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace gdi {

namespace {

struct Reading {
    std::mutex mutex;
    std::thread thread;
    std::atomic<bool> under_way{false};
};

Reading& reading() {
    static Reading instance;
    return instance;
}

}  // namespace

void read_cache_meanwhile(std::function<void()> read) {
    // Assigning over a thread that is still joinable ends the program, so an earlier reading is
    // joined first.
    cache_read();
    Reading& r = reading();
    std::lock_guard lock(r.mutex);
    r.thread = std::thread(std::move(read));
    r.under_way.store(true, std::memory_order_release);
}

void cache_read() {
    Reading& r = reading();
    // Once read, a lookup costs this one load.
    if (!r.under_way.load(std::memory_order_acquire)) return;
    std::lock_guard lock(r.mutex);
    if (r.thread.joinable()) r.thread.join();
    r.under_way.store(false, std::memory_order_release);
}

}  // namespace gdi
