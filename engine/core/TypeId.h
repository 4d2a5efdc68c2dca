#pragma once
// A small number for each type, given on its first use: a key that costs an index where the
// type's name would cost a hash and a string comparison.
#include <cstddef>

namespace Engine {

namespace detail {
// The next unused number, from 0; safe to call from any thread.
size_t NextTypeId();
}  // namespace detail

// The number of T, the same for the whole run.
template <class T>
size_t TypeId() {
    static const size_t id = detail::NextTypeId();
    return id;
}

}  // namespace Engine
