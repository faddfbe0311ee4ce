// The global heap. A block is named by a 16-bit handle and may move whenever it is resized,
// locked or not: the program locks again after every resize and uses only the new pointer.
#include "kernel/global_memory.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

#include "kernel/faults.h"
#include "kernel/handle_table.h"

namespace {

struct FreeWithFree {
    void operator()(void* p) const { std::free(p); }
};

struct GlobalBlock {
    std::unique_ptr<void, FreeWithFree> bytes;
    DWORD size = 0;
    UINT flags = 0;
    unsigned locks = 0;
};

struct Heap {
    std::mutex mutex;
    kernel::HandleTable<GlobalBlock> blocks;
    size_t bytes_in_use = 0;
};

Heap& heap() {
    static Heap instance;
    return instance;
}

// Whether `more` bytes may be added to the heap now: the test limit, then the injected fault.
bool may_grow_by(const Heap& h, size_t more) {
    size_t limit = kernel::faults::allocation_limit();
    if (h.bytes_in_use > limit || more > limit - h.bytes_in_use) return false;
    return !kernel::faults::next_call_fails(kernel::faults::Operation::Allocate);
}

// The C allocator may return null for a request of 0 bytes, so every block holds at least one.
size_t storage_size(DWORD bytes) { return bytes == 0 ? 1 : bytes; }

}  // namespace

size_t kernel::global_block_count() {
    Heap& h = heap();
    std::lock_guard lock(h.mutex);
    return h.blocks.live();
}

size_t kernel::global_bytes_in_use() {
    Heap& h = heap();
    std::lock_guard lock(h.mutex);
    return h.bytes_in_use;
}

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
    Heap& h = heap();
    std::lock_guard lock(h.mutex);
    if (!may_grow_by(h, bytes)) return HGLOBAL();
    void* storage = flags & GMEM_ZEROINIT ? std::calloc(1, storage_size(bytes))
                                          : std::malloc(storage_size(bytes));
    if (!storage) return HGLOBAL();
    auto block = std::make_unique<GlobalBlock>();
    block->bytes.reset(storage);
    block->size = bytes;
    block->flags = flags;
    WORD handle = h.blocks.add(std::move(block));
    if (handle == 0) return HGLOBAL();  // every handle is in use; the block goes with `block`
    h.bytes_in_use += bytes;
    return HGLOBAL(handle);
}

HGLOBAL GlobalReAlloc(HGLOBAL mem, DWORD bytes, UINT flags) {
    Heap& h = heap();
    std::lock_guard lock(h.mutex);
    GlobalBlock* block = h.blocks.get(mem.value);
    if (!block) return HGLOBAL();
    if (flags & GMEM_MODIFY) {
        // Only the block's attributes change; its size and contents stay.
        block->flags = (block->flags & ~UINT(GMEM_DISCARDABLE)) | (flags & GMEM_DISCARDABLE);
        return mem;
    }
    size_t growth = bytes > block->size ? bytes - block->size : 0;
    if (!may_grow_by(h, growth)) return HGLOBAL();
    // realloc leaves the old block untouched when it fails, so a failed resize loses nothing.
    void* storage = std::realloc(block->bytes.get(), storage_size(bytes));
    if (!storage) return HGLOBAL();
    block->bytes.release();
    block->bytes.reset(storage);
    // Bytes gained are zeroed whatever the flags, so no stale heap contents reach a file.
    if (bytes > block->size) std::memset(static_cast<char*>(storage) + block->size, 0, growth);
    h.bytes_in_use = h.bytes_in_use - block->size + bytes;
    block->size = bytes;
    return mem;
}

void* GlobalLock(HGLOBAL mem) {
    Heap& h = heap();
    std::lock_guard lock(h.mutex);
    GlobalBlock* block = h.blocks.get(mem.value);
    if (!block) return nullptr;
    ++block->locks;
    return block->bytes.get();
}

BOOL GlobalUnlock(HGLOBAL mem) {
    Heap& h = heap();
    std::lock_guard lock(h.mutex);
    GlobalBlock* block = h.blocks.get(mem.value);
    if (!block || block->locks == 0) return FALSE;
    --block->locks;
    return block->locks != 0;  // TRUE while the block is still locked
}

HGLOBAL GlobalFree(HGLOBAL mem) {
    Heap& h = heap();
    std::lock_guard lock(h.mutex);
    // Freed whatever its lock count: the program locks once per resize and unlocks once.
    std::unique_ptr<GlobalBlock> block = h.blocks.remove(mem.value);
    if (!block) return mem;
    h.bytes_in_use -= block->size;
    return HGLOBAL();
}

DWORD GlobalSize(HGLOBAL mem) {
    Heap& h = heap();
    std::lock_guard lock(h.mutex);
    GlobalBlock* block = h.blocks.get(mem.value);
    return block ? block->size : 0;
}
