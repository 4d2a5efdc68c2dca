/*
 * Gives objects the slots that handles resolve through: JoinSlots copies the slot's generation
 * into the object, and the destructor raises it, so old handles stop matching even when the slot
 * is reused.
 */
#include "engine/core/Handle.h"

#include <cassert>
#include <iostream>

#include "engine/platform/Log.h"

namespace Engine {

Object::~Object() {
    if (!table_) return;
    auto& s = table_->slots_[slot_];
    s.object = nullptr;
    // Generation 0 means an object without a slot, so a wrap past 4294967295 goes to 1.
    if (++s.generation == 0) s.generation = 1;
    table_->free_.push_back(slot_);
}

void Object::JoinSlots(SlotTable& table) {
    if (table_) return;
    table_ = &table;
    if (!table.free_.empty()) {
        slot_ = table.free_.back();
        table.free_.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(table.slots_.size());
        table.slots_.emplace_back();
    }
    table.slots_[slot_].object = this;
    generation_ = table.slots_[slot_].generation;
}

namespace detail {

void DeadHandleDereferenced(const SlotTable* table) {
    static constexpr const char* kText =
        "a handle was dereferenced after its object was destroyed (or it never had one)";
    if (table && table->log)
        table->log->Error(kText);
    else
        std::cerr << "[error] " << kText << "\n";
    assert(!"dead handle dereferenced");
}

}  // namespace detail

}  // namespace Engine
