#pragma once
// Generation-checked handles: a destroyed object reads as none, never as a dangling pointer.
// Each world keeps its own slots; a handle names its world's table, so handles of two worlds
// never meet. A handle must not be used once its world is gone.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace Engine {

class Log;
class Object;

// The slots of one world's objects. Main thread only, like everything in the frame loop.
class SlotTable {
  public:
    SlotTable() = default;
    SlotTable(const SlotTable&) = delete;
    SlotTable& operator=(const SlotTable&) = delete;

    // The object in `slot` if it is still the one of `generation`; nullptr once it was destroyed.
    Object* Resolve(uint32_t slot, uint32_t generation) const {
        if (slot >= slots_.size()) return nullptr;
        const Slot& s = slots_[slot];
        return s.generation == generation ? s.object : nullptr;
    }
    // Slots in use.
    size_t live() const { return slots_.size() - 1 - free_.size(); }
    // Where a dereferenced dead handle is reported (the world's log).
    Log* log = nullptr;

  private:
    friend class Object;
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_ = std::vector<Slot>(1);  // slot 0 is never used
    std::vector<uint32_t> free_;
};

class Object {
  public:
    Object() = default;
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Where handles find this object: its slot, the slot's generation and the world's table.
    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }    // 0 until the object joins a world
    const SlotTable* slotTable() const { return table_; }  // null until then

  private:
    friend class GameObject;  // gives its components their slots as they are attached
    // Takes a slot in a world's table; until then handles to this object read as none.
    void JoinSlots(SlotTable& table);

    SlotTable* table_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

namespace detail {
// A handle that reads as none was dereferenced: an error in its world's log (stderr for a handle
// of no world), and an assertion failure in debug builds.
void DeadHandleDereferenced(const SlotTable* table);
}  // namespace detail

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {  // NOLINT: implicit on purpose, a Ref stands where a pointer would
        if (p && p->generation() != 0) {
            table_ = p->slotTable();
            slot_ = p->slot();
            gen_ = p->generation();
        }
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& o) : Ref(o.get()) {}

    // The object, or nullptr once it was destroyed.
    T* get() const {
        if (!table_) return nullptr;
        return static_cast<T*>(table_->Resolve(slot_, gen_));
    }
    // The object; a handle that reads as none is a fault (see DeadHandleDereferenced).
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const {
        return table_ == o.table_ && slot_ == o.slot_ && gen_ == o.gen_;
    }
    bool operator==(const T* p) const { return get() == p; }

  private:
    T* Checked() const {
        T* p = get();
        if (!p) [[unlikely]]
            detail::DeadHandleDereferenced(table_);
        return p;
    }

    const SlotTable* table_ = nullptr;  // none: a null handle
    uint32_t slot_ = 0;
    uint32_t gen_ = 0;
};

}  // namespace Engine
