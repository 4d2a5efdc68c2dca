#pragma once
// The 3D pass: the engine's render items (RenderList.h) drawn through each camera's view, with
// one directional light and ambient, depth, outlines and particles. Each copy carries its own
// colour, so every copy of one sub-mesh goes out in one instanced draw whatever its material,
// nearest copies first so the depth test spares the rasteriser the shading of what they hide;
// blended items follow the opaque ones, far to near. Needs a current GL 3.3 core context and a
// framebuffer with depth and stencil.
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "desktop/GlProgram.h"
#include "desktop/GpuMesh.h"
#include "desktop/InstanceStream.h"
#include "desktop/MeshLibrary.h"
#include "desktop/Viewport.h"

namespace Engine {
struct RenderFrame;
struct RenderView;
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
    // Milliseconds the last Draw spent in work outside the GL driver: building the render
    // items, sorting them into batches and filling instances.
    double prepareMilliseconds() const { return prepareMs_; }
    // The colour behind the stage.
    static glm::vec4 background() { return {0.78f, 0.82f, 0.86f, 1.0f}; }

  private:
    struct Batch {
        size_t from, to;  // a run of order_
    };
    // One copy as this frame draws it.
    struct Copy {
        const GpuMesh* mesh = nullptr;  // null: nothing to draw
        uint32_t shape = 0;             // the mesh's place in upload order, for a stable sort
        uint32_t subMesh = 0;
        Instance instance;
    };
    void Prepare();
    void DrawView(const Engine::RenderView& view, glm::ivec2 size);
    void DrawOpaque(const Engine::RenderView& view);
    void DrawBlended(const Engine::RenderView& view);
    void DrawOutlines(const Engine::RenderView& view, glm::ivec2 size);
    void DrawParticles(const Engine::RenderView& view, glm::ivec2 size);
    // One of the frame's mesh indices as uploaded: its shape (null when it has none) and the
    // shape's place in upload order.
    struct Uploaded {
        const GpuMesh* mesh = nullptr;
        uint32_t shape = 0;
    };
    const Uploaded& MeshOf(uint32_t mesh);

    Engine::World& world_;
    InstanceStream instances_;
    GlProgram meshProgram_;
    GlProgram pointProgram_;
    GLuint pointVao_ = 0, pointBuffer_ = 0;
    MeshLibrary meshes_;
    const Engine::RenderFrame* frame_ = nullptr;           // the one being drawn
    std::vector<Uploaded> gpu_;                            // by the frame's mesh index
    std::vector<bool> gpuLooked_;                          // whether gpu_ holds the index's answer
    std::unordered_map<const GpuMesh*, uint32_t> shapes_;  // each uploaded mesh's place
    std::vector<Copy> copies_;                             // by the frame's item index
    struct Seen {
        const Copy* copy;
        float depth;
    };
    std::vector<Seen> order_;       // reused each camera
    std::vector<Batch> batches_;    // reused each camera
    std::vector<Instance> upload_;  // reused each camera
    int drawCalls_ = 0;
    double prepareMs_ = 0;
    GLint uViewProjection_, uExtrude_, uViewport_, uToLight_, uAmbient_;
    GLint uPointViewProjection_, uPixelsPerUnit_;
};

}  // namespace Desktop
