/*
 * Reads a renderer's scene fields and turns its local box into a world-space one.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(MeshRenderer, "MeshRenderer");

void MeshRenderer::BindFields(FieldReader& r) {
    r("center", localBounds.center);
    r("size", localBounds.size);
    r("materials", materials);
    r("mesh", mesh);
    // Primitive names win, so files are looked up only for other names; this tests that the file's
    // text can be loaded, not that it parses.
    if (!PrimitiveByName(mesh) && !world().resources().LoadText(Mesh::kFolder + mesh))
        r.FailField("mesh", "no primitive or mesh file named '" + mesh + "'");
}

Bounds MeshRenderer::bounds() const {
    glm::mat4 m = transform().LocalToWorld();
    glm::vec3 c = glm::vec3(m * glm::vec4(localBounds.center, 1.0f));
    // Each world axis reaches as far as the absolute projections of the three local half-axes.
    glm::vec3 e = localBounds.extents();
    // The matrix columns carry rotation and scale: a 2-unit cube turned 45 degrees about Y reaches
    // 0.707 + 0.707 = 1.414 along world X.
    glm::vec3 reach(0.0f);
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(glm::vec3(m[axis]) * e[axis]);
    return {c, reach * 2.0f};
}

}  // namespace Engine
