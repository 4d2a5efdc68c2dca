#pragma once
// The 3D scene of a world as plain render items (RenderList::Of(world).Build()): one item per
// drawn sub-mesh of every enabled mesh renderer on an active object, with its material's colour
// and light, and for each enabled camera, in creation order, what it sees through its culling
// mask: the items with their depth, the outlines and the particles. Reads the models and nothing
// else, so a test builds the same frame the window draws.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Mesh.h"

namespace Engine {

class Camera;
class Material;
class MeshRenderer;
class Outline;
class ParticleSystem;
class World;

// A shape the backend uploads once: a built-in primitive, or the mesh file of `key`.
struct RenderMesh {
    std::string key;
    std::optional<Primitive> primitive;
    size_t subMeshes = 1;
};

// One sub-mesh of one renderer as drawn.
struct RenderItem {
    uint32_t mesh = 0;  // index in RenderFrame::meshes
    uint32_t subMesh = 0;
    glm::mat4 model{1.0f};    // object to world; a primitive's unit shape stretched to its bounds
    glm::vec3 stretch{0.0f};  // the bounds a primitive is stretched to; 0 for a mesh file
    glm::vec4 color{1.0f};    // rgba, 0 to 1; alpha below 1 draws blended
    bool unlit = false;
    int layer = 0;
};

// An item one camera sees, at its depth in world units along the camera's forward axis.
struct SeenItem {
    uint32_t item = 0;  // index in RenderFrame::items
    float depth = 0.0f;
};

// A sub-mesh drawn with an outline around it (see Outline.h).
struct RenderOutline {
    RenderItem surface;
    glm::vec4 color{1.0f};
    float width = 0.0f;  // platform screen pixels
    bool frontBack = false;
    bool back = false;  // the hidden parts too, in backColor and backWidth
    glm::vec4 backColor{1.0f};
    float backWidth = 0.0f;
};

// A particle as drawn: 8 floats, so a list of them uploads as it is.
struct RenderParticle {
    glm::vec3 position{0.0f};
    glm::vec4 color{1.0f};
    float size = 0.0f;  // world units across
};

struct RenderView {
    glm::mat4 viewProjection{1.0f};  // world to clip (CameraMatrix.h)
    float projectionScale = 1.0f;    // clip units per view unit up, at a clip w of 1
    std::vector<SeenItem> opaque;    // in item order
    std::vector<SeenItem> blended;   // in item order
    std::vector<RenderOutline> outlines;
    std::vector<RenderParticle> particles;
};

struct RenderFrame {
    std::vector<RenderMesh> meshes;  // only grows: an index names one shape for the list's life
    std::vector<RenderItem> items;
    std::vector<RenderView> views;  // one per enabled camera, in creation order
    int screenHeight = 0;           // the platform's, in pixels (outline widths are of it)
};

class RenderList {
  public:
    explicit RenderList(World& world);
    ~RenderList();
    // The render list of a world.
    static RenderList& Of(World& world);

    // The scene as it stands; valid until the next Build.
    const RenderFrame& Build();
    // The frame of the last Build.
    const RenderFrame& frame() const { return frame_; }

  private:
    // What a renderer's mesh and materials resolved to, kept while they stay the same.
    struct Resolved {
        std::string mesh;
        glm::vec3 size{0.0f};
        std::vector<std::string> materials;
        std::optional<uint32_t> meshIndex;  // none: its mesh file is missing
        // One per sub-mesh, held: releasing unused assets must not free one still drawn.
        std::vector<std::shared_ptr<const Material>> looks;
        uint64_t seen = 0;  // the last Build that met it
    };
    const Resolved& Resolve(const MeshRenderer& r);
    std::optional<uint32_t> MeshIndex(const MeshRenderer& r);
    std::shared_ptr<const Material> MaterialFor(const std::string& key);
    void Gather(const Camera& camera, const std::vector<ParticleSystem*>& particles,
                RenderView& view) const;
    void GatherOutlines(const Camera& camera, const std::vector<Outline*>& outlines,
                        RenderView& view);

    World& world_;
    RenderFrame frame_;
    std::unordered_map<std::string, std::optional<uint32_t>> meshIndices_;
    std::shared_ptr<const Material> defaultMaterial_;
    std::unordered_map<const MeshRenderer*, Resolved> resolved_;
    uint64_t builds_ = 0;
};

}  // namespace Engine
