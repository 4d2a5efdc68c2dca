#pragma once
// Triangles ready for the graphics card: interleaved vertices and one index range per sub-mesh.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Mesh.h"

namespace Desktop {

struct MeshData {
    // Per vertex: position, normal, and the direction an outline pushes it out along (smooth
    // across hard edges, so an outline stays closed at a cube's corners); then how the position
    // and that direction move per unit of the copy's shape parameter (see ShapeOf).
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
        glm::vec3 outward;
        glm::vec3 shapeDelta{0.0f};
        glm::vec3 outwardDelta{0.0f};
    };
    struct Range {
        uint32_t first = 0;  // index of the range's first index
        uint32_t count = 0;
    };
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Range> subMeshes;
};

// A built-in primitive fitted to the box from -0.5 to 0.5. One mesh serves every size: drawn
// scaled by a renderer's `size` with the shape parameter ShapeOf(primitive, size), it keeps the
// shape the mesh format gives it (the capsule's and torus's rounded parts stay round).
MeshData BuildPrimitive(Engine::Primitive primitive);
// The shape parameter of a primitive drawn at `size`: the torus's tube radius across its ring and
// the capsule's hemisphere height, as shares of the unit box; 0 for the other shapes.
float ShapeOf(Engine::Primitive primitive, glm::vec3 size);
// A mesh file's triangles; faces shaded flat when the file has no normals.
MeshData BuildMeshFile(const Engine::Mesh& mesh);

}  // namespace Desktop
