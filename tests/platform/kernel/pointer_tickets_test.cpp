/*
 * Checks that a pointer turned into a ticket by PTR_LPARAM comes back from LPARAM_PTR while the
 * ticket is live, and that stale or made-up values give null. A ticket's low word picks its slot
 * in a ring, so how long a ticket lasts depends on how many others are issued after it.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace {

TEST(PointerTickets, null_is_zero_both_ways) {
    EXPECT_EQ(PTR_LPARAM(nullptr), 0);
    EXPECT_EQ(LPARAM_PTR(void*, 0), nullptr);
}

TEST(PointerTickets, tickets_round_trip_and_are_distinct) {
    int values[100];
    std::set<LPARAM> tickets;
    std::vector<LPARAM> issued;
    for (int& value : values) {
        LPARAM ticket = PTR_LPARAM(&value);
        EXPECT_NE(ticket, 0);
        tickets.insert(ticket);
        issued.push_back(ticket);
    }
    EXPECT_EQ(tickets.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(LPARAM_PTR(int*, issued[i]), &values[i]);
}

TEST(PointerTickets, values_that_are_not_live_tickets_give_null) {
    char text[] = "text";
    LPARAM ticket = PTR_LPARAM(text);
    // The ticket's low word with a zero high word is refused too: the right slot is not enough,
    // the high word must match as well.
    for (LPARAM junk : {LPARAM(1), LPARAM(-1), MAKELPARAM(100, 200), MAKELPARAM(ticket, 0),
                        LPARAM(ticket ^ 0x10000), LPARAM(ticket + 1), LPARAM(ticket ^ 0x80000000)})
        EXPECT_EQ(LPARAM_PTR(char*, junk), nullptr) << junk;
    EXPECT_EQ(LPARAM_PTR(char*, ticket), text);
}

TEST(PointerTickets, a_ticket_lasts_until_the_ring_comes_round_to_its_slot) {
    int first = 1, other = 2;
    LPARAM ticket = PTR_LPARAM(&first);
    // With the ticket above this makes 65536 issues, one for each value of the low word, so the
    // next one lands on the first slot again.
    for (int i = 0; i < 65535; ++i) PTR_LPARAM(&other);
    EXPECT_EQ(LPARAM_PTR(int*, ticket), &first);
    LPARAM reissued = PTR_LPARAM(&other);  // the same slot, one round later
    EXPECT_EQ(LOWORD(reissued), LOWORD(ticket));
    EXPECT_EQ(LPARAM_PTR(int*, ticket), nullptr);
    EXPECT_EQ(LPARAM_PTR(int*, reissued), &other);
}

TEST(PointerTickets, threads_get_their_own_pointers_back) {
    constexpr int thread_count = 4;
    int targets[thread_count];
    std::vector<int> wrong(thread_count, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < thread_count; ++t)
        threads.emplace_back([&, t] {
            // Each thread counts in its own element of `wrong`, so the counters need no lock.
            for (int i = 0; i < 10000; ++i)
                if (LPARAM_PTR(int*, PTR_LPARAM(&targets[t])) != &targets[t]) ++wrong[t];
        });
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < thread_count; ++t) EXPECT_EQ(wrong[t], 0) << t;
}

}  // namespace
