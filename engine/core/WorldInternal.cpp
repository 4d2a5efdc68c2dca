#include "engine/core/WorldInternal.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tween/Tween.h"

namespace Engine {

WorldInternal::WorldInternal(World& owner, WorldOptions worldOptions)
    : world(owner), options(std::move(worldOptions)) {}

WorldInternal::~WorldInternal() = default;

void WorldInternal::RegisterObject(GameObject* o) {
    o->creationOrder_ = ++objectsMade;
    objects.push_back(o);
}

void WorldInternal::RunAwake(Component* c) {
    if (c->lifecycle_ != Lifecycle::Created) return;
    c->lifecycle_ = Lifecycle::Awoken;
    c->awakeOrder_ = ++componentsAwoken;
    c->Awake();
    if (c->lifecycle_ == Lifecycle::Destroying) return;
    // Disabled from creation (outlines, say), it stays Awoken: the frame does not look at it
    // until it is enabled.
    if (c->enabled_ && c->owner_->activeInHierarchy() && !c->enableSent_) {
        c->enableSent_ = true;
        OnEnabled(c);
        c->OnEnable();
    }
}

void WorldInternal::OnEnabled(Component* c) {
    if (c->lifecycle_ != Lifecycle::Awoken) return;
    c->lifecycle_ = Lifecycle::Starting;
    pendingStart.push_back(c);
}

void WorldInternal::List(Component* c) {
    // Lists stay in awake order; a component starting late goes to its place in them.
    auto before = [](Component* a, Component* b) { return a->awakeOrder_ < b->awakeOrder_; };
    const auto wants = static_cast<uint8_t>(c->updates_);
    if (wants & static_cast<uint8_t>(Updates::Update))
        updaters.insert(std::upper_bound(updaters.begin(), updaters.end(), c, before), c);
    if (wants & static_cast<uint8_t>(Updates::LateUpdate))
        lateUpdaters.insert(std::upper_bound(lateUpdaters.begin(), lateUpdaters.end(), c, before),
                            c);
}

void WorldInternal::OnActivated(GameObject* o) {
    // Copy: a creation handler may add components.
    std::vector<Component*> comps;
    for (auto& c : o->components_) comps.push_back(c.get());
    for (Component* c : comps) {
        if (!o->activeInHierarchy()) break;
        if (c->lifecycle_ == Lifecycle::Created)
            RunAwake(c);
        else if (c->enabled_ && !c->enableSent_ && c->lifecycle_ != Lifecycle::Destroying) {
            c->enableSent_ = true;
            OnEnabled(c);
            c->OnEnable();
        }
    }
}

void WorldInternal::OnDeactivated(GameObject* o) {
    for (auto& c : o->components_)
        if (c->enableSent_) {
            c->enableSent_ = false;
            c->OnDisable();
        }
}

// Delayed work owned by components of inactive objects is dropped now, not at its due time:
// once per switched-off subtree, after all of it reads inactive.
void WorldInternal::OnSubtreeDeactivated() { scheduler->DropInactiveOwners(); }

void WorldInternal::RunStarts() {
    std::vector<Ref<Component>> pending;
    pending.swap(pendingStart);
    for (auto& r : pending) {
        Component* c = r.get();
        if (!c || c->lifecycle_ != Lifecycle::Starting) continue;
        if (!c->isActiveAndEnabled()) {
            c->lifecycle_ = Lifecycle::Awoken;  // queued again once it is enabled
            continue;
        }
        c->lifecycle_ = Lifecycle::Started;
        List(c);
        c->Start();
    }
}

void WorldInternal::RunUpdates(bool late) {
    auto& list = late ? lateUpdaters : updaters;
    // Only starts add to the lists and only destroys at the frame end remove from them, so the
    // list holds still while it is walked.
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        if (c->lifecycle_ != Lifecycle::Started || !c->enabled_ || !c->owner_->activeInHierarchy())
            continue;
        if (late)
            c->LateUpdate();
        else
            c->Update();
    }
}

void WorldInternal::CarryOutDestroys() {
    // Handlers may destroy more; go on until nothing is left.
    while (!pendingDestroy.empty()) {
        auto batch = std::move(pendingDestroy);
        pendingDestroy.clear();
        for (auto& r : batch) {
            Object* o = r.get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyNow(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(c);
        }
    }
    Compact();
}

void WorldInternal::MarkDestroying(GameObject* o, std::vector<GameObject*>& out) {
    o->destroying_ = true;
    out.push_back(o);
    for (GameObject* ch : o->children_) MarkDestroying(ch, out);
}

void WorldInternal::RunDestroyHandlers(Component* c) {
    const bool awoken = c->lifecycle_ != Lifecycle::Created;
    c->lifecycle_ = Lifecycle::Destroying;
    if (c->enableSent_) {
        c->enableSent_ = false;
        c->OnDisable();
    }
    if (awoken) c->OnDestroy();
    auto disposers = std::move(c->disposers_);
    for (auto& d : disposers) d();
    scheduler->StopTasksOf(c);  // frames freed now, not at their next wait
}

void WorldInternal::DestroyNow(GameObject* root) {
    if (root->destroying_) return;
    std::vector<GameObject*> doomed;
    MarkDestroying(root, doomed);
    for (GameObject* o : doomed)
        for (auto& c : o->components_)
            if (c->lifecycle_ != Lifecycle::Destroying) RunDestroyHandlers(c.get());
    root->transform_.MarkChanged();  // its parents lose a subtree
    if (root->parent_) std::erase(root->parent_->children_, root);
    root->parent_ = nullptr;
    auto gone = [](Component* c) { return c->lifecycle_ == Lifecycle::Destroying; };
    std::erase_if(updaters, gone);
    std::erase_if(lateUpdaters, gone);
    for (GameObject* o : doomed) {
        auto it = std::find(objects.begin(), objects.end(), o);
        if (it != objects.end()) *it = nullptr;
    }
    needsCompact = true;
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) delete *it;
}

void WorldInternal::DestroyComponentNow(Component* c) {
    if (c->lifecycle_ == Lifecycle::Destroying) return;
    RunDestroyHandlers(c);
    std::erase(updaters, c);
    std::erase(lateUpdaters, c);
    auto& comps = c->owner_->components_;
    std::erase_if(comps, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
}

void WorldInternal::DiscardUnawoken(const std::vector<GameObject*>& objs) {
    for (GameObject* o : objs) {
        if (o->parent_ && std::find(objs.begin(), objs.end(), o->parent_) == objs.end())
            std::erase(o->parent_->children_, o);
        auto it = std::find(objects.begin(), objects.end(), o);
        if (it != objects.end()) *it = nullptr;
    }
    needsCompact = true;
    for (GameObject* o : objs) delete o;
}

void WorldInternal::Compact() {
    if (!needsCompact) return;
    std::erase(objects, nullptr);
    needsCompact = false;
}

}  // namespace Engine
