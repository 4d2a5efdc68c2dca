#include "engine/physics/ColliderSet.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/WorldInternal.h"
#include "engine/physics/Lanes.h"

namespace Engine {

namespace {
// Refits that loosen the tree past this factor of its built cost trigger a rebuild.
constexpr float kRebuildLooseness = 2.0f;
// Past this share of moved boxes one pass over the whole tree beats a walk up from each.
constexpr size_t kWholeRefitShare = 8;
// Dead leaves past this share of a tree make it rebuilt: each still costs the casts a look.
constexpr size_t kLeftShare = 2;
// A root needs this many colliders below it for a frame of its own: each frame costs every cast
// a change of space, and a root with a few moves them cheaply anyway.
constexpr int32_t kOwnFrameMin = 16;

// Bit for bit on purpose: a pose that changed in any bit (-0 for 0 included) has moved.
template <class T>
bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;  // NOLINT(bugprone-suspicious-memory-comparison)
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
    const size_t i = it->second;
    colliders_[i] = nullptr;
    index_.erase(it);
    if (structureDirty_) return;
    // Since the last rebuild collider i is proxy i: its leaf stays, dead, until the next one.
    Proxy& p = proxies_[i];
    p.collider = nullptr;
    p.live = false;
    if (++left_ * kLeftShare > proxies_.size()) structureDirty_ = true;
}

void ColliderSet::AddSubtree(GameObject* o, int32_t parent, const ChildMap& children) {
    const auto node = static_cast<int32_t>(nodeObject_.size());
    nodeOf_.Insert(o, node);
    nodeObject_.push_back(o);
    nodeParentObject_.push_back(o->parent());
    nodeParent_.push_back(parent);
    nodeEnd_.push_back(0);
    for (GameObject* child : children.at(o)) AddSubtree(child, node, children);
    nodeEnd_[node] = static_cast<int32_t>(nodeObject_.size());
}

void ColliderSet::Rebuild() {
    std::erase(colliders_, nullptr);
    index_.clear();
    for (size_t i = 0; i < colliders_.size(); ++i) index_[colliders_[i]] = i;

    // The involved objects and, for each, its involved children, in the order first met.
    ChildMap children;
    std::vector<GameObject*> roots, chain;
    for (Collider* c : colliders_) {
        chain.clear();
        for (GameObject* p = &c->gameObject(); p && !children.count(p); p = p->parent())
            chain.push_back(p);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            children[*it];
            if (GameObject* parent = (*it)->parent())
                children[parent].push_back(*it);
            else
                roots.push_back(*it);
        }
    }
    nodeObject_.clear();
    nodeParentObject_.clear();
    nodeParent_.clear();
    nodeEnd_.clear();
    nodeOf_.Reset(children.size());
    for (GameObject* root : roots) AddSubtree(root, -1, children);

    const size_t n = nodeObject_.size();
    proxies_.assign(colliders_.size(), Proxy{});
    proxyNode_.resize(colliders_.size());
    nodeProxyBegin_.assign(n + 1, 0);
    for (size_t i = 0; i < colliders_.size(); ++i) {
        proxies_[i].collider = colliders_[i];
        proxyNode_[i] = nodeOf_.Find(&colliders_[i]->gameObject());
        ++nodeProxyBegin_[proxyNode_[i] + 1];
    }
    for (size_t i = 0; i < n; ++i) nodeProxyBegin_[i + 1] += nodeProxyBegin_[i];
    nodeProxies_.resize(colliders_.size());
    std::vector<int32_t> fill(nodeProxyBegin_.begin(), nodeProxyBegin_.end() - 1);
    for (size_t i = 0; i < colliders_.size(); ++i)
        nodeProxies_[fill[proxyNode_[i]]++] = static_cast<int32_t>(i);

    frames_.assign(1, Frame{});
    nodeFrame_.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const int32_t parent = nodeParent_[i];
        if (parent >= 0) {
            nodeFrame_[i] = nodeFrame_[parent];
        } else if (nodeProxyBegin_[nodeEnd_[i]] - nodeProxyBegin_[i] >= kOwnFrameMin) {
            nodeFrame_[i] = static_cast<int32_t>(frames_.size());
            frames_.emplace_back();
        }
    }
    proxySlot_.resize(proxies_.size());
    for (size_t i = 0; i < proxies_.size(); ++i) {
        Frame& f = frames_[nodeFrame_[proxyNode_[i]]];
        proxySlot_[i] = static_cast<int32_t>(f.items.size());
        f.items.push_back(static_cast<int32_t>(i));
    }
    for (Frame& f : frames_) f.boxes.assign(f.items.size(), Aabb{});

    nodePose_.assign(n, Pose{});
    nodeWorld_.assign(n, Affine{});
    nodeRotation_.assign(n, glm::quat(1, 0, 0, 0));
    // A collider's kind is its type's, so which nodes' turns are read holds until the next rebuild.
    nodeTurnRead_.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        if (nodeParent_[i] >= 0) nodeTurnRead_[static_cast<size_t>(nodeParent_[i])] = 1;
    }
    for (size_t i = 0; i < colliders_.size(); ++i)
        if (colliders_[i]->localShape().kind == LocalShape::Kind::Box)
            nodeTurnRead_[proxyNode_[i]] = 1;
    nodeDirty_.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        Refresh(static_cast<int>(i), nodeObject_[i]->transform());
        Compose(static_cast<int>(i));
    }
    for (size_t i = 0; i < proxies_.size(); ++i) {
        ReadSettings(i);
        Place(i);
    }
    for (Frame& f : frames_) {
        f.tree.Build(f.boxes);
        f.builtCost = f.tree.cost();
        f.moved.clear();
    }
    structureDirty_ = false;
    left_ = 0;
    seenEpoch_ = world_.transformEpoch();
    world_.internal().transformChanges.Restart(seenEpoch_);
}

size_t ColliderSet::itemCount() const {
    size_t n = 0;
    for (const Frame& f : frames_) n += f.tree.itemCount();
    return n - left_;
}

Ray ColliderSet::Frame::ToLocal(const Ray& ray) const {
    Ray local;
    const glm::mat3 back = glm::transpose(axes);
    // The transpose undoes the axes because they are a pure rotation. Only the origin is divided
    // by the scale; the direction stays a unit vector, so with scale 2 a hit 10 world units away
    // lies at 5 here.
    local.origin = back * (ray.origin - position) / scale;
    local.direction = back * ray.direction;
    return local;
}

void ColliderSet::RefitFrames() {
    for (Frame& f : frames_) {
        if (f.moved.empty()) continue;
        const bool many = f.moved.size() * kWholeRefitShare > f.items.size();
        if (many)
            f.tree.Refit(f.boxes);
        else
            f.tree.RefitItems(f.moved, f.boxes);
        f.moved.clear();
        if (f.tree.cost() <= f.builtCost * kRebuildLooseness) continue;
        // Grown paths loosen the tree too, and a tight refit mends those at a fraction of a
        // rebuild's price; a tree still loose after it no longer fits its boxes' layout.
        if (!many) f.tree.Refit(f.boxes);
        if (f.tree.cost() > f.builtCost * kRebuildLooseness) {
            f.tree.Build(f.boxes);
            f.builtCost = f.tree.cost();
        }
    }
}

bool ColliderSet::Refresh(int node, const Transform& t) {
    Pose& seen = nodePose_[node];
    const bool turned = !Same(t.localRotation(), seen.rotation);
    if (!turned && Same(t.localPosition(), seen.position) && Same(t.localScale(), seen.scale))
        return false;
    seen.position = t.localPosition();
    seen.scale = t.localScale();
    if (turned) {
        // Kept with the turn: a pulse or a slide then composes without it.
        seen.rotation = t.localRotation();
        seen.turn = glm::mat3_cast(seen.rotation);
    }
    return true;
}

bool ColliderSet::ReadSettings(size_t i) {
    Proxy& p = proxies_[i];
    const GameObject& o = p.collider->gameObject();
    // The flags and layer are updated even when the result is false. They do not affect the boxes:
    // a disabled collider stays in its tree and the casts skip it.
    p.live = p.collider->enabled() && o.activeInHierarchy();
    p.layer = o.layer();
    const LocalShape s = p.collider->localShape();
    if (s == p.shape) return false;
    p.shape = s;
    return true;
}

void ColliderSet::Sync() {
    if (structureDirty_) return Rebuild();
    const uint64_t now = world_.transformEpoch();
    if (now == seenEpoch_) return;
    const uint64_t seen = seenEpoch_;
    WorldInternal::TransformChanges& changes = world_.internal().transformChanges;
    if (changes.since == seen && !changes.overflowed) {
        // Straight to what changed: a pulse on one item of a large diorama visits that item.
        changedNodes_.clear();
        for (GameObject* o : changes.objects)
            if (const int32_t node = nodeOf_.Find(o); node >= 0) changedNodes_.push_back(node);
        if (changedNodes_.size() > 1) std::sort(changedNodes_.begin(), changedNodes_.end());
        int32_t covered = 0;  // nodes before this were visited with an earlier subtree
        for (int32_t node : changedNodes_) {
            if (node < covered) continue;
            if (!SyncSubtree(node, seen)) return Rebuild();
            covered = nodeEnd_[node];
        }
    } else {
        const auto n = static_cast<int32_t>(nodeObject_.size());
        for (int32_t root = 0; root < n; root = nodeEnd_[root])
            if (!SyncSubtree(root, seen)) return Rebuild();
    }
    seenEpoch_ = now;
    changes.Restart(now);
    RefitFrames();
}

bool ColliderSet::SyncSubtree(int32_t begin, uint64_t seen) {
    const int32_t end = nodeEnd_[begin];
    for (int32_t i = begin; i < end;) {
        const int32_t parent = nodeParent_[i];
        const bool parentMoved = i != begin && parent >= 0 && nodeDirty_[parent];
        // Only nodes under a changed parent are visited, so a node that went is caught here.
        const GameObject* o = nodeObject_[i].get();
        if (!o) {
            if (!SubtreeLeft(i)) return false;
            i = nodeEnd_[i];
            continue;
        }
        const Transform& t = o->transform();
        if (!parentMoved && t.subtreeVersion() <= seen) {
            i = nodeEnd_[i];
            continue;
        }
        if (o->parent() != nodeParentObject_[i]) return false;
        const bool changed = t.version() > seen;
        const bool posed = changed && Refresh(i, t);
        nodeDirty_[i] = (posed || parentMoved) && Compose(i);
        for (int32_t k = nodeProxyBegin_[i]; k < nodeProxyBegin_[i + 1]; ++k) {
            const auto proxy = static_cast<size_t>(nodeProxies_[k]);
            if (!proxies_[proxy].collider) continue;  // left
            const bool reshaped = changed && ReadSettings(proxy);
            if (reshaped || nodeDirty_[i]) {
                Place(proxy);
                frames_[nodeFrame_[i]].moved.push_back(proxySlot_[proxy]);
            }
        }
        // A turned diorama root moves nothing in its own frame: its subtree needs no visit.
        i = !nodeDirty_[i] && t.belowVersion() <= seen ? nodeEnd_[i] : i + 1;
    }
    return true;
}

bool ColliderSet::SubtreeLeft(int32_t node) const {
    for (int32_t k = nodeProxyBegin_[node]; k < nodeProxyBegin_[nodeEnd_[node]]; ++k)
        if (proxies_[static_cast<size_t>(nodeProxies_[k])].collider) return false;
    return true;
}

bool ColliderSet::Compose(int node) {
    const Pose& pose = nodePose_[node];
    const int parent = nodeParent_[node];
    Affine& w = nodeWorld_[node];
    if (parent < 0 && nodeFrame_[node] != 0) {
        // The root's turn, place and uniform scale are its frame's pose; what is left (a scale
        // that is not uniform and positive) stays in the frame.
        Frame& f = frames_[nodeFrame_[node]];
        const glm::vec3& s = pose.scale;
        f.position = pose.position;
        f.axes = pose.turn;
        f.scale = s.x > 0.0f && s.x == s.y && s.x == s.z ? s.x : 1.0f;
        const glm::vec3 rest = s / f.scale;
        const glm::mat3 linear(rest.x, 0, 0, 0, rest.y, 0, 0, 0, rest.z);
        if (Same(linear, w.linear) && w.translation == glm::vec3(0.0f)) return false;
        w.linear = linear;
        w.translation = glm::vec3(0.0f);
        nodeRotation_[node] = glm::quat(1, 0, 0, 0);
        return true;
    }
    const glm::mat3& r = pose.turn;
    const glm::mat3 local(r[0] * pose.scale.x, r[1] * pose.scale.y, r[2] * pose.scale.z);
    if (parent >= 0) {
        const Affine& p = nodeWorld_[parent];
        const Lanes a[3] = {ToLanes(p.linear[0]), ToLanes(p.linear[1]), ToLanes(p.linear[2])};
        for (int j = 0; j < 3; ++j) w.linear[j] = ToVec3(Times(a, local[j]));
        w.translation = ToVec3(Times(a, pose.position) + ToLanes(p.translation));
        if (nodeTurnRead_[node]) nodeRotation_[node] = nodeRotation_[parent] * pose.rotation;
    } else {
        w.linear = local;
        w.translation = pose.position;
        nodeRotation_[node] = pose.rotation;
    }
    return true;
}

void ColliderSet::Place(size_t i) {
    Proxy& p = proxies_[i];
    const Affine& m = nodeWorld_[proxyNode_[i]];
    glm::vec3 c = m.linear * p.shape.center + m.translation;
    Aabb& b = frames_[nodeFrame_[proxyNode_[i]]].boxes[proxySlot_[i]];
    if (p.shape.kind == LocalShape::Kind::Sphere) {
        // The longest axis's length with one root: a root keeps the order of the squares.
        const float longest2 =
            std::max({glm::dot(m.linear[0], m.linear[0]), glm::dot(m.linear[1], m.linear[1]),
                      glm::dot(m.linear[2], m.linear[2])});
        p.sphereCenter = c;
        p.sphereRadius = std::abs(p.shape.dims.x) * std::sqrt(longest2);
        b.lo = c - p.sphereRadius;
        b.hi = c + p.sphereRadius;
    } else {
        const glm::vec3 axisScale(glm::length(m.linear[0]), glm::length(m.linear[1]),
                                  glm::length(m.linear[2]));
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
