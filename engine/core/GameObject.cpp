/*
 * Keeps the object tree and its active states in step with the world. An object is active when its
 * own flag and its parent's effective state are both true. SetActive and SetParent push that value
 * down through RecomputeActive, which reports each flip to the world before visiting the children.
 * Changes of parent, layer or activity also mark the transform, so caches that compare its
 * versions notice them.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/core/WorldInternal.h"

namespace Engine {

GameObject::GameObject(World& world, std::string name, Scene* scene)
    : world_(world), name_(std::move(name)), scene_(scene), transform_(*this) {
    JoinSlots(world.internal().slots);
}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = AttachDeferred(std::move(c));
    if (activeInHierarchy_) world_.internal().RunAwake(raw);
}

Component* GameObject::AttachDeferred(std::unique_ptr<Component> c) {
    c->owner_ = this;
    c->JoinSlots(world_.internal().slots);
    components_.push_back(std::move(c));
    return components_.back().get();
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    UpdateActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::SetLayer(int l) {
    if (layer_ == l) return;
    layer_ = l;
    transform_.MarkChanged();
}

void GameObject::InternalRecomputeActiveSilently(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) transform_.MarkChanged();
    activeInHierarchy_ = now;
    // Goes on even when nothing flipped here: InternalSetActiveSelf changes a flag alone, so a
    // descendant can be stale below an unchanged parent.
    for (GameObject* ch : children_) ch->InternalRecomputeActiveSilently(now);
}

void GameObject::UpdateActive(bool parentActive) {
    bool was = activeInHierarchy_;
    RecomputeActive(parentActive);
    // Runs once for the whole subtree, after every descendant has its new state.
    if (was && !activeInHierarchy_) world_.internal().OnSubtreeDeactivated();
}

void GameObject::RecomputeActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // An unchanged state ends the walk, since the children depend on nothing else above them. A
    // parent switching on thus leaves a branch whose own flag is off untouched.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    transform_.MarkChanged();
    if (now)
        world_.internal().OnActivated(this);
    else
        world_.internal().OnDeactivated(this);
    for (GameObject* ch : children_) ch->RecomputeActive(now);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    for (GameObject* up = parent; up; up = up->parent_)
        if (up == this) return;  // under its own descendant would make a loop
    // Read before parent_ changes, because these getters compose through the current parent.
    glm::vec3 pos = transform_.position();
    glm::quat rot = transform_.rotation();
    glm::vec3 scale = transform_.lossyScale();
    transform_.MarkChanged();  // seen by the old parents
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    transform_.MarkChanged();  // and by the new ones
    if (parent) {
        parent->children_.push_back(this);
        // The whole subtree takes the new parent's scene; an object detached to the root keeps the
        // one it had.
        MoveToScene(parent->scene_);
    }
    if (worldPositionStays) {
        transform_.SetPosition(pos);
        transform_.SetRotation(rot);
        // Divided per axis: a world scale of 6 under a parent scale of 2 gives a local scale of 3.
        glm::vec3 ps = parent ? parent->transform_.lossyScale() : glm::vec3(1.0f);
        transform_.SetLocalScale(scale / ps);
    }
    // Comes last, so handlers set off by the move see the final parent, scene and pose.
    UpdateActive(parent ? parent->activeInHierarchy_ : true);
}

void GameObject::MoveToScene(Scene* s) {
    scene_ = s;
    for (GameObject* ch : children_) ch->MoveToScene(s);
}

GameObject* GameObject::FindChild(const std::string& path) const {
    const GameObject* cur = this;
    size_t start = 0;
    // For "a/b" the first pass looks up "a" and moves start to 2; the second looks up "b" and
    // ends. A name without a match makes cur null, which is the result.
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (GameObject* ch : cur->children_)
            if (ch->name_ == part && !ch->destroying_) {
                next = ch;
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

}  // namespace Engine
