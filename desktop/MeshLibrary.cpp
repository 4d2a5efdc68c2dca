#include "desktop/MeshLibrary.h"

#include "engine/render/MeshRenderer.h"

namespace Desktop {

bool MeshLibrary::StretchesToBounds(const Engine::MeshRenderer& renderer) {
    return renderer.primitive().has_value();
}

const GpuMesh* MeshLibrary::For(const Engine::MeshRenderer& renderer) {
    const std::optional<Engine::Primitive> p = renderer.primitive();
    const std::string key = p ? renderer.mesh : "file:" + renderer.mesh;
    auto found = meshes_.find(key);
    if (found != meshes_.end()) return found->second.get();
    std::unique_ptr<GpuMesh>& slot = meshes_[key];
    if (p) {
        // A mesh file's winding is its author's: only the built-in shapes are known closed.
        slot = std::make_unique<GpuMesh>(BuildPrimitive(*p), instances_,
                                         *p != Engine::Primitive::Plane);
    } else if (auto file = Engine::Mesh::Load(world_, renderer.mesh)) {
        slot = std::make_unique<GpuMesh>(BuildMeshFile(*file), instances_);
    }
    return slot.get();
}

}  // namespace Desktop
