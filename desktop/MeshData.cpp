#include "desktop/MeshData.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace Desktop {

namespace {

constexpr int kSlices = 16;  // around an axis
constexpr int kStacks = 8;   // pole to pole: a sphere of 224 triangles

using Vertex = MeshData::Vertex;

uint32_t Add(MeshData& m, glm::vec3 p, glm::vec3 n, glm::vec3 outward) {
    m.vertices.push_back({p, n, outward});
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

void Quad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A surface of revolution about +Y through rings of (radius, y) and their normals' (radial, y);
// poles are rings of radius 0.
void Lathe(MeshData& m, const std::vector<glm::vec2>& ring, const std::vector<glm::vec2>& normal) {
    const auto base = static_cast<uint32_t>(m.vertices.size());
    for (size_t r = 0; r < ring.size(); ++r)
        for (int s = 0; s <= kSlices; ++s) {
            const float a = glm::two_pi<float>() * static_cast<float>(s) / kSlices;
            const glm::vec3 dir(std::cos(a), 0.0f, -std::sin(a));
            const glm::vec3 p = dir * ring[r].x + glm::vec3(0, ring[r].y, 0);
            const glm::vec3 n = glm::normalize(dir * normal[r].x + glm::vec3(0, normal[r].y, 0));
            Add(m, p, n, p);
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

// Hemispheres of radius r (a share of the width) on a side of the rest of the unit height; the
// unit box is then stretched to the renderer's size, so r is taken in its proportions.
void Capsule(MeshData& m, glm::vec3 size) {
    const float radius = 0.5f * std::min(size.x, size.z);
    const float h = size.y > 0 ? std::min(radius / size.y, 0.5f) : 0.5f;  // share of the height
    std::vector<glm::vec2> ring, normal;
    for (int i = 0; i <= kStacks; ++i) {
        const float t = glm::pi<float>() * static_cast<float>(i) / kStacks;
        const float s = std::sin(t), c = -std::cos(t);
        const float y = (i <= kStacks / 2 ? -0.5f + h : 0.5f - h) + h * c;
        ring.push_back({0.5f * s, y});
        normal.push_back({s, c});
        if (i == kStacks / 2) {  // the straight middle
            ring.push_back({0.5f, 0.5f - h});
            normal.push_back({1.0f, 0.0f});
        }
    }
    ring.front().x = ring.back().x = 0.0f;
    Lathe(m, ring, normal);
}

// A tube of radius half of size y around a ring filling size x and z.
void Torus(MeshData& m, glm::vec3 size) {
    const float width = std::max(size.x, 1e-6f);
    const float tube = std::min(size.y, width) * 0.5f / width;  // in the box's x units
    const float major = 0.5f - tube;
    const auto base = static_cast<uint32_t>(m.vertices.size());
    for (int s = 0; s <= kSlices; ++s) {
        const float a = glm::two_pi<float>() * static_cast<float>(s) / kSlices;
        const glm::vec3 dir(std::cos(a), 0.0f, -std::sin(a));
        for (int r = 0; r <= kStacks; ++r) {
            const float b = glm::two_pi<float>() * static_cast<float>(r) / kStacks;
            const glm::vec3 n = dir * std::cos(b) + glm::vec3(0, std::sin(b), 0);
            const glm::vec3 p =
                dir * (major + tube * std::cos(b)) + glm::vec3(0, 0.5f * std::sin(b), 0);
            Add(m, p, n, p - dir * major);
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

MeshData BuildPrimitive(Engine::Primitive primitive, glm::vec3 size) {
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
            Capsule(m, size);
            break;
        case Engine::Primitive::Torus:
            Torus(m, size);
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
