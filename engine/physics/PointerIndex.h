#pragma once
// Addresses to small indices, for the lookups every cast after a change makes: open addressing in
// a power-of-two table, so a lookup is a multiply, a shift and a compare or two, with no division
// and no chase through list nodes. Keys are only compared, never read through.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class PointerIndex {
  public:
    // Forgets every entry and makes room for `count` of them.
    void Reset(size_t count);
    // Gives `key` (not null) the index `value` (0 or more); a key given one already takes the new.
    void Insert(const void* key, int32_t value);
    // The index of `key`, or -1 when it has none.
    int32_t Find(const void* key) const {
        for (size_t s = Home(key);; s = (s + 1) & mask_) {
            const Entry& e = entries_[s];
            if (e.key == key) return e.value;
            if (!e.key) return -1;
        }
    }

  private:
    struct Entry {
        const void* key = nullptr;
        int32_t value = -1;
    };
    size_t Home(const void* key) const {
        // Fibonacci hashing: the high bits of the product mix every bit of the address.
        const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key));
        return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    std::vector<Entry> entries_ = std::vector<Entry>(2);
    size_t mask_ = 1;
    int shift_ = 63;  // 64 - log2(size); the size is 2 or more, so the shift is defined
};

}  // namespace Engine
