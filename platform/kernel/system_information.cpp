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

bool figures_set = false;
kernel::SystemFigures figures;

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

void set_system_figures_for_tests(const SystemFigures& f) {
    figures = f;
    figures_set = true;
}

const SystemFigures* system_figures_for_tests() { return figures_set ? &figures : nullptr; }

}  // namespace kernel

// Windows 3.10 (minor version in the high byte of the low word) on DOS 5.0.
DWORD GetVersion() { return figures_set ? figures.version : (DWORD(0x0500) << 16) | 0x0A03; }

DWORD GetWinFlags() { return figures_set ? figures.flags : WF_PMODE | WF_ENHANCED | WF_CPU486 | WF_80x87; }

// One flat memory, so the flags (GMEM_NOT_BANKED asks for memory below the bank line) do not
// change the answer.
DWORD GetFreeSpace(UINT flags) {
    if (figures_set) return flags & GMEM_NOT_BANKED ? figures.free_below : figures.free_above;
    uint64_t bytes = available_memory_bytes();
    return bytes > UINT32_MAX ? UINT32_MAX : DWORD(bytes);
}

DWORD GetTickCount() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return DWORD(uint64_t(now.tv_sec) * 1000 + uint64_t(now.tv_nsec) / 1000000);
}
