#pragma once
// Generation-checked handles: a destroyed object reads as none, never as a dangling pointer.
#include <cstdint>
#include <type_traits>

namespace Engine {

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

  private:
    uint32_t slot_;
    uint32_t generation_;
};

// Looks a slot up; nullptr once the object in it was destroyed.
Object* ResolveSlot(uint32_t slot, uint32_t generation);

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {  // NOLINT: implicit on purpose, a Ref stands where a pointer would
        if (p) {
            slot_ = p->slot();
            gen_ = p->generation();
        }
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& o) : Ref(o.get()) {}

    T* get() const {
        if (gen_ == 0) return nullptr;
        return static_cast<T*>(ResolveSlot(slot_, gen_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return slot_ == o.slot_ && gen_ == o.gen_; }
    bool operator==(const T* p) const { return get() == p; }

  private:
    uint32_t slot_ = 0;
    uint32_t gen_ = 0;  // 0 means none
};

}  // namespace Engine
