// Pointer tickets: a 32-bit lParam cannot hold a 64-bit pointer, so a message that carries one
// carries a ticket instead. Tickets are handed out round a ring of 65,536 slots; the low word of
// a ticket is its slot and the high word a check drawn from the slot and the round it was
// issued in. A value that is not the ticket a slot holds now (junk, a coordinate pair, a ticket
// from an earlier round) turns back into nullptr rather than into some other pointer.
#include <windows.h>

#include <array>
#include <atomic>
#include <cstdint>

namespace {

constexpr uint32_t slot_count = 0x10000;

struct Slot {
    std::atomic<LPARAM> ticket{0};
    std::atomic<const void*> pointer{nullptr};
};

std::array<Slot, slot_count>& slots() {
    static std::array<Slot, slot_count> ring;
    return ring;
}

std::atomic<uint64_t> next_ticket{0};

// A check in 1..0xFFFE. The round term steps by a number prime to 0xFFFE, so a slot never gives
// the same check twice within 65,534 rounds; the slot term scatters neighbouring slots.
uint32_t check_for(uint64_t serial) {
    uint64_t round = serial / slot_count;
    uint64_t slot = serial % slot_count;
    uint64_t scattered = (slot * 2654435761u) >> 16;
    return uint32_t((round * 40503 + scattered) % 0xFFFE) + 1;
}

}  // namespace

LPARAM win16::pointer_to_lparam(const void* pointer) {
    if (!pointer) return 0;
    uint64_t serial = next_ticket.fetch_add(1, std::memory_order_relaxed);
    uint32_t index = uint32_t(serial % slot_count);
    LPARAM ticket = LPARAM(check_for(serial) << 16 | index);
    Slot& slot = slots()[index];
    // Withdraw the old ticket first, so that a reader never pairs it with the new pointer.
    slot.ticket.store(0, std::memory_order_release);
    slot.pointer.store(pointer, std::memory_order_release);
    slot.ticket.store(ticket, std::memory_order_release);
    return ticket;
}

void* win16::lparam_to_pointer(LPARAM lParam) {
    if (lParam == 0) return nullptr;
    Slot& slot = slots()[uint32_t(lParam) & (slot_count - 1)];
    if (slot.ticket.load(std::memory_order_acquire) != lParam) return nullptr;
    const void* pointer = slot.pointer.load(std::memory_order_acquire);
    // If the slot was reissued meanwhile the ticket changed; the pointer read may be the new one.
    if (slot.ticket.load(std::memory_order_acquire) != lParam) return nullptr;
    return const_cast<void*>(pointer);
}
