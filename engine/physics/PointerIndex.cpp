/*
 * Sizes the table once in Reset, then fills it by linear probing without ever growing it.
 */
#include "engine/physics/PointerIndex.h"

namespace Engine {

void PointerIndex::Reset(size_t count) {
    // At most half full: probes stay short.
    size_t size = 2;
    int bits = 1;
    // A count of 5 gives 16 slots, bits 4 and shift 60.
    while (size < 2 * count) {
        size *= 2;
        ++bits;
    }
    entries_.assign(size, Entry{});
    mask_ = size - 1;
    shift_ = 64 - bits;
}

void PointerIndex::Insert(const void* key, int32_t value) {
    size_t s = Home(key);
    while (entries_[s].key && entries_[s].key != key) s = (s + 1) & mask_;
    entries_[s] = {key, value};
}

}  // namespace Engine
