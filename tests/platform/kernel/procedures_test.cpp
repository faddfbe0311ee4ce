/*
 * Checks the tokens that stand for procedures: a FARPROC made from a function holds its token, and
 * procedure_address turns the token back into the function. MakeProcInstance gives a further token
 * for the same function, which lasts until FreeProcInstance, and live_procedure_instances counts
 * these. The count is compared with exact numbers, so a test has to free the instances it makes.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "kernel/procedures.h"

namespace {

BOOL about_procedure(HWND, UINT, WPARAM, LPARAM) { return TRUE; }
BOOL abort_procedure(HDC, int) { return TRUE; }

kernel::Procedure address_of(BOOL (*procedure)(HWND, UINT, WPARAM, LPARAM)) {
    return reinterpret_cast<kernel::Procedure>(procedure);
}

TEST(Procedures, a_procedure_keeps_one_token_that_resolves_to_it) {
    FARPROC about(about_procedure);
    FARPROC abort(abort_procedure);
    EXPECT_TRUE(about);
    EXPECT_EQ(FARPROC(about_procedure), about);
    EXPECT_NE(about, abort);
    EXPECT_EQ(kernel::procedure_address(about.token), address_of(about_procedure));
    EXPECT_EQ(win16::register_procedure(nullptr), 0u);
    for (DWORD unknown : {0u, 1u, 0xFFFFu, 0x12345678u, 0xFFFFFFFFu})
        EXPECT_EQ(kernel::procedure_address(unknown), nullptr) << unknown;
}

TEST(Procedures, instances_are_distinct_resolve_to_their_procedure_and_balance) {
    FARPROC about(about_procedure);
    FARPROC first = MakeProcInstance(about, HINSTANCE(WORD(1)));
    FARPROC second = MakeProcInstance(about, HINSTANCE(WORD(1)));
    // An instance made from an instance counts on its own: freeing `first` below takes the count
    // from 3 to 2, not to 1.
    FARPROC of_instance = MakeProcInstance(first, HINSTANCE(WORD(1)));
    EXPECT_NE(first, about);
    EXPECT_NE(first, second);
    for (FARPROC instance : {first, second, of_instance})
        EXPECT_EQ(kernel::procedure_address(instance.token), address_of(about_procedure));
    EXPECT_EQ(kernel::live_procedure_instances(), 3);

    FreeProcInstance(first);
    EXPECT_EQ(kernel::procedure_address(first.token), nullptr);
    EXPECT_EQ(kernel::live_procedure_instances(), 2);
    // None of these three calls may lower the count, which stays at 2, or stop `about` from
    // resolving.
    FreeProcInstance(first);   // already freed
    FreeProcInstance(about);   // not an instance
    FreeProcInstance(FARPROC(LONG(0x7777)));
    EXPECT_EQ(kernel::live_procedure_instances(), 2);
    EXPECT_EQ(kernel::procedure_address(about.token), address_of(about_procedure));

    FreeProcInstance(second);
    FreeProcInstance(of_instance);
    EXPECT_EQ(kernel::live_procedure_instances(), 0);
    // If a token were used again, an old copy of `first` would reach the new instance.
    FARPROC later = MakeProcInstance(about, HINSTANCE());
    EXPECT_NE(later, first);  // a freed token is not reused
    FreeProcInstance(later);
}

TEST(Procedures, nothing_makes_no_instance) {
    EXPECT_FALSE(MakeProcInstance(FARPROC(), HINSTANCE()));
    EXPECT_FALSE(MakeProcInstance(FARPROC(LONG(0x4242)), HINSTANCE()));
    EXPECT_EQ(kernel::live_procedure_instances(), 0);
}

TEST(Procedures, registering_from_many_threads_gives_one_token) {
    std::vector<DWORD> tokens(8);
    std::vector<std::thread> threads;
    // The vector has its full size before the threads start and each writes its own element, so it
    // needs no lock.
    for (size_t i = 0; i < tokens.size(); ++i)
        threads.emplace_back([&tokens, i] {
            for (int round = 0; round < 1000; ++round) tokens[i] = FARPROC(about_procedure).token;
        });
    for (std::thread& thread : threads) thread.join();
    for (DWORD token : tokens) EXPECT_EQ(token, tokens[0]);
    EXPECT_EQ(kernel::procedure_address(tokens[0]), address_of(about_procedure));
}

}  // namespace
