#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/core/WorldInternal.h"
#include "engine/physics/ColliderSet.h"
#include "engine/physics/ShapeCasts.h"

namespace Engine {

Physics::Physics(World& world) : world_(world), set_(std::make_unique<ColliderSet>(world)) {}

Physics::~Physics() = default;

Physics& Physics::Of(World& world) { return world.service<Physics>(); }

void Physics::Add(Collider* c) {
    set_->Add(c);
    if (buildQueued_) return;
    buildQueued_ = true;
    world_.internal().PostFrameCallback([this] {
        buildQueued_ = false;
        set_->Sync();
    });
}

void Physics::Remove(Collider* c) { set_->Remove(c); }

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layerMask) {
    return Cast(ray, 0.0f, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance,
                                            LayerMask layerMask) {
    std::vector<RaycastHit> hits;
    if (ray.direction == glm::vec3(0.0f) || !(maxDistance >= 0.0f)) return hits;
    set_->Sync();
    const auto& proxies = set_->proxies();
    set_->tree().Traverse(ray, 0.0f, maxDistance, [&](int item, float maxT) {
        const ColliderSet::Proxy& p = proxies[item];
        if (!p.live || !InMask(p.layer, layerMask)) return maxT;
        const std::optional<float> t = p.shape.kind == LocalShape::Kind::Sphere
                                           ? RaySphere(ray, p.sphereCenter, p.sphereRadius, maxT)
                                           : RayBox(ray, p.box, maxT);
        if (t) hits.push_back({p.collider, ray.GetPoint(*t), *t});
        return maxT;  // the whole length: every hit counts, not only the nearest
    });
    return hits;
}

std::optional<RaycastHit> Physics::SphereCast(const Ray& ray, float radius, float maxDistance,
                                              LayerMask layerMask) {
    return Cast(ray, std::max(radius, 0.0f), maxDistance, layerMask);
}

std::optional<RaycastHit> Physics::Cast(const Ray& ray, float radius, float maxDistance,
                                        LayerMask mask) {
    if (ray.direction == glm::vec3(0.0f) || !(maxDistance >= 0.0f)) return std::nullopt;
    set_->Sync();
    const auto& proxies = set_->proxies();
    int best = -1;
    float bestT = maxDistance;
    set_->tree().Traverse(ray, radius, maxDistance, [&](int item, float maxT) {
        const ColliderSet::Proxy& p = proxies[item];
        if (!p.live || !InMask(p.layer, mask)) return maxT;
        std::optional<float> t;
        if (p.shape.kind == LocalShape::Kind::Sphere)
            t = RaySphere(ray, p.sphereCenter, p.sphereRadius + radius, maxT);
        else
            t = radius > 0.0f ? SweepSphereBox(ray, radius, p.box, maxT) : RayBox(ray, p.box, maxT);
        if (!t || *t > bestT || (*t == bestT && best >= 0 && item > best)) return maxT;
        best = item;
        bestT = *t;
        return bestT;
    });
    if (best < 0) return std::nullopt;
    const ColliderSet::Proxy& p = proxies[best];
    RaycastHit hit{p.collider, ray.GetPoint(bestT), bestT};
    if (radius > 0.0f) {
        if (p.shape.kind == LocalShape::Kind::Box)
            hit.point = ClosestPointOnBox(p.box, hit.point);
        else if (p.sphereRadius + radius > 0.0f)
            hit.point = p.sphereCenter +
                        (hit.point - p.sphereCenter) * (p.sphereRadius / (p.sphereRadius + radius));
    }
    return hit;
}

}  // namespace Engine
