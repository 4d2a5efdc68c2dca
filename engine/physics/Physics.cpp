/*
 * Answers casts by syncing the collider set, walking each frame's tree for candidates and testing
 * their exact shapes. Raycast and SphereCast share Cast, which keeps the nearest hit, while
 * RaycastAll gathers them all. Distances are compared in world units, since frames may differ in
 * scale; they are divided by the scale on the way into a frame and multiplied by it on the way
 * out. References into the set's proxies and frames are taken for one cast only, as a later Sync()
 * may rebuild them.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/core/WorldInternal.h"
#include "engine/physics/ColliderSet.h"
#include "engine/physics/ShapeCasts.h"

namespace Engine {

Physics::Physics(World& world) : world_(world), set_(std::make_unique<ColliderSet>(world)) {}

// Defined here because the header only declares ColliderSet, and unique_ptr needs the full type to
// delete it.
Physics::~Physics() = default;

Physics& Physics::Of(World& world) { return world.service<Physics>(); }

void Physics::Add(Collider* c) {
    set_->Add(c);
    // Many colliders joining in one frame share one queued build. The flag is cleared when the
    // callback runs, so a later join queues another.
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

namespace {

// Calls visit(frame, ray in the frame's space, item, maxT in the frame's units) for the items
// of every frame the ray may meet within maxT (world units); visit returns the world maxT.
template <class Visit>
void EachCandidate(const ColliderSet& set, const Ray& ray, float radius, float maxT,
                   Visit&& visit) {
    // maxT is carried from frame to frame, so a near hit in one frame also shortens the search in
    // the next. With maxT 10 and scale 2 the tree is searched to 5; an infinite maxT stays
    // infinite.
    const auto& frames = set.frames();
    for (size_t f = 0; f < frames.size(); ++f) {
        const ColliderSet::Frame& frame = frames[f];
        if (frame.tree.itemCount() == 0) continue;
        const bool world = f == 0;  // kept in world space: no change of space, exact as it is
        const Ray local = world ? ray : frame.ToLocal(ray);
        const float inv = world ? 1.0f : 1.0f / frame.scale;
        frame.tree.Traverse(local, radius * inv, maxT * inv, [&](int item, float) {
            maxT = visit(frame, local, frame.items[static_cast<size_t>(item)], maxT);
            return maxT * inv;
        });
    }
}

// Where a cast in a frame's space first touches the proxy, in that space's distances.
std::optional<float> Touch(const ColliderSet::Proxy& p, const Ray& local, float radius,
                           float maxT) {
    // Sweeping a sphere against a sphere is the same as casting a ray against one grown by the
    // swept radius.
    if (p.shape.kind == LocalShape::Kind::Sphere)
        return RaySphere(local, p.sphereCenter, p.sphereRadius + radius, maxT);
    return radius > 0.0f ? SweepSphereBox(local, radius, p.box, maxT) : RayBox(local, p.box, maxT);
}

}  // namespace

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance,
                                            LayerMask layerMask) {
    std::vector<RaycastHit> hits;
    // The negated comparison also turns away a NaN distance, which a plain test for below zero
    // would let through.
    if (ray.direction == glm::vec3(0.0f) || !(maxDistance >= 0.0f)) return hits;
    set_->Sync();
    const auto& proxies = set_->proxies();
    EachCandidate(*set_, ray, 0.0f, maxDistance,
                  [&](const ColliderSet::Frame& frame, const Ray& local, int item, float maxT) {
                      const ColliderSet::Proxy& p = proxies[static_cast<size_t>(item)];
                      if (!p.live || !InMask(p.layer, layerMask)) return maxT;
                      if (auto t = Touch(p, local, 0.0f, maxT / frame.scale)) {
                          const float distance = *t * frame.scale;
                          hits.push_back({p.collider, ray.GetPoint(distance), distance});
                      }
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
    const ColliderSet::Frame* bestFrame = nullptr;
    EachCandidate(*set_, ray, radius, maxDistance,
                  [&](const ColliderSet::Frame& frame, const Ray& local, int item, float maxT) {
                      const ColliderSet::Proxy& p = proxies[static_cast<size_t>(item)];
                      if (!p.live || !InMask(p.layer, mask)) return maxT;
                      const float inv = 1.0f / frame.scale;
                      const std::optional<float> t = Touch(p, local, radius * inv, maxT * inv);
                      if (!t) return maxT;
                      const float distance = *t * frame.scale;
                      // A tie goes to the lower proxy index, whatever order the trees are walked
                      // in: with items 7 and 3 both at distance 5, 3 wins. While best is still -1,
                      // a hit exactly at maxDistance is accepted.
                      if (distance > bestT || (distance == bestT && best >= 0 && item > best))
                          return maxT;
                      best = item;
                      bestT = distance;
                      bestFrame = &frame;
                      return bestT;
                  });
    if (best < 0) return std::nullopt;
    const ColliderSet::Proxy& p = proxies[static_cast<size_t>(best)];
    RaycastHit hit{p.collider, ray.GetPoint(bestT), bestT};
    // For a swept sphere the point so far is its centre at contact, so it is moved onto the
    // collider's surface. With a plain ray it is already there.
    if (radius > 0.0f) {
        const ColliderSet::Frame& f = *bestFrame;
        if (p.shape.kind == LocalShape::Kind::Box) {
            // The box is stored in its frame's space, so the point goes in and the closest point
            // comes back out; only the origin of this ray is used.
            const glm::vec3 local = f.ToLocal(Ray(hit.point, ray.direction)).origin;
            hit.point = f.ToWorld(ClosestPointOnBox(p.box, local));
        } else if (p.sphereRadius + radius / f.scale > 0.0f) {
            const glm::vec3 center = f.ToWorld(p.sphereCenter);
            const float r = p.sphereRadius * f.scale;
            // Goes from the collider's centre towards the swept centre by the collider's share of
            // the two radii: with r 2 and radius 1 the centres are 3 apart and the contact lies at
            // 2.
            hit.point = center + (hit.point - center) * (r / (r + radius));
        }
    }
    return hit;
}

}  // namespace Engine
