#pragma once
// Triangles ready for the graphics card: interleaved vertices and one index range per sub-mesh.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Mesh.h"

namespace Desktop {

struct MeshData {
    // Per vertex: position, normal, and the direction an outline pushes it out along (smooth
    // across hard edges, so an outline stays closed at a cube's corners).
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
        glm::vec3 outward;
    };
    struct Range {
        uint32_t first = 0;  // index of the range's first index
        uint32_t count = 0;
    };
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Range> subMeshes;
};

// A built-in primitive fitted to the box from -0.5 to 0.5, for a renderer whose bounds have
// `size`: drawn scaled by `size`, it keeps the shape the mesh format gives it (the capsule's and
// torus's rounded parts stay round).
MeshData BuildPrimitive(Engine::Primitive primitive, glm::vec3 size);
// A mesh file's triangles; faces shaded flat when the file has no normals.
MeshData BuildMeshFile(const Engine::Mesh& mesh);

}  // namespace Desktop
