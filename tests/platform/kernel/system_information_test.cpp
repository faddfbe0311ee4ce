/*
 * Checks what the Windows 3.1 system calls report: a fixed version and set of flags, then free
 * memory and a tick count held against the host's own figures.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>

namespace {

TEST(SystemInformation, version_is_windows_3_10_on_dos_5) {
    DWORD version = GetVersion();
    // Windows has its major number in the low byte of the low word; DOS has its major number in
    // the high byte of the high word, so 5.0 is 0x0500.
    EXPECT_EQ(LOBYTE(LOWORD(version)), 3);
    EXPECT_EQ(HIBYTE(LOWORD(version)), 10);
    EXPECT_EQ(HIWORD(version), 0x0500);
}

TEST(SystemInformation, flags_describe_enhanced_mode_with_a_coprocessor) {
    DWORD flags = GetWinFlags();
    EXPECT_EQ(flags, DWORD(WF_PMODE | WF_ENHANCED | WF_CPU486 | WF_80x87));
    EXPECT_EQ(flags & (WF_LARGEFRAME | WF_SMALLFRAME | WF_STANDARD), 0u);
}

uint64_t mem_available_bytes() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    uint64_t kilobytes;
    while (meminfo >> key >> kilobytes) {
        if (key == "MemAvailable:") return kilobytes * 1024;
        meminfo.ignore(256, '\n');
    }
    return 0;
}

TEST(SystemInformation, free_space_is_the_memory_really_available) {
    uint64_t expected = mem_available_bytes();
    if (expected == 0) GTEST_SKIP() << "no MemAvailable in /proc/meminfo";
    // The result is a DWORD, so a host with 8 GiB available is compared with 4294967295.
    if (expected > UINT32_MAX) expected = UINT32_MAX;
    // Other processes allocate meanwhile, so allow for some drift.
    constexpr uint64_t drift = 256u << 20;
    for (UINT flags : {UINT(0), UINT(GMEM_NOT_BANKED)}) {
        uint64_t reported = GetFreeSpace(flags);
        EXPECT_GT(reported, 0u);
        EXPECT_LT(reported > expected ? reported - expected : expected - reported, drift) << flags;
    }
}

TEST(SystemInformation, tick_count_follows_the_clock_in_milliseconds) {
    DWORD before = GetTickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Unsigned subtraction stays right even if the count wraps past 0xFFFFFFFF during the sleep.
    DWORD elapsed = GetTickCount() - before;
    EXPECT_GE(elapsed, 50u);
    EXPECT_LT(elapsed, 5000u);
}

}  // namespace
