// A table of objects named by 16-bit handles. Handles are handed out in rising order and a
// freed value is not used again until the table has gone round, so that a stale handle
// almost always names nothing and fails instead of reaching another object.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace kernel {

template <class T>
class HandleTable {
public:
    // Handles run from `first` to `last`; below `first` are values with other meanings.
    explicit HandleTable(uint16_t first = 0x20, uint16_t last = 0xFFFF)
        : first_(first), last_(last), next_(first) {}

    // 0 when the table is full.
    uint16_t add(std::unique_ptr<T> object) {
        size_t span = size_t(last_) - first_ + 1;
        for (size_t tried = 0; tried < span; ++tried) {
            uint16_t h = next_;
            next_ = next_ == last_ ? first_ : uint16_t(next_ + 1);
            if (h >= slots_.size()) grow_to_hold(h);
            if (!slots_[h]) {
                slots_[h] = std::move(object);
                ++live_;
                return h;
            }
        }
        return 0;
    }

    T* get(uint16_t h) const { return h >= first_ && h < slots_.size() ? slots_[h].get() : nullptr; }

    std::unique_ptr<T> remove(uint16_t h) {
        if (!get(h)) return nullptr;
        --live_;
        return std::move(slots_[h]);
    }

    size_t live() const { return live_; }
    size_t capacity() const { return size_t(last_) - first_ + 1; }
    // Share of free slots in percent, as the system resources figure reports it.
    unsigned free_percent() const { return unsigned((capacity() - live_) * 100 / capacity()); }

    template <class F>
    void for_each(F f) const {
        for (size_t h = first_; h < slots_.size(); ++h)
            if (slots_[h]) f(uint16_t(h), *slots_[h]);
    }

private:
    // The slots grow as handles are first handed out: a program that uses a few hundred
    // handles does not pay for clearing 65,536 slots when it starts.
    void grow_to_hold(uint16_t h) {
        size_t wanted = std::max(size_t(h) + 1, std::max(slots_.size() * 2, size_t(first_) + 256));
        slots_.resize(std::min(wanted, size_t(last_) + 1));
    }

    uint16_t first_;
    uint16_t last_;
    uint16_t next_;
    size_t live_ = 0;
    std::vector<std::unique_ptr<T>> slots_;
};

}  // namespace kernel
