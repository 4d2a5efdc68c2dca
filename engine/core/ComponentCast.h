#pragma once
// dynamic_cast for components, answered from a table after the first time: whether a component
// type is a T never changes, so each (type, T) pair is looked up once per thread and then costs
// an index, where dynamic_cast walks the class tree and compares type names.
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

// `c` as a T, or null when it is none (or null).
template <class T>
T* ComponentCast(Component* c) {
    if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(c);
    } else {
        if (!c) return nullptr;
        // By dynamic type: 0 not asked yet, 1 a T, 2 not.
        static thread_local std::vector<uint8_t> verdict;
        const size_t type = c->dynamicTypeId();
        if (type >= verdict.size()) verdict.resize(type + 1, 0);
        if (verdict[type] == 0) verdict[type] = dynamic_cast<T*>(c) ? 1 : 2;
        return verdict[type] == 1 ? static_cast<T*>(c) : nullptr;
    }
}

// The same for a component seen through a const pointer.
template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace Engine
