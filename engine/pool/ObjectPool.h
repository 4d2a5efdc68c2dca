#pragma once
// A pool of instances of one template. Rent hands out a pooled instance, or a new one made at the
// top of the active scene when none is waiting, and activates it; Return deactivates it and keeps
// it for the next rent. Nothing is made in advance and there is no size limit.
//
// A pool dies with its owner component: the waiting instances are destroyed and it hands out no
// more; an instance returned after that is destroyed. Instances that are out stay where they are
// (they leave with their scene). The pool object itself may outlive both; every instance is held
// by handle, so one destroyed elsewhere is simply skipped.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"

namespace Engine {

class ObjectPool {
  public:
    // A pool of `tmpl` owned by `owner`.
    ObjectPool(Component* owner, TemplatePtr tmpl);
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // An active instance; null once the pool is dead or when the template cannot be built (logged).
    GameObject* Rent();
    // The component T of a rented instance; null as Rent, or when the instance has none.
    template <class T>
    T* Rent() {
        GameObject* o = Rent();
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Deactivates an instance of this pool and keeps it; null, foreign or repeated returns are
    // ignored.
    void Return(GameObject* instance);
    // Instances waiting to be rented.
    size_t pooledCount() const;
    // False once the owner is gone.
    bool alive() const { return state_->alive; }

  private:
    struct State {
        World* world = nullptr;
        TemplatePtr tmpl;
        bool alive = true;
        std::vector<Ref<GameObject>> made;     // every instance this pool made
        std::vector<Ref<GameObject>> waiting;  // returned, not yet rented again
        void Die();
    };
    std::shared_ptr<State> state_;
};

}  // namespace Engine
