// What the program learns about its system: the version it runs on, the machine, free memory
// and the time.
#include <windows.h>

#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "system_figures.h"

namespace {

// MemAvailable is what a new allocation can really get without swapping; systems too old to
// report it fall back on the free physical pages.
uint64_t available_memory_bytes() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    uint64_t kilobytes;
    while (meminfo >> key >> kilobytes) {
        if (key == "MemAvailable:") return kilobytes * 1024;
        meminfo.ignore(256, '\n');
    }
    long pages = sysconf(_SC_AVPHYS_PAGES);
    long page_size = sysconf(_SC_PAGESIZE);
    return pages > 0 && page_size > 0 ? uint64_t(pages) * uint64_t(page_size) : 0;
}

}  // namespace

namespace kernel {

// The shipped program's answer: the real figures. Weak, so that the tests' hooks
// (test_hooks/given_figures.cpp) replace it at link time when a test links them.
[[gnu::weak]] const SystemFigures* system_figures_for_tests() { return nullptr; }

}  // namespace kernel

using kernel::system_figures_for_tests;

// Windows 3.10 (minor version in the high byte of the low word) on DOS 5.0.
DWORD GetVersion() {
    if (const kernel::SystemFigures* figures = system_figures_for_tests()) return figures->version;
    return (DWORD(0x0500) << 16) | 0x0A03;
}

DWORD GetWinFlags() {
    if (const kernel::SystemFigures* figures = system_figures_for_tests()) return figures->flags;
    return WF_PMODE | WF_ENHANCED | WF_CPU486 | WF_80x87;
}

// One flat memory, so the flags (GMEM_NOT_BANKED asks for memory below the bank line) do not
// change the answer.
DWORD GetFreeSpace(UINT flags) {
    if (const kernel::SystemFigures* figures = system_figures_for_tests())
        return flags & GMEM_NOT_BANKED ? figures->free_below : figures->free_above;
    uint64_t bytes = available_memory_bytes();
    return bytes > UINT32_MAX ? UINT32_MAX : DWORD(bytes);
}

DWORD GetTickCount() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return DWORD(uint64_t(now.tv_sec) * 1000 + uint64_t(now.tv_nsec) / 1000000);
}
