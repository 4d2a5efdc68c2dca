#pragma once
// Ray and sphere casts against the colliders of one world (reached by Physics::Of(world)).
// Casts see colliders that are enabled on active objects whose layer is in the mask, with every
// transform as it is at the moment of the query. A cast that starts inside or overlapping a
// collider does not hit that collider. Ties in distance go to the collider created first.
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/Ray.h"

namespace Engine {

class Collider;
class ColliderSet;
class World;

// One bit per layer (bit n for layer n, 0 to 31).
using LayerMask = int32_t;
inline constexpr LayerMask kAllLayers = -1;
// Layer 2 holds what casts should see through unless they ask for it (glass, effects).
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr LayerMask kDefaultRaycastLayers = ~(LayerMask{1} << kIgnoreRaycastLayer);
inline constexpr float kNoLimit = std::numeric_limits<float>::infinity();

struct RaycastHit {
    Collider* collider = nullptr;  // valid until the collider is destroyed; use it at once
    glm::vec3 point{0.0f};         // where the ray, or the swept sphere, touches the collider
    float distance = 0;            // along the ray from its origin, world units
};

class Physics {
  public:
    explicit Physics(World& world);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // The physics of a world.
    static Physics& Of(World& world);

    // The nearest collider the ray enters within maxDistance, among the layers of layerMask.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kNoLimit,
                                      LayerMask layerMask = kAllLayers);
    // Every collider the ray enters within maxDistance, among the layers of layerMask, in no
    // particular order.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kNoLimit,
                                       LayerMask layerMask = kDefaultRaycastLayers);
    // The nearest collider a sphere of `radius` (world units; below 0 counts as 0) touches when
    // swept along the ray within maxDistance, among the layers of layerMask.
    std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance = kNoLimit,
                                         LayerMask layerMask = kAllLayers);

    // Whether `layer` is one of the mask's layers.
    static bool InMask(int layer, LayerMask mask) {
        return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(mask) >> layer) & 1u) != 0;
    }

    // Internal: colliders join in their creation handler and leave when destroyed. The tree over
    // those that joined is built at the end of the frame they joined in (a stage's load), so the
    // first cast does not pay for it.
    void Add(Collider* c);
    void Remove(Collider* c);
    // Internal: the shapes and tree, for tests and the benchmark.
    ColliderSet& colliders() { return *set_; }

  private:
    std::optional<RaycastHit> Cast(const Ray& ray, float radius, float maxDistance, LayerMask mask);
    World& world_;
    std::unique_ptr<ColliderSet> set_;
    bool buildQueued_ = false;
};

}  // namespace Engine
