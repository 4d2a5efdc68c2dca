#pragma once
// The 3D pass: the loaded scenes' mesh renderers drawn through every enabled camera, with their
// materials, one directional light and ambient, depth, outlines and the particles the particle
// systems carry. Each copy carries its own colour, so every copy of one sub-mesh goes out in one
// instanced draw whatever its material, nearest copies first so the depth test spares the
// rasteriser the shading of what they hide; blended materials follow the opaque ones, far to near.
// Needs a current GL 3.3 core context and a framebuffer with depth and stencil.
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/GlProgram.h"
#include "desktop/GpuMesh.h"
#include "desktop/InstanceStream.h"
#include "desktop/MeshLibrary.h"
#include "desktop/Viewport.h"

namespace Engine {
class Camera;
class Material;
class MeshRenderer;
class World;
}  // namespace Engine

namespace Desktop {

class SceneRenderer {
  public:
    explicit SceneRenderer(Engine::World& world);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears `into` of the bound framebuffer (showing the whole platform screen) to the
    // background and draws the frame's 3D view there.
    void Draw(const Viewport& into);
    // Draw calls of the last Draw.
    int drawCalls() const { return drawCalls_; }
    // Milliseconds the last Draw spent in our own work outside the GL driver: finding the
    // renderers, their meshes and materials, sorting them into batches and filling instances.
    double prepareMilliseconds() const { return prepareMs_; }
    // The colour behind the stage.
    static glm::vec4 background() { return {0.78f, 0.82f, 0.86f, 1.0f}; }

  private:
    struct Item {
        const GpuMesh* mesh = nullptr;
        uint32_t subMesh = 0;
        int layer = 0;
        float depth = 0;  // along the current camera's view
        Instance instance;
    };
    struct Batch {
        size_t from, to;  // a run of order_
    };
    // What a renderer's mesh and materials resolved to, kept while they stay the same.
    struct Resolved {
        std::string mesh;
        glm::vec3 size{0.0f};
        std::vector<std::string> materials;
        const GpuMesh* gpu = nullptr;
        std::optional<Engine::Primitive> primitive;
        std::vector<const Engine::Material*> looks;  // one per sub-mesh
        uint64_t seen = 0;                           // the last frame that drew it
    };
    void Collect();
    const Resolved& Resolve(const Engine::MeshRenderer& r);
    void DrawCamera(const Engine::Camera& camera, glm::ivec2 size);
    void DrawOpaque(const Engine::Camera& camera);
    void DrawBlended(const Engine::Camera& camera);
    void DrawOutlines(const Engine::Camera& camera, glm::ivec2 size);
    void DrawParticles(const Engine::Camera& camera, const glm::mat4& viewProjection,
                       glm::ivec2 size);
    const Engine::Material& MaterialFor(const std::string& key);

    Engine::World& world_;
    InstanceStream instances_;
    GlProgram meshProgram_;
    GlProgram pointProgram_;
    GLuint pointVao_ = 0, pointBuffer_ = 0;
    MeshLibrary meshes_;
    std::unordered_map<std::string, std::shared_ptr<Engine::Material>> materials_;
    std::unique_ptr<Engine::Material> defaultMaterial_;
    std::unordered_map<const Engine::MeshRenderer*, Resolved> resolved_;
    uint64_t frame_ = 0;
    std::vector<Item> items_;         // this frame's opaque sub-meshes
    std::vector<Item> blended_;       // this frame's blended ones
    std::vector<const Item*> order_;  // reused each camera
    std::vector<Batch> batches_;      // reused each camera
    std::vector<Instance> upload_;    // reused each camera
    std::vector<float> points_;       // reused each camera
    int drawCalls_ = 0;
    double prepareMs_ = 0;
    GLint uViewProjection_, uExtrude_, uViewport_, uToLight_, uAmbient_;
    GLint uPointViewProjection_, uPixelsPerUnit_;
};

}  // namespace Desktop
