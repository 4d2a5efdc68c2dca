/*
 * Gathers what each enabled camera should draw into one frame that is reused from build to build.
 * Build first lists one item per sub-mesh of every enabled renderer, then fills a view per camera
 * whose opaque and blended entries point into that list by index. Mesh indices and materials are
 * cached per renderer by Resolve, which both the item pass and the outline pass go through. The
 * returned frame is the list's own member, so the next Build overwrites it.
 */
#include "engine/render/RenderList.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/Outline.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraMatrix.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {

// Stops the build if padding or a new member changes the size from eight packed floats.
static_assert(sizeof(RenderParticle) == 8 * sizeof(float));

namespace {

// Layers outside 0 to 31 have no bit in the mask and count as seen; testing them first also avoids
// an out-of-range shift. A mask of 5 shows layers 0 and 2.
bool Sees(const Camera& camera, int layer) {
    return layer < 0 || layer > 31 || (camera.cullingMask >> layer & 1) != 0;
}

// Measured to the model's origin, not its nearest surface: the box centre for a primitive, the
// object's own origin for a mesh file. Negative means behind the camera.
float DepthOf(const Camera& camera, const glm::mat4& model) {
    return glm::dot(glm::vec3(model[3]) - camera.transform().position(),
                    camera.transform().forward());
}

// The item of a renderer's sub-mesh, before its look.
RenderItem ItemOf(const MeshRenderer& r, uint32_t mesh, bool primitive) {
    RenderItem item;
    item.mesh = mesh;
    item.model = r.transform().LocalToWorld();
    item.layer = r.gameObject().layer();
    if (primitive) {
        const glm::vec3 size = r.localBounds.size;
        item.stretch = size;
        // Vertices are scaled first, then moved to the box centre, then placed by the object's
        // transform. Size (2, 0, 2) scales by (2, 0.0001, 2): the added 1e-9 makes the sign of a
        // zero size +1, as sign(0) would flatten the axis again. A negative size keeps its sign
        // and mirrors the shape.
        item.model = glm::translate(item.model, r.localBounds.center);
        // A flat box would make a singular normal matrix: keep every axis a hair thick.
        item.model = glm::scale(item.model, glm::max(glm::abs(size), glm::vec3(1e-4f)) *
                                                glm::sign(size + glm::vec3(1e-9f)));
    }
    return item;
}

}  // namespace

RenderList::RenderList(World& world)
    : world_(world), defaultMaterial_(std::make_shared<const Material>()) {}

RenderList::~RenderList() = default;

RenderList& RenderList::Of(World& world) { return world.service<RenderList>(); }

// Never returns null, which lets Build read a look without checking it.
std::shared_ptr<const Material> RenderList::MaterialFor(const std::string& key) {
    if (key.empty()) return defaultMaterial_;
    std::shared_ptr<const Material> found = Material::Load(world_, key);
    return found ? found : defaultMaterial_;
}

std::optional<uint32_t> RenderList::MeshIndex(const MeshRenderer& r) {
    const std::optional<Primitive> p = r.primitive();
    const std::string key = p ? r.mesh : "file:" + r.mesh;
    auto found = meshIndices_.find(key);
    if (found != meshIndices_.end()) return found->second;
    // The empty slot is stored before loading, so a file that fails stays recorded as having no
    // mesh and is not loaded again.
    std::optional<uint32_t>& slot = meshIndices_[key];
    RenderMesh mesh{r.mesh, p, 1};
    if (!p) {
        const std::shared_ptr<Mesh> file = Mesh::Load(world_, r.mesh);
        if (!file) return slot;  // logged by the load, once
        mesh.subMeshes = file->subMeshes.size();
    }
    // Indices stay valid across builds because meshes are only ever appended, never cleared with
    // the items.
    slot = static_cast<uint32_t>(frame_.meshes.size());
    frame_.meshes.push_back(std::move(mesh));
    return slot;
}

const RenderList::Resolved& RenderList::Resolve(const MeshRenderer& r) {
    // Keyed by address but checked by content: a renderer made where a gone one was, with
    // other looks, resolves afresh.
    Resolved& e = resolved_[&r];
    // A stamp of 0 marks an entry just created; Build raises its counter before resolving, so a
    // resolved entry carries at least 1.
    if (e.seen == 0 || e.mesh != r.mesh || e.size != r.localBounds.size ||
        e.materials != r.materials) {
        e.mesh = r.mesh;
        e.size = r.localBounds.size;
        e.materials = r.materials;
        e.meshIndex = MeshIndex(r);
        e.looks.clear();
        // There is one look per sub-mesh, whatever the number of materials: three sub-meshes with
        // one material get that one and two defaults, and surplus materials are ignored. Without a
        // mesh the list is empty.
        const size_t subMeshes = e.meshIndex ? frame_.meshes[*e.meshIndex].subMeshes : 0;
        for (size_t s = 0; s < subMeshes; ++s)
            e.looks.push_back(MaterialFor(s < r.materials.size() ? r.materials[s] : ""));
    }
    e.seen = builds_;
    return e;
}

const RenderFrame& RenderList::Build() {
    ++builds_;
    frame_.items.clear();
    frame_.screenHeight = world_.platform().screenHeight;
    size_t renderers = 0;
    for (MeshRenderer* r : world_.FindObjectsByType<MeshRenderer>()) {
        if (!r->enabled()) continue;
        ++renderers;
        const Resolved& found = Resolve(*r);
        if (!found.meshIndex) continue;
        RenderItem item =
            ItemOf(*r, *found.meshIndex, frame_.meshes[*found.meshIndex].primitive.has_value());
        for (size_t s = 0; s < found.looks.size(); ++s) {
            item.subMesh = static_cast<uint32_t>(s);
            // Colour and unlit are copied from the material at each build, so a change made to the
            // cached asset itself shows without resolving again.
            item.color = found.looks[s]->color;
            item.unlit = found.looks[s]->unlit;
            frame_.items.push_back(item);
        }
    }
    size_t view = 0;
    // Each scan walks every component: once a Build, and only when a camera draws.
    std::vector<ParticleSystem*> particles;
    std::vector<Outline*> outlines;
    for (Camera* camera : world_.FindObjectsByType<Camera>()) {
        if (!camera->enabled()) continue;
        if (view == 0) {
            particles = world_.FindObjectsByType<ParticleSystem>();
            outlines = world_.FindObjectsByType<Outline>();
        }
        // Views left from the last build are refilled in place, which keeps their lists' storage;
        // the resize after the loop drops those of cameras no longer drawing.
        if (view == frame_.views.size()) frame_.views.emplace_back();
        Gather(*camera, particles, frame_.views[view]);
        GatherOutlines(*camera, outlines, frame_.views[view]);
        ++view;
    }
    frame_.views.resize(view);
    // Runs after the outline pass, so that renderers it resolved carry this build's stamp too.
    // Stale entries may pile up until the limit: with 100 renderers, the sweep waits for more than
    // 264 entries.
    if (resolved_.size() > 2 * renderers + 64)
        std::erase_if(resolved_, [&](const auto& e) { return e.second.seen != builds_; });
    return frame_;
}

void RenderList::Gather(const Camera& camera, const std::vector<ParticleSystem*>& particles,
                        RenderView& view) const {
    view.viewProjection = ViewProjection(camera);
    // This is the vertical scale of the projection: 1 / tan(half the field of view), or 1 /
    // orthographicSize, so 0.2 for a size of 5.
    view.projectionScale = Projection(camera)[1][1];
    view.opaque.clear();
    view.blended.clear();
    // Entries keep the order of the items; the depth is stored beside each index, but nothing is
    // sorted here. An alpha of exactly 1 counts as opaque.
    for (uint32_t i = 0; i < frame_.items.size(); ++i) {
        const RenderItem& item = frame_.items[i];
        if (!Sees(camera, item.layer)) continue;
        (item.color.a < 1.0f ? view.blended : view.opaque)
            .push_back({i, DepthOf(camera, item.model)});
    }
    view.particles.clear();
    for (const ParticleSystem* ps : particles) {
        if (!ps->enabled() || !Sees(camera, ps->gameObject().layer())) continue;
        for (const ParticleSystem::Particle& p : ps->particles())
            view.particles.push_back({p.position, p.color, p.size});
    }
}

void RenderList::GatherOutlines(const Camera& camera, const std::vector<Outline*>& outlines,
                                RenderView& view) {
    view.outlines.clear();
    for (const Outline* outline : outlines) {
        if (!outline->enabled()) continue;
        for (const Outline::Target& t : outline->targets()) {
            const MeshRenderer* r = t.renderer.get();
            if (!r || !r->isActiveAndEnabled() || !Sees(camera, r->gameObject().layer())) continue;
            // Usually a cache hit from the item pass, but it may still add an entry or a mesh, so
            // this method can't be const as Gather is.
            const Resolved& found = Resolve(*r);
            if (!found.meshIndex) continue;
            RenderOutline o;
            o.surface =
                ItemOf(*r, *found.meshIndex, frame_.meshes[*found.meshIndex].primitive.has_value());
            // A negative index means the first sub-mesh here; cast unclamped, -1 would become
            // 4294967295.
            o.surface.subMesh = static_cast<uint32_t>(std::max(0, t.subMeshIndex));
            o.color = outline->color;
            o.width = outline->width;
            o.frontBack = outline->renderStyle == Outline::RenderStyle::FrontBack;
            // The back colour and width are filled in regardless, and count only when this flag is
            // set.
            o.back = o.frontBack && outline->backParameters.enabled;
            o.backColor = outline->backParameters.color;
            o.backWidth = outline->backParameters.width;
            view.outlines.push_back(o);
        }
    }
}

}  // namespace Engine
