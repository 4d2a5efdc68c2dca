#pragma once
// The shapes the render items name, uploaded once and kept: built-in primitives (one per shape,
// every size drawn from it) and mesh files. Needs a current context.
#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "desktop/GpuMesh.h"

namespace Engine {
struct RenderMesh;
class World;
}  // namespace Engine

namespace Desktop {

class MeshLibrary {
  public:
    MeshLibrary(Engine::World& world, GLuint instanceBuffer)
        : world_(world), instances_(instanceBuffer) {}

    // The uploaded shape; null when its mesh file is missing or unreadable (logged once).
    const GpuMesh* For(const Engine::RenderMesh& mesh);

  private:
    Engine::World& world_;
    GLuint instances_;
    std::unordered_map<std::string, std::unique_ptr<GpuMesh>> meshes_;
};

}  // namespace Desktop
