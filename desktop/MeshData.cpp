#include "desktop/MeshData.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace Desktop {

namespace {

constexpr int kSlices = 16;  // around an axis
constexpr int kStacks = 8;   // pole to pole: a sphere of 224 triangles

using Vertex = MeshData::Vertex;

uint32_t Add(MeshData& m, glm::vec3 p, glm::vec3 n, glm::vec3 outward,
             glm::vec3 shapeDelta = glm::vec3(0.0f), glm::vec3 outwardDelta = glm::vec3(0.0f)) {
    m.vertices.push_back({p, n, outward, shapeDelta, outwardDelta});
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

void Quad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A surface of revolution about +Y through rings of (radius, y) and their normals' (radial, y);
// poles are rings of radius 0. `yPerShape`, when given, moves each ring's y by that much per unit
// of the shape parameter (its outline direction with it).
void Lathe(MeshData& m, const std::vector<glm::vec2>& ring, const std::vector<glm::vec2>& normal,
           const std::vector<float>& yPerShape = {}) {
    const auto base = static_cast<uint32_t>(m.vertices.size());
    for (size_t r = 0; r < ring.size(); ++r)
        for (int s = 0; s <= kSlices; ++s) {
            const float a = glm::two_pi<float>() * static_cast<float>(s) / kSlices;
            const glm::vec3 dir(std::cos(a), 0.0f, -std::sin(a));
            const glm::vec3 p = dir * ring[r].x + glm::vec3(0, ring[r].y, 0);
            const glm::vec3 n = glm::normalize(dir * normal[r].x + glm::vec3(0, normal[r].y, 0));
            const glm::vec3 delta(0, r < yPerShape.size() ? yPerShape[r] : 0.0f, 0);
            Add(m, p, n, p, delta, delta);
        }
    const uint32_t row = kSlices + 1;
    for (uint32_t r = 0; r + 1 < ring.size(); ++r) {
        if (ring[r].x == 0.0f && ring[r + 1].x == 0.0f) continue;
        for (uint32_t s = 0; s < kSlices; ++s) {
            const uint32_t a = base + r * row + s, b = a + 1, c = a + row + 1, d = a + row;
            // Rings run bottom to top, so a quad's corners run counter-clockwise seen from out.
            if (ring[r].x == 0.0f)
                m.indices.insert(m.indices.end(), {a, c, d});
            else if (ring[r + 1].x == 0.0f)
                m.indices.insert(m.indices.end(), {a, b, c});
            else
                Quad(m, a, b, c, d);
        }
    }
}

// A flat disc at height y facing up or down, radius r.
void Cap(MeshData& m, float y, float r, bool up) {
    Lathe(m, up ? std::vector<glm::vec2>{{r, y}, {0, y}} : std::vector<glm::vec2>{{0, y}, {r, y}},
          {{0, up ? 1.0f : -1.0f}, {0, up ? 1.0f : -1.0f}});
}

void Cube(MeshData& m) {
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            glm::vec3 u(0.0f), v(0.0f);
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            if (sign < 0) std::swap(u, v);
            const glm::vec3 c = n * 0.5f;
            const uint32_t a = Add(m, c - u - v, n, c - u - v);
            const uint32_t b = Add(m, c + u - v, n, c + u - v);
            const uint32_t d = Add(m, c + u + v, n, c + u + v);
            const uint32_t e = Add(m, c - u + v, n, c - u + v);
            Quad(m, a, b, d, e);
        }
}

void Sphere(MeshData& m) {
    std::vector<glm::vec2> ring;
    for (int i = 0; i <= kStacks; ++i) {
        const float t = glm::pi<float>() * static_cast<float>(i) / kStacks;
        ring.push_back({0.5f * std::sin(t), -0.5f * std::cos(t)});
    }
    if (!ring.empty()) ring.front().x = ring.back().x = 0.0f;
    Lathe(m, ring, ring);
}

void Cylinder(MeshData& m, float topRadius) {
    const float slope = 0.5f - topRadius;  // the cone's sides lean in
    Lathe(m, {{0.5f, -0.5f}, {topRadius, 0.5f}}, {{1.0f, slope}, {1.0f, slope}});
    Cap(m, -0.5f, 0.5f, false);
    if (topRadius > 0.0f) Cap(m, 0.5f, topRadius, true);
}

// Hemispheres of radius h (the shape parameter, a share of the unit height) on a side of the rest
// of the unit height: rings at the ends of the height, moved in by h.
void Capsule(MeshData& m) {
    std::vector<glm::vec2> ring, normal;
    std::vector<float> perShape;
    for (int i = 0; i <= kStacks; ++i) {
        const float t = glm::pi<float>() * static_cast<float>(i) / kStacks;
        const float s = std::sin(t), c = -std::cos(t);
        const bool lower = i <= kStacks / 2;
        ring.push_back({0.5f * s, lower ? -0.5f : 0.5f});
        perShape.push_back(lower ? 1.0f + c : c - 1.0f);
        normal.push_back({s, c});
        if (i == kStacks / 2) {  // the straight middle
            ring.push_back({0.5f, 0.5f});
            perShape.push_back(-1.0f);
            normal.push_back({1.0f, 0.0f});
        }
    }
    ring.front().x = ring.back().x = 0.0f;
    Lathe(m, ring, normal, perShape);
}

// A tube of the box's full height around a ring filling its width, the tube's radius across the
// ring the shape parameter (in the box's x units).
void Torus(MeshData& m) {
    const auto base = static_cast<uint32_t>(m.vertices.size());
    for (int s = 0; s <= kSlices; ++s) {
        const float a = glm::two_pi<float>() * static_cast<float>(s) / kSlices;
        const glm::vec3 dir(std::cos(a), 0.0f, -std::sin(a));
        for (int r = 0; r <= kStacks; ++r) {
            const float b = glm::two_pi<float>() * static_cast<float>(r) / kStacks;
            const glm::vec3 n = dir * std::cos(b) + glm::vec3(0, std::sin(b), 0);
            const glm::vec3 up(0, 0.5f * std::sin(b), 0);
            // At tube t: the point dir * (0.5 - t + t cos b) + up, its outline direction from
            // the tube's centre line, dir * t cos b + up.
            Add(m, dir * 0.5f + up, n, up, dir * (std::cos(b) - 1.0f), dir * std::cos(b));
        }
    }
    const uint32_t row = kStacks + 1;
    for (uint32_t s = 0; s < kSlices; ++s)
        for (uint32_t r = 0; r < kStacks; ++r) {
            const uint32_t a = base + s * row + r;
            Quad(m, a, a + row, a + row + 1, a + 1);
        }
}

void Plane(MeshData& m) {
    const glm::vec3 n(0, 1, 0);
    const uint32_t a = Add(m, {-0.5f, 0, -0.5f}, n, {-0.5f, 0, -0.5f});
    const uint32_t b = Add(m, {-0.5f, 0, 0.5f}, n, {-0.5f, 0, 0.5f});
    const uint32_t c = Add(m, {0.5f, 0, 0.5f}, n, {0.5f, 0, 0.5f});
    const uint32_t d = Add(m, {0.5f, 0, -0.5f}, n, {0.5f, 0, -0.5f});
    Quad(m, a, b, c, d);
}

}  // namespace

float ShapeOf(Engine::Primitive primitive, glm::vec3 size) {
    if (primitive == Engine::Primitive::Torus) {
        const float width = std::max(size.x, 1e-6f);
        return std::min(size.y, width) * 0.5f / width;
    }
    if (primitive == Engine::Primitive::Capsule) {
        const float radius = 0.5f * std::min(size.x, size.z);
        return size.y > 0 ? std::min(radius / size.y, 0.5f) : 0.5f;
    }
    return 0.0f;
}

MeshData BuildPrimitive(Engine::Primitive primitive) {
    MeshData m;
    switch (primitive) {
        case Engine::Primitive::Cube:
            Cube(m);
            break;
        case Engine::Primitive::Sphere:
            Sphere(m);
            break;
        case Engine::Primitive::Cylinder:
            Cylinder(m, 0.5f);
            break;
        case Engine::Primitive::Cone:
            Cylinder(m, 0.0f);
            break;
        case Engine::Primitive::Capsule:
            Capsule(m);
            break;
        case Engine::Primitive::Torus:
            Torus(m);
            break;
        case Engine::Primitive::Plane:
            Plane(m);
            break;
    }
    m.subMeshes.push_back({0, static_cast<uint32_t>(m.indices.size())});
    return m;
}

MeshData BuildMeshFile(const Engine::Mesh& mesh) {
    MeshData m;
    auto at = [&](const std::vector<float>& v, int i) {
        const auto k = static_cast<size_t>(i) * 3;
        return glm::vec3(v[k], v[k + 1], v[k + 2]);
    };
    const bool smooth = !mesh.normals.empty();
    for (const std::vector<int>& list : mesh.subMeshes) {
        const auto first = static_cast<uint32_t>(m.indices.size());
        for (size_t t = 0; t + 2 < list.size(); t += 3) {
            const glm::vec3 p[3] = {at(mesh.positions, list[t]), at(mesh.positions, list[t + 1]),
                                    at(mesh.positions, list[t + 2])};
            const glm::vec3 cross = glm::cross(p[1] - p[0], p[2] - p[0]);
            const glm::vec3 face =
                glm::length(cross) > 0 ? glm::normalize(cross) : glm::vec3(0, 1, 0);
            for (int k = 0; k < 3; ++k) {
                const glm::vec3 n =
                    smooth ? at(mesh.normals, list[t + static_cast<size_t>(k)]) : face;
                m.indices.push_back(Add(m, p[k], n, n));
            }
        }
        m.subMeshes.push_back({first, static_cast<uint32_t>(m.indices.size()) - first});
    }
    return m;
}

}  // namespace Desktop
