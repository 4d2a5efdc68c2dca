/*
 * Translates between primitive names and enum values, and loads mesh files, checking that their
 * lists agree with each other.
 */
#include "engine/render/Mesh.h"

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

namespace Engine {

ENGINE_REGISTER_ASSET(Mesh, "Mesh");

namespace {
// Must stay in the order of Primitive's enumerators, because both lookups cast between index and
// enum: "cone" sits at index 3, the value of Primitive::Cone.
constexpr std::array<const char*, 7> kPrimitiveNames{"cube",    "sphere", "cylinder", "cone",
                                                     "capsule", "torus",  "plane"};
}

std::optional<Primitive> PrimitiveByName(const std::string& name) {
    for (size_t i = 0; i < kPrimitiveNames.size(); ++i)
        if (name == kPrimitiveNames[i]) return static_cast<Primitive>(i);
    return std::nullopt;
}

const char* PrimitiveName(Primitive p) { return kPrimitiveNames[static_cast<size_t>(p)]; }

std::shared_ptr<Mesh> Mesh::Load(World& world, const std::string& key) {
    return world.resources().LoadOptional<Mesh>(kFolder, key);
}

void Mesh::BindFields(FieldReader& r) {
    r("positions", positions);
    r("normals", normals);
    r("subMeshes", subMeshes);
    if (positions.size() % 3 != 0) r.FailField("positions", "expected x, y, z per vertex");
    if (!normals.empty() && normals.size() != positions.size())
        r.FailField("normals", "expected one normal per vertex");
    // The index check needs the positions read first: 9 floats make 3 vertices, so indices 0 to 2
    // pass and 3 is reported. An index is a vertex number, not an offset into the floats.
    const auto vertices = static_cast<int>(positions.size() / 3);
    for (const auto& list : subMeshes) {
        if (list.size() % 3 != 0) r.FailField("subMeshes", "expected three indices a triangle");
        for (int i : list)
            if (i < 0 || i >= vertices) r.FailField("subMeshes", "index out of the vertex range");
    }
}

}  // namespace Engine
