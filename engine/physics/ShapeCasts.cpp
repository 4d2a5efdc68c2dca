#include "engine/physics/ShapeCasts.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Entry distance of a ray with a unit direction into a sphere it does not start inside.
std::optional<float> EnterSphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c,
                                 float r) {
    glm::vec3 m = o - c;
    float b = glm::dot(m, d);
    float cc = glm::dot(m, m) - r * r;
    if (cc < 0.0f) return std::nullopt;  // starts inside
    if (b > 0.0f) return std::nullopt;   // outside and heading away
    // r^2 minus the squared distance from the centre to the line: no cancellation far away.
    glm::vec3 perp = m - b * d;
    float disc = r * r - glm::dot(perp, perp);
    if (disc < 0.0f) return std::nullopt;
    return -b - std::sqrt(disc);
}

// Entry distance into the side of a cylinder along `axis` of half-length `halfLen` around the
// line through `c`. End caps are not part of it (the rounded box covers them otherwise).
std::optional<float> EnterCylinder(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c,
                                   int axis, float halfLen, float r) {
    int i = (axis + 1) % 3, j = (axis + 2) % 3;
    float mx = o[i] - c[i], my = o[j] - c[j];
    float a = d[i] * d[i] + d[j] * d[j];
    if (a <= 1e-12f) return std::nullopt;  // parallel to the axis: it never crosses the side
    float b = mx * d[i] + my * d[j];
    float cc = mx * mx + my * my - r * r;
    if (cc < 0.0f || b > 0.0f) return std::nullopt;
    float px = mx - b / a * d[i], py = my - b / a * d[j];
    float disc = a * (r * r - px * px - py * py);
    if (disc < 0.0f) return std::nullopt;
    float t = (-b - std::sqrt(disc)) / a;
    float along = o[axis] + t * d[axis] - c[axis];
    if (std::abs(along) > halfLen) return std::nullopt;
    return t;
}

// Slab test: entry and exit distances of the line into the box.
bool Slabs(const glm::vec3& o, const glm::vec3& d, const glm::vec3& lo, const glm::vec3& hi,
           float& tIn, float& tOut) {
    tIn = -INFINITY;
    tOut = INFINITY;
    for (int k = 0; k < 3; ++k) {
        if (std::abs(d[k]) < 1e-20f) {
            if (o[k] < lo[k] || o[k] > hi[k]) return false;
            continue;
        }
        float inv = 1.0f / d[k];
        float t1 = (lo[k] - o[k]) * inv, t2 = (hi[k] - o[k]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        tIn = std::max(tIn, t1);
        tOut = std::min(tOut, t2);
        if (tIn > tOut) return false;
    }
    return true;
}

std::optional<float> Within(std::optional<float> t, float maxDistance) {
    if (t && *t >= 0.0f && *t <= maxDistance) return t;
    return std::nullopt;
}

}  // namespace

std::optional<float> RaySphere(const Ray& ray, const glm::vec3& center, float radius,
                               float maxDistance) {
    return Within(EnterSphere(ray.origin, ray.direction, center, radius), maxDistance);
}

std::optional<float> RayAabb(const Ray& ray, const glm::vec3& lo, const glm::vec3& hi,
                             float maxDistance) {
    float tIn, tOut;
    if (!Slabs(ray.origin, ray.direction, lo, hi, tIn, tOut)) return std::nullopt;
    if (tIn < 0.0f) return std::nullopt;  // starts inside, or the box is behind
    return Within(tIn, maxDistance);
}

std::optional<float> RayBox(const Ray& ray, const OrientedBox& box, float maxDistance) {
    glm::mat3 toLocal = glm::transpose(box.axes);
    Ray local;
    local.origin = toLocal * (ray.origin - box.center);
    local.direction = toLocal * ray.direction;
    return RayAabb(local, -box.half, box.half, maxDistance);
}

glm::vec3 ClosestPointOnBox(const OrientedBox& box, const glm::vec3& p) {
    glm::vec3 local = glm::transpose(box.axes) * (p - box.center);
    return box.center + box.axes * glm::clamp(local, -box.half, box.half);
}

std::optional<float> SweepSphereBox(const Ray& ray, float radius, const OrientedBox& box,
                                    float maxDistance) {
    glm::mat3 toLocal = glm::transpose(box.axes);
    glm::vec3 o = toLocal * (ray.origin - box.center);
    glm::vec3 d = toLocal * ray.direction;
    const glm::vec3 h = box.half;
    glm::vec3 outside = glm::max(glm::abs(o) - h, glm::vec3(0.0f));
    if (glm::dot(outside, outside) < radius * radius)
        return std::nullopt;  // overlapping at the start

    float tIn, tOut;
    if (!Slabs(o, d, -h - radius, h + radius, tIn, tOut) || tOut < 0.0f) return std::nullopt;

    // The rounded box is the union of three boxes grown along one axis each, twelve edge
    // cylinders and eight corner spheres; the first entry into any of them is the contact.
    std::optional<float> best;
    auto consider = [&](std::optional<float> t) {
        if (t && *t >= 0.0f && (!best || *t < *best)) best = t;
    };
    for (int k = 0; k < 3; ++k) {
        glm::vec3 grow(0.0f);
        grow[k] = radius;
        float a, b;
        if (Slabs(o, d, -h - grow, h + grow, a, b) && a >= 0.0f) consider(a);
    }
    for (int corner = 0; corner < 8; ++corner) {
        glm::vec3 c((corner & 1) ? h.x : -h.x, (corner & 2) ? h.y : -h.y,
                    (corner & 4) ? h.z : -h.z);
        consider(EnterSphere(o, d, c, radius));
    }
    for (int axis = 0; axis < 3; ++axis) {
        int i = (axis + 1) % 3, j = (axis + 2) % 3;
        for (int edge = 0; edge < 4; ++edge) {
            glm::vec3 c(0.0f);
            c[i] = (edge & 1) ? h[i] : -h[i];
            c[j] = (edge & 2) ? h[j] : -h[j];
            consider(EnterCylinder(o, d, c, axis, h[axis], radius));
        }
    }
    return Within(best, maxDistance);
}

}  // namespace Engine
