/*
 * Numbers come from one process-wide counter, so every world shares them.
 */
#include "engine/core/TypeId.h"

#include <atomic>

namespace Engine::detail {

size_t NextTypeId() {
    static std::atomic<size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace Engine::detail
