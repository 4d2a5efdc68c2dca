#pragma once
// Exact narrow-phase casts against world-space shapes. Each gives the distance along the ray at
// which the ray (or the swept sphere) first touches the shape, within [0, maxDistance]. A cast that
// starts inside or overlapping the shape does not hit it.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

#include "engine/physics/Ray.h"

namespace Engine {

// A box in world space: centre, orthonormal axes (columns) and half extents along them.
struct OrientedBox {
    glm::vec3 center{0.0f};
    glm::mat3 axes{1.0f};
    glm::vec3 half{0.5f};
};

// A ray against a sphere.
std::optional<float> RaySphere(const Ray& ray, const glm::vec3& center, float radius,
                               float maxDistance);
// A ray against an axis-aligned box given by its corners.
std::optional<float> RayAabb(const Ray& ray, const glm::vec3& lo, const glm::vec3& hi,
                             float maxDistance);
// A ray against an oriented box.
std::optional<float> RayBox(const Ray& ray, const OrientedBox& box, float maxDistance);
// A sphere of `radius` swept along the ray against an oriented box (a rounded box, exactly).
std::optional<float> SweepSphereBox(const Ray& ray, float radius, const OrientedBox& box,
                                    float maxDistance);
// The point of the box nearest to `p`.
glm::vec3 ClosestPointOnBox(const OrientedBox& box, const glm::vec3& p);

}  // namespace Engine
