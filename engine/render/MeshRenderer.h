#pragma once
// A drawn mesh as a model: its shape, its bounds in the object's own space and its material slots.
// The shape is a built-in primitive stretched to the bounds, or a mesh file (see Mesh.h); each
// material slot names a Material asset (see Material.h), and a key with no asset draws the
// default look. A renderer reads these; picking goes through the colliders, never the mesh.
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Mesh.h"

namespace Engine {

class MeshRenderer : public Component {
  public:
    Bounds localBounds{glm::vec3(0.0f), glm::vec3(1.0f)};  // scene fields "center" and "size"
    std::string mesh = "cube";  // a primitive name, or the key of a mesh file under meshes/
    std::vector<std::string> materials{""};  // one asset key per material slot (sub-mesh)

    // The world-space axis-aligned box around the local bounds under the object's full transform.
    Bounds bounds() const;
    // The primitive the renderer draws; none when it draws the mesh file named by `mesh`.
    std::optional<Primitive> primitive() const { return PrimitiveByName(mesh); }

    void BindFields(FieldReader& r) override;
};

}  // namespace Engine
