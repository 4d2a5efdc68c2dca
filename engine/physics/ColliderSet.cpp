#include "engine/physics/ColliderSet.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"

namespace Engine {

namespace {
// Refits that loosen the tree past this factor of its built cost trigger a rebuild.
constexpr float kRebuildLooseness = 2.0f;

template <class T>
bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void ColliderSet::Add(Collider* c) {
    if (index_.count(c)) return;
    index_[c] = colliders_.size();
    colliders_.push_back(c);
    structureDirty_ = true;
}

void ColliderSet::Remove(Collider* c) {
    auto it = index_.find(c);
    if (it == index_.end()) return;
    colliders_[it->second] = nullptr;
    index_.erase(it);
    structureDirty_ = true;
}

int ColliderSet::NodeOf(GameObject* o, std::unordered_map<GameObject*, int>& seen) {
    std::vector<GameObject*> chain;
    for (GameObject* p = o; p && !seen.count(p); p = p->parent()) chain.push_back(p);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        GameObject* parent = (*it)->parent();
        seen[*it] = static_cast<int>(nodeObject_.size());
        nodeObject_.push_back(*it);
        nodeParentObject_.push_back(parent);
        nodeParent_.push_back(parent ? seen.at(parent) : -1);
    }
    return seen.at(o);
}

void ColliderSet::Rebuild() {
    std::erase(colliders_, nullptr);
    index_.clear();
    for (size_t i = 0; i < colliders_.size(); ++i) index_[colliders_[i]] = i;

    nodeObject_.clear();
    nodeParentObject_.clear();
    nodeParent_.clear();
    std::unordered_map<GameObject*, int> seen;
    proxies_.assign(colliders_.size(), Proxy{});
    proxyNode_.resize(colliders_.size());
    for (size_t i = 0; i < colliders_.size(); ++i) {
        proxies_[i].collider = colliders_[i];
        proxyNode_[i] = NodeOf(&colliders_[i]->gameObject(), seen);
    }
    size_t n = nodeObject_.size();
    nodePose_.assign(n, Pose{});
    nodeWorld_.assign(n, Affine{});
    nodeRotation_.assign(n, glm::quat(1, 0, 0, 0));
    nodeDirty_.assign(n, 1);
    std::vector<uint8_t> carries(n, 0);
    for (int32_t node : proxyNode_) carries[node] = 1;
    innerNodes_.clear();
    for (size_t i = n; i-- > 0;)
        if (!carries[i]) innerNodes_.push_back(static_cast<int32_t>(i));
    for (size_t i = 0; i < n; ++i) {
        Refresh(static_cast<int>(i));
        Compose(static_cast<int>(i));
    }
    proxyDirty_.assign(proxies_.size(), 0);
    boxes_.assign(proxies_.size(), Aabb{});
    for (size_t i = 0; i < proxies_.size(); ++i) {
        Proxy& p = proxies_[i];
        const GameObject& o = p.collider->gameObject();
        p.live = p.collider->enabled() && o.activeInHierarchy();
        p.layer = o.layer();
        p.shape = p.collider->localShape();
        Place(i);
    }
    tree_.Build(boxes_);
    builtCost_ = tree_.cost();
    structureDirty_ = false;
}

bool ColliderSet::Refresh(int node) {
    const Transform& t = nodeObject_[node]->transform();
    Pose& seen = nodePose_[node];
    if (Same(t.localPosition, seen.position) && Same(t.localRotation, seen.rotation) &&
        Same(t.localScale, seen.scale))
        return false;
    seen.position = t.localPosition;
    seen.rotation = t.localRotation;
    seen.scale = t.localScale;
    return true;
}

void ColliderSet::Sync() {
    if (structureDirty_) return Rebuild();
    std::fill(nodeDirty_.begin(), nodeDirty_.end(), 0);
    // The colliders' own objects first: alive while their colliders are registered. Each one
    // still hanging under the parent seen before proves that parent alive for the pass below.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < proxies_.size(); ++i) {
        if (i + kAhead < proxies_.size()) {
            // The loop is bound by memory latency: ask for a later collider's lines early.
            const char* c = reinterpret_cast<const char*>(proxies_[i + kAhead].collider);
            const char* o = reinterpret_cast<const char*>(nodeObject_[proxyNode_[i + kAhead]]);
            __builtin_prefetch(c);
            __builtin_prefetch(c + 64);
            __builtin_prefetch(o + 64);
            __builtin_prefetch(o + 128);
        }
        Proxy& p = proxies_[i];
        const int node = proxyNode_[i];
        const GameObject& o = *nodeObject_[node];
        if (o.parent() != nodeParentObject_[node]) return Rebuild();
        if (Refresh(node)) nodeDirty_[node] = 1;
        p.live = p.collider->enabled() && o.activeInHierarchy();
        p.layer = o.layer();
        LocalShape s = p.collider->localShape();
        proxyDirty_[i] = !(s == p.shape);
        if (proxyDirty_[i]) p.shape = s;
    }
    // Ancestors without colliders, children first, so each is read only once proven alive.
    for (int32_t node : innerNodes_) {
        if (nodeObject_[node]->parent() != nodeParentObject_[node]) return Rebuild();
        if (Refresh(node)) nodeDirty_[node] = 1;
    }
    for (size_t i = 0; i < nodeObject_.size(); ++i) {
        if (!nodeDirty_[i] && nodeParent_[i] >= 0 && nodeDirty_[nodeParent_[i]]) nodeDirty_[i] = 1;
        if (nodeDirty_[i]) Compose(static_cast<int>(i));
    }
    bool moved = false;
    for (size_t i = 0; i < proxies_.size(); ++i)
        if (proxyDirty_[i] || nodeDirty_[proxyNode_[i]]) {
            Place(i);
            moved = true;
        }
    if (!moved) return;
    tree_.Refit(boxes_);
    if (tree_.cost() > builtCost_ * kRebuildLooseness) {
        tree_.Build(boxes_);
        builtCost_ = tree_.cost();
    }
}

void ColliderSet::Compose(int node) {
    const Pose& pose = nodePose_[node];
    glm::mat3 r = glm::mat3_cast(pose.rotation);
    glm::mat3 local(r[0] * pose.scale.x, r[1] * pose.scale.y, r[2] * pose.scale.z);
    int parent = nodeParent_[node];
    Affine& w = nodeWorld_[node];
    if (parent >= 0) {
        const Affine& p = nodeWorld_[parent];
        w.linear = p.linear * local;
        w.translation = p.linear * pose.position + p.translation;
        nodeRotation_[node] = nodeRotation_[parent] * pose.rotation;
    } else {
        w.linear = local;
        w.translation = pose.position;
        nodeRotation_[node] = pose.rotation;
    }
}

void ColliderSet::Place(size_t i) {
    Proxy& p = proxies_[i];
    const Affine& m = nodeWorld_[proxyNode_[i]];
    glm::vec3 c = m.linear * p.shape.center + m.translation;
    glm::vec3 axisScale(glm::length(m.linear[0]), glm::length(m.linear[1]),
                        glm::length(m.linear[2]));
    Aabb& b = boxes_[i];
    if (p.shape.kind == LocalShape::Kind::Sphere) {
        p.sphereCenter = c;
        p.sphereRadius =
            std::abs(p.shape.dims.x) * std::max({axisScale.x, axisScale.y, axisScale.z});
        b.lo = c - p.sphereRadius;
        b.hi = c + p.sphereRadius;
    } else {
        p.box.center = c;
        p.box.axes = glm::mat3_cast(nodeRotation_[proxyNode_[i]]);
        p.box.half = glm::abs(p.shape.dims) * 0.5f * axisScale;
        glm::vec3 reach(0.0f);
        for (int k = 0; k < 3; ++k) reach += glm::abs(p.box.axes[k]) * p.box.half[k];
        b.lo = c - reach;
        b.hi = c + reach;
    }
}

}  // namespace Engine
