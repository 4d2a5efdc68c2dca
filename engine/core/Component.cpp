/*
 * Ties a component's enabled flag to its handlers and forwards transform, world and task requests
 * through its owner object, which must be set first.
 */
#include "engine/core/Component.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/WorldInternal.h"
#include "engine/tasks/Scheduler.h"

namespace Engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

World& Component::world() const { return owner_->world(); }

void Component::StopTasks() { world().scheduler().StopTasksOf(this); }

size_t Component::DynamicTypeIdOf(const Component& c) {
    // Once per component: the type's name is hashed here and never again for it.
    static std::mutex guard;
    static std::unordered_map<std::type_index, size_t> ids;
    std::lock_guard<std::mutex> lock(guard);
    // Ids are dense from 0, since the size is read before the insertion: the fourth type seen gets
    // 3. ComponentCast relies on this to index its table.
    return ids.try_emplace(std::type_index(typeid(c)), ids.size()).first->second;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_->activeInHierarchy() && lifecycle_ != Lifecycle::Destroying;
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (lifecycle_ == Lifecycle::Created || lifecycle_ == Lifecycle::Destroying ||
        !owner_->activeInHierarchy())
        return;
    if (on && !enableSent_) {
        // Set before the handler runs, so an OnEnable that switches the component off again still
        // gets its OnDisable.
        enableSent_ = true;
        owner_->world().internal().OnEnabled(this);
        OnEnable();
    } else if (!on && enableSent_) {
        enableSent_ = false;
        OnDisable();
    }
}

}  // namespace Engine
