/*
 * Hands out instances of one template and takes them back, with the bookkeeping in a shared state.
 * Rent reuses the most recently returned instance or builds one and records it in made; Return
 * checks made before putting an instance in waiting. The owner's disposer and the pool's
 * destructor both run Die, and whichever comes second does nothing.
 */
#include "engine/pool/ObjectPool.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/SceneLoader.h"

namespace Engine {

ObjectPool::ObjectPool(Component* owner, TemplatePtr tmpl) : state_(std::make_shared<State>()) {
    state_->world = &owner->world();
    state_->tmpl = std::move(tmpl);
    // Held weakly, so the disposer does nothing when the pool was destroyed before its owner.
    std::weak_ptr<State> weak = state_;
    owner->AddDisposer([weak] {
        if (auto s = weak.lock()) s->Die();
    });
}

ObjectPool::~ObjectPool() { state_->Die(); }

void ObjectPool::State::Die() {
    if (!alive) return;
    alive = false;
    for (auto& r : waiting)
        if (GameObject* o = r.get()) world->Destroy(o);
    waiting.clear();
}

GameObject* ObjectPool::Rent() {
    State& s = *state_;
    if (!s.alive) return nullptr;
    while (!s.waiting.empty()) {
        GameObject* o = s.waiting.back().get();
        // Popped before the check, so a handle whose object is gone or being destroyed is dropped
        // and the loop tries the next.
        s.waiting.pop_back();
        if (o && !o->destroying()) {
            o->SetActive(true);
            return o;
        }
    }
    if (!s.tmpl) return nullptr;
    GameObject* o = nullptr;
    try {
        o = Instantiate(*s.world, *s.tmpl);
    } catch (const ContentError& e) {
        s.world->log().Error(std::string("pool: ") + e.what());
        return nullptr;
    }
    std::erase_if(s.made, [](const Ref<GameObject>& r) { return !r; });
    s.made.push_back(o);
    o->SetActive(true);
    return o;
}

void ObjectPool::Return(GameObject* instance) {
    State& s = *state_;
    if (!instance) return;
    Ref<GameObject> ref(instance);
    if (std::find(s.made.begin(), s.made.end(), ref) == s.made.end()) {
        s.world->log().Warning("pool: '" + instance->name() +
                               "' was not rented from this pool; ignored");
        return;
    }
    if (!s.alive) {
        s.world->Destroy(instance);
        return;
    }
    // A second entry would let two renters receive the same object.
    if (std::find(s.waiting.begin(), s.waiting.end(), ref) != s.waiting.end()) return;
    instance->SetActive(false);
    s.waiting.push_back(ref);
}

size_t ObjectPool::pooledCount() const {
    return static_cast<size_t>(
        std::count_if(state_->waiting.begin(), state_->waiting.end(),
                      [](const Ref<GameObject>& r) { return r && !r->destroying(); }));
}

}  // namespace Engine
