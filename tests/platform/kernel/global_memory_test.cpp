/*
 * Checks the movable global memory calls: allocating, locking, resizing, changing attributes and
 * freeing, along with what they return for bad handles and failed allocations. The tests write a
 * position-dependent byte pattern through a locked pointer, resize the block by its handle, then
 * lock it again and compare the pattern. The fixture measures live blocks and bytes as differences
 * from its own starting counts, so a test may end with blocks still allocated. Allocation limits
 * and scheduled failures are shared state, set inside a test and cleared around it.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "test_hooks/scheduled_failures.h"
#include "kernel/global_memory.h"

namespace {

constexpr DWORD record = 152;

using kernel::faults::Operation;

// Counts are taken against what was live before the test, and the failure hooks are cleared,
// so the tests also hold when run one after another in a single process.
class GlobalMemory : public testing::Test {
protected:
    void SetUp() override { kernel::faults::reset(); }
    void TearDown() override { kernel::faults::reset(); }

    size_t blocks_added() const { return kernel::global_block_count() - blocks_before_; }
    size_t bytes_added() const { return kernel::global_bytes_in_use() - bytes_before_; }

    // Both baselines are read while the fixture is constructed, before SetUp and the test body.
    // GoogleTest builds a new fixture for each test, so blocks left by an earlier one are already
    // in the baseline.
    size_t blocks_before_ = kernel::global_block_count();
    size_t bytes_before_ = kernel::global_bytes_in_use();
};

// Byte i becomes i * 7 + 3 modulo 256: byte 36 holds 255 and byte 37 wraps to 6. The index counts
// from the start of the block, so ranges filled in separate calls join into one pattern. A null
// block ends only this helper, though the test is still marked failed.
void fill_records(void* block, DWORD from, DWORD to) {
    ASSERT_NE(block, nullptr);
    auto* bytes = static_cast<uint8_t*>(block);
    for (DWORD i = from; i < to; ++i) bytes[i] = uint8_t(i * 7 + 3);
}

// The count is in bytes, not records. A null pointer gives false, so a failed lock shows up as a
// failed expectation instead of a crash.
bool records_intact(const void* block, DWORD count) {
    if (!block) return false;
    auto* bytes = static_cast<const uint8_t*>(block);
    for (DWORD i = 0; i < count; ++i)
        if (bytes[i] != uint8_t(i * 7 + 3)) return false;
    return true;
}

TEST_F(GlobalMemory, zero_initialised_block_has_exactly_the_size_asked) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, record);
    ASSERT_TRUE(block);
    EXPECT_EQ(GlobalSize(block), record);
    auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    for (DWORD i = 0; i < record; ++i) ASSERT_EQ(bytes[i], 0) << i;
    EXPECT_EQ(blocks_added(), 1u);
    EXPECT_EQ(bytes_added(), record);
}

// The program's own pattern: lock after the allocation and after every resize, never unlock
// in between, then one unlock and a free at the end.
TEST_F(GlobalMemory, growing_while_locked_keeps_every_record_and_frees_whatever_the_lock_count) {
    HGLOBAL records = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, record);
    ASSERT_TRUE(records);
    void* data = GlobalLock(records);
    fill_records(data, 0, record);
    // Each pass grows the block from n records to n + 1, ending at 431 records or 65512 bytes. The
    // handle must stay the same, but the data pointer is fetched again because a resize may move
    // the bytes.
    for (DWORD n = 1; n < 431; ++n) {
        HGLOBAL resized = GlobalReAlloc(records, (n + 1) * record, GMEM_MOVEABLE);
        ASSERT_EQ(resized, records) << n;
        data = GlobalLock(records);
        ASSERT_NE(data, nullptr);
        ASSERT_EQ(GlobalSize(records), (n + 1) * record);
        ASSERT_TRUE(records_intact(data, n * record)) << n;
        fill_records(data, n * record, (n + 1) * record);
    }
    EXPECT_TRUE(records_intact(GlobalLock(records), 431 * record));
    // The block has been locked 432 times by now, so this single unlock leaves it locked and the
    // free must still succeed.
    GlobalUnlock(records);
    EXPECT_EQ(GlobalFree(records), HGLOBAL());
    EXPECT_EQ(blocks_added(), 0u);
    EXPECT_EQ(bytes_added(), 0u);
}

TEST_F(GlobalMemory, shrinking_keeps_the_first_bytes_and_growing_again_zeroes_the_gain) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 10 * record);
    fill_records(GlobalLock(block), 0, 10 * record);
    ASSERT_TRUE(GlobalReAlloc(block, 3 * record, GMEM_MOVEABLE));
    EXPECT_EQ(GlobalSize(block), 3 * record);
    EXPECT_TRUE(records_intact(GlobalLock(block), 3 * record));
    ASSERT_TRUE(GlobalReAlloc(block, 4 * record, GMEM_MOVEABLE));
    auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
    EXPECT_TRUE(records_intact(bytes, 3 * record));
    // Bytes 456 to 607 held the pattern before the shrink, so zeroes here show that old contents
    // do not come back, even without GMEM_ZEROINIT.
    for (DWORD i = 3 * record; i < 4 * record; ++i) ASSERT_EQ(bytes[i], 0) << i;
}

TEST_F(GlobalMemory, a_resize_over_the_limit_fails_and_leaves_the_old_block_whole) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 2 * record);
    fill_records(GlobalLock(block), 0, 2 * record);
    // The limit leaves room for one more record: growing from 304 to 608 bytes fails, growing to
    // 456 fits exactly, and then not even one byte more can be allocated.
    kernel::faults::set_allocation_limit(kernel::global_bytes_in_use() + record);
    EXPECT_EQ(GlobalReAlloc(block, 4 * record, GMEM_MOVEABLE), HGLOBAL());
    EXPECT_EQ(GlobalSize(block), 2 * record);
    EXPECT_TRUE(records_intact(GlobalLock(block), 2 * record));
    EXPECT_EQ(bytes_added(), 2 * record);
    // Within the limit the same block grows; a second block must fit beside it.
    EXPECT_EQ(GlobalReAlloc(block, 3 * record, GMEM_MOVEABLE), block);
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 1), HGLOBAL());
    ASSERT_EQ(GlobalFree(block), HGLOBAL());
    EXPECT_TRUE(GlobalAlloc(GMEM_MOVEABLE, 3 * record));
}

TEST_F(GlobalMemory, an_injected_failure_strikes_the_chosen_call_only) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, record);
    fill_records(GlobalLock(block), 0, record);
    int before = kernel::faults::calls(Operation::Allocate);
    // The 1 lets one allocation through and fails the next, so the second resize fails and the
    // third works. The failed call is counted too, hence before + 3.
    kernel::faults::fail(Operation::Allocate, 1);
    EXPECT_EQ(GlobalReAlloc(block, 2 * record, GMEM_MOVEABLE), block);
    EXPECT_EQ(GlobalReAlloc(block, 3 * record, GMEM_MOVEABLE), HGLOBAL());
    EXPECT_EQ(GlobalSize(block), 2 * record);
    EXPECT_TRUE(records_intact(GlobalLock(block), record));
    EXPECT_EQ(GlobalReAlloc(block, 3 * record, GMEM_MOVEABLE), block);
    EXPECT_EQ(kernel::faults::calls(Operation::Allocate), before + 3);
}

TEST_F(GlobalMemory, lock_counts_balance_and_unlock_says_whether_still_locked) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
    void* first = GlobalLock(block);
    EXPECT_EQ(GlobalLock(block), first);
    // Two locks are held: the first unlock leaves one and returns true, the second leaves none and
    // returns false.
    EXPECT_TRUE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block));  // not locked: nothing to undo
    EXPECT_EQ(GlobalLock(block), first);
}

TEST_F(GlobalMemory, freed_and_made_up_handles_fail_quietly) {
    HGLOBAL freed = GlobalAlloc(GMEM_MOVEABLE, 16);
    ASSERT_EQ(GlobalFree(freed), HGLOBAL());
    HGLOBAL live = GlobalAlloc(GMEM_MOVEABLE, 16);
    ASSERT_NE(live, freed);  // a freed value is not handed out again at once
    for (HGLOBAL bad : {freed, HGLOBAL(), HGLOBAL(WORD(1)), HGLOBAL(WORD(0xFFFF))}) {
        SCOPED_TRACE(bad.value);
        EXPECT_EQ(GlobalLock(bad), nullptr);
        EXPECT_FALSE(GlobalUnlock(bad));
        EXPECT_EQ(GlobalSize(bad), 0u);
        EXPECT_EQ(GlobalReAlloc(bad, 32, GMEM_MOVEABLE), HGLOBAL());
        // GlobalFree hands back the handle on failure and a null handle on success.
        EXPECT_EQ(GlobalFree(bad), bad);
    }
    EXPECT_EQ(GlobalSize(live), 16u);
    EXPECT_EQ(blocks_added(), 1u);
}

TEST_F(GlobalMemory, modify_changes_attributes_without_touching_size_or_contents) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, record);
    fill_records(GlobalLock(block), 0, record);
    // With GMEM_MODIFY the size of 0 is not applied, so the block keeps its 152 bytes.
    EXPECT_EQ(GlobalReAlloc(block, 0, GMEM_MODIFY | GMEM_DISCARDABLE), block);
    EXPECT_EQ(GlobalSize(block), record);
    EXPECT_TRUE(records_intact(GlobalLock(block), record));
}

}  // namespace
