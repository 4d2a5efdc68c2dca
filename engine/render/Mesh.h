#pragma once
// Mesh shapes. A renderer names either a built-in primitive or a mesh file under meshes/.
//
// Built-in primitives are unit shapes centred on the origin, stretched so that their bounding box
// is the renderer's local bounds ("center" and "size"): "cube", "sphere", "cylinder" and "cone"
// (axis +Y, the cone's tip up), "plane" (the XZ square, facing +Y, no thickness). The rounded
// parts of two keep their proportions instead: a "capsule" (axis +Y) has hemispheres of radius
// half the smaller of size x and z, the whole size y tall; a "torus" (ring in the XZ plane) has a
// tube of radius half of size y around a ring that fills size x and z. Each has one sub-mesh.
//
// A mesh file (type "Mesh") lists triangles in the object's own space, one index list per
// sub-mesh (material slot); normals are optional (flat shading from the faces when absent):
//   {"type": "Mesh", "fields": {"positions": [x, y, z, ...], "normals": [x, y, z, ...],
//    "subMeshes": [[0, 1, 2, ...], ...]}}
// Its vertices are drawn as they are: the renderer's bounds should enclose them.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Resources.h"

namespace Engine {

class World;

enum class Primitive { Cube, Sphere, Cylinder, Cone, Capsule, Torus, Plane };

// The primitive a scene names ("cube", ...), or none for any other text.
std::optional<Primitive> PrimitiveByName(const std::string& name);
// The scene name of a primitive.
const char* PrimitiveName(Primitive p);

class Mesh : public Asset {
  public:
    static constexpr const char* kFolder = "meshes/";

    std::vector<float> positions;             // x, y, z per vertex
    std::vector<float> normals;               // empty, or x, y, z per vertex
    std::vector<std::vector<int>> subMeshes;  // triangle index lists

    // The mesh file of `key` (e.g. "Teapot"), or null when there is none or it is unreadable
    // (logged).
    static std::shared_ptr<Mesh> Load(World& world, const std::string& key);

    void BindFields(FieldReader& r) override;
};

}  // namespace Engine
