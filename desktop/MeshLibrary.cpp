#include "desktop/MeshLibrary.h"

#include <cmath>

#include "engine/render/MeshRenderer.h"

namespace Desktop {

namespace {
// The proportions that shape a capsule or a torus, to a thousandth.
std::string Proportions(glm::vec3 size) {
    auto k = [](float v) { return std::to_string(std::lround(v * 1000.0f)); };
    return k(size.x) + "," + k(size.y) + "," + k(size.z);
}
}  // namespace

bool MeshLibrary::StretchesToBounds(const Engine::MeshRenderer& renderer) {
    return renderer.primitive().has_value();
}

const GpuMesh* MeshLibrary::For(const Engine::MeshRenderer& renderer) {
    const std::optional<Engine::Primitive> p = renderer.primitive();
    const glm::vec3 size = renderer.localBounds.size;
    std::string key = renderer.mesh;
    if (p == Engine::Primitive::Capsule || p == Engine::Primitive::Torus)
        key += "@" + Proportions(size);
    else if (!p)
        key = "file:" + key;
    auto found = meshes_.find(key);
    if (found != meshes_.end()) return found->second.get();
    std::unique_ptr<GpuMesh>& slot = meshes_[key];
    if (p) {
        // A mesh file's winding is its author's: only the built-in shapes are known closed.
        slot = std::make_unique<GpuMesh>(BuildPrimitive(*p, size), instances_,
                                         *p != Engine::Primitive::Plane);
    } else if (auto file = Engine::Mesh::Load(world_, renderer.mesh)) {
        slot = std::make_unique<GpuMesh>(BuildMeshFile(*file), instances_);
    }
    return slot.get();
}

}  // namespace Desktop
