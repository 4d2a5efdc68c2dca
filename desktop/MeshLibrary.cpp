#include "desktop/MeshLibrary.h"

#include "engine/render/RenderList.h"

namespace Desktop {

const GpuMesh* MeshLibrary::For(const Engine::RenderMesh& mesh) {
    const std::optional<Engine::Primitive> p = mesh.primitive;
    const std::string key = p ? mesh.key : "file:" + mesh.key;
    auto found = meshes_.find(key);
    if (found != meshes_.end()) return found->second.get();
    std::unique_ptr<GpuMesh>& slot = meshes_[key];
    if (p) {
        // A mesh file's winding is its author's: only the built-in shapes are known closed.
        slot = std::make_unique<GpuMesh>(BuildPrimitive(*p), instances_,
                                         *p != Engine::Primitive::Plane);
    } else if (auto file = Engine::Mesh::Load(world_, mesh.key)) {
        slot = std::make_unique<GpuMesh>(BuildMeshFile(*file), instances_);
    }
    return slot.get();
}

}  // namespace Desktop
