#include "desktop/SceneRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <tuple>

#include "desktop/CameraMatrix.h"
#include "desktop/SceneShaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/Outline.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Desktop {

namespace {

constexpr float kAmbient = 0.45f;
const glm::vec3 kToLight = glm::normalize(glm::vec3(-0.4f, 0.6f, -0.7f));  // above, left, front
constexpr int kPointFloats = 8;                                            // position, colour, size

using Clock = std::chrono::steady_clock;
double MillisecondsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

bool Drawn(int layer, const Engine::Camera& camera) {
    return layer < 0 || layer > 31 || (camera.cullingMask >> layer & 1) != 0;
}

// `primitive`: what r.primitive() says (its mesh name is read once, not every frame).
Instance InstanceOf(const Engine::MeshRenderer& r, std::optional<Engine::Primitive> primitive) {
    glm::mat4 model = r.transform().LocalToWorld();
    float shape = 0.0f;
    if (primitive) {
        shape = ShapeOf(*primitive, r.localBounds.size);
        model = glm::translate(model, r.localBounds.center);
        // A flat box would make a singular normal matrix: keep every axis a hair thick.
        model = glm::scale(model, glm::max(glm::abs(r.localBounds.size), glm::vec3(1e-4f)) *
                                      glm::sign(r.localBounds.size + glm::vec3(1e-9f)));
    }
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    Instance in;
    in.model = model;
    for (int c = 0; c < 3; ++c) in.normal[c] = glm::vec4(normal[c], 0.0f);
    in.shape = shape;
    return in;
}

Instance Flat(Instance in, const glm::vec4& color) {
    in.color = color;
    in.lit = 0.0f;
    return in;
}

float DepthOf(const Engine::Camera& camera, const glm::mat4& model) {
    return glm::dot(glm::vec3(model[3]) - camera.transform().position(),
                    camera.transform().forward());
}

}  // namespace

SceneRenderer::SceneRenderer(Engine::World& world)
    : world_(world),
      meshProgram_(SceneShaders::kMeshVertex, SceneShaders::kMeshFragment),
      pointProgram_(SceneShaders::kPointVertex, SceneShaders::kPointFragment),
      meshes_(world, instances_.buffer()),
      defaultMaterial_(std::make_unique<Engine::Material>()) {
    uViewProjection_ = meshProgram_.Uniform("u_viewProjection");
    uExtrude_ = meshProgram_.Uniform("u_extrude");
    uViewport_ = meshProgram_.Uniform("u_viewport");
    uToLight_ = meshProgram_.Uniform("u_toLight");
    uAmbient_ = meshProgram_.Uniform("u_ambient");
    uPointViewProjection_ = pointProgram_.Uniform("u_viewProjection");
    uPixelsPerUnit_ = pointProgram_.Uniform("u_pixelsPerUnit");
    glGenVertexArrays(1, &pointVao_);
    glGenBuffers(1, &pointBuffer_);
    glBindVertexArray(pointVao_);
    glBindBuffer(GL_ARRAY_BUFFER, pointBuffer_);
    constexpr GLsizei stride = kPointFloats * sizeof(float);
    const GLint widths[3] = {3, 4, 1};
    for (GLuint a = 0, at = 0; a < 3; at += static_cast<GLuint>(widths[a]), ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, widths[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(static_cast<uintptr_t>(at * sizeof(float))));
    }
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &pointBuffer_);
    glDeleteVertexArrays(1, &pointVao_);
}

const Engine::Material& SceneRenderer::MaterialFor(const std::string& key) {
    if (key.empty()) return *defaultMaterial_;
    auto found = materials_.find(key);
    if (found == materials_.end())  // a missing key is looked up once, not every frame
        found = materials_.emplace(key, Engine::Material::Load(world_, key)).first;
    return found->second ? *found->second : *defaultMaterial_;
}

const SceneRenderer::Resolved& SceneRenderer::Resolve(const Engine::MeshRenderer& r) {
    // Keyed by address but checked by content: a renderer made where a gone one was, with
    // other looks, resolves afresh.
    Resolved& e = resolved_[&r];
    if (e.seen == 0 || e.mesh != r.mesh || e.size != r.localBounds.size ||
        e.materials != r.materials) {
        e.mesh = r.mesh;
        e.size = r.localBounds.size;
        e.materials = r.materials;
        e.gpu = meshes_.For(r);
        e.primitive = r.primitive();
        e.looks.clear();
        for (size_t s = 0; e.gpu && s < e.gpu->subMeshCount(); ++s)
            e.looks.push_back(&MaterialFor(s < r.materials.size() ? r.materials[s] : ""));
    }
    e.seen = frame_;
    return e;
}

void SceneRenderer::Collect() {
    ++frame_;
    items_.clear();
    blended_.clear();
    size_t renderers = 0;
    for (Engine::MeshRenderer* r : world_.FindObjectsByType<Engine::MeshRenderer>()) {
        if (!r->enabled()) continue;
        ++renderers;
        const Resolved& found = Resolve(*r);
        if (!found.gpu) continue;
        Item item;
        item.mesh = found.gpu;
        item.layer = r->gameObject().layer();
        item.instance = InstanceOf(*r, found.primitive);
        for (size_t s = 0; s < found.looks.size(); ++s) {
            const Engine::Material& m = *found.looks[s];
            item.subMesh = static_cast<uint32_t>(s);
            item.instance.color = m.color;
            item.instance.lit = m.unlit ? 0.0f : 1.0f;
            (m.color.a < 1.0f ? blended_ : items_).push_back(item);
        }
    }
    if (resolved_.size() > 2 * renderers + 64)
        std::erase_if(resolved_, [&](const auto& e) { return e.second.seen != frame_; });
}

void SceneRenderer::Draw(const Viewport& into) {
    drawCalls_ = 0;
    const glm::vec4 bg = background();
    const glm::ivec2 size(into.width, into.height);
    glViewport(into.x, into.y, into.width, into.height);
    // Every clear stays inside the screen: the window's bars are not ours.
    glEnable(GL_SCISSOR_TEST);
    glScissor(into.x, into.y, into.width, into.height);
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    const Clock::time_point collecting = Clock::now();
    Collect();
    prepareMs_ = MillisecondsSince(collecting);
    for (Engine::Camera* camera : world_.FindObjectsByType<Engine::Camera>())
        if (camera->enabled()) DrawCamera(*camera, size);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    glUseProgram(0);
}

void SceneRenderer::DrawCamera(const Engine::Camera& camera, glm::ivec2 size) {
    glClear(GL_DEPTH_BUFFER_BIT);
    const glm::mat4 vp = ViewProjection(camera);
    glUseProgram(meshProgram_.id());
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, &vp[0][0]);
    glUniform1f(uExtrude_, 0.0f);
    glUniform2f(uViewport_, static_cast<float>(size.x), static_cast<float>(size.y));
    glUniform3fv(uToLight_, 1, &kToLight[0]);
    glUniform1f(uAmbient_, kAmbient);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // The camera's view is not mirrored, so outward faces turn clockwise on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    DrawOpaque(camera);
    DrawOutlines(camera, size);
    DrawBlended(camera);
    DrawParticles(camera, vp, size);
}

void SceneRenderer::DrawOpaque(const Engine::Camera& camera) {
    const Clock::time_point filling = Clock::now();
    order_.clear();
    for (Item& item : items_) {
        if (!Drawn(item.layer, camera)) continue;
        item.depth = DepthOf(camera, item.instance.model);
        order_.push_back(&item);
    }
    // One batch per sub-mesh, its copies near to far; the batch with the nearest copy first.
    std::sort(order_.begin(), order_.end(), [](const Item* a, const Item* b) {
        return std::tie(a->mesh, a->subMesh, a->depth) < std::tie(b->mesh, b->subMesh, b->depth);
    });
    batches_.clear();
    for (size_t i = 0; i < order_.size(); ++i)
        if (i == 0 || order_[i]->mesh != order_[i - 1]->mesh ||
            order_[i]->subMesh != order_[i - 1]->subMesh)
            batches_.push_back({i, i + 1});
        else
            batches_.back().to = i + 1;
    std::sort(batches_.begin(), batches_.end(), [&](const Batch& a, const Batch& b) {
        return order_[a.from]->depth < order_[b.from]->depth;
    });
    upload_.clear();
    for (const Batch& b : batches_)
        for (size_t i = b.from; i < b.to; ++i) upload_.push_back(order_[i]->instance);
    prepareMs_ += MillisecondsSince(filling);
    size_t first = instances_.Append(upload_.data(), upload_.size());
    for (const Batch& b : batches_) {
        const Item& head = *order_[b.from];
        head.mesh->Draw(head.subMesh, static_cast<GLsizei>(b.to - b.from), first);
        first += b.to - b.from;
        ++drawCalls_;
    }
}

void SceneRenderer::DrawBlended(const Engine::Camera& camera) {
    if (blended_.empty()) return;
    const Clock::time_point filling = Clock::now();
    order_.clear();
    for (Item& item : blended_) {
        if (!Drawn(item.layer, camera)) continue;
        item.depth = DepthOf(camera, item.instance.model);
        order_.push_back(&item);
    }
    std::stable_sort(order_.begin(), order_.end(),
                     [](const Item* a, const Item* b) { return a->depth > b->depth; });
    upload_.clear();
    for (const Item* item : order_) upload_.push_back(item->instance);
    prepareMs_ += MillisecondsSince(filling);
    if (upload_.empty()) return;
    const size_t first = instances_.Append(upload_.data(), upload_.size());
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Copies of one sub-mesh next to each other in the far-to-near order share a draw: an
    // instanced draw keeps its copies in order.
    for (size_t i = 0, run = 1; i < order_.size(); i += run) {
        run = 1;
        while (i + run < order_.size() && order_[i + run]->mesh == order_[i]->mesh &&
               order_[i + run]->subMesh == order_[i]->subMesh)
            ++run;
        order_[i]->mesh->Draw(order_[i]->subMesh, static_cast<GLsizei>(run), first + i);
        ++drawCalls_;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::DrawOutlines(const Engine::Camera& camera, glm::ivec2 size) {
    const float pixels = static_cast<float>(size.y) /
                         static_cast<float>(std::max(1, world_.platform().screenHeight));
    for (Engine::Outline* outline : world_.FindObjectsByType<Engine::Outline>()) {
        if (!outline->enabled()) continue;
        for (const Engine::Outline::Target& t : outline->targets()) {
            Engine::MeshRenderer* r = t.renderer.get();
            if (!r || !r->isActiveAndEnabled() || !Drawn(r->gameObject().layer(), camera)) continue;
            const Resolved& found = Resolve(*r);
            const GpuMesh* mesh = found.gpu;
            if (!mesh) continue;
            // The surface, then the back and front shells in their colours.
            const Instance surface = InstanceOf(*r, found.primitive);
            const Instance three[3] = {surface, Flat(surface, outline->backParameters.color),
                                       Flat(surface, outline->color)};
            const size_t first = instances_.Append(three, 3);
            const auto sub = static_cast<size_t>(std::max(0, t.subMeshIndex));
            // The surface marks the stencil; the pushed-out shell shows only around it.
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_ALWAYS, 1, 0xff);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glDepthMask(GL_FALSE);
            glDisable(GL_DEPTH_TEST);
            mesh->Draw(sub, 1, first);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glStencilFunc(GL_NOTEQUAL, 1, 0xff);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            const bool frontBack = outline->renderStyle == Engine::Outline::RenderStyle::FrontBack;
            if (frontBack && outline->backParameters.enabled) {
                glUniform1f(uExtrude_, outline->backParameters.width * pixels);
                mesh->Draw(sub, 1, first + 1);
                ++drawCalls_;
            }
            if (frontBack) glEnable(GL_DEPTH_TEST);
            glUniform1f(uExtrude_, outline->width * pixels);
            mesh->Draw(sub, 1, first + 2);
            drawCalls_ += 2;
            glUniform1f(uExtrude_, 0.0f);
            glClear(GL_STENCIL_BUFFER_BIT);
            glDisable(GL_STENCIL_TEST);
            glEnable(GL_DEPTH_TEST);
            glDepthMask(GL_TRUE);
        }
    }
}

void SceneRenderer::DrawParticles(const Engine::Camera& camera, const glm::mat4& viewProjection,
                                  glm::ivec2 size) {
    points_.clear();
    for (Engine::ParticleSystem* ps : world_.FindObjectsByType<Engine::ParticleSystem>()) {
        if (!ps->enabled() || !Drawn(ps->gameObject().layer(), camera)) continue;
        for (const Engine::ParticleSystem::Particle& p : ps->particles())
            points_.insert(points_.end(), {p.position.x, p.position.y, p.position.z, p.color.r,
                                           p.color.g, p.color.b, p.color.a, p.size});
    }
    if (points_.empty()) return;
    glUseProgram(pointProgram_.id());
    glUniformMatrix4fv(uPointViewProjection_, 1, GL_FALSE, &viewProjection[0][0]);
    // A world unit's pixels at a clip w of 1: half the buffer's height over the view's half.
    glUniform1f(uPixelsPerUnit_, Projection(camera)[1][1] * static_cast<float>(size.y) * 0.5f);
    glBindVertexArray(pointVao_);
    glBindBuffer(GL_ARRAY_BUFFER, pointBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(points_.size() * sizeof(float)),
                 points_.data(), GL_STREAM_DRAW);
    glEnable(GL_PROGRAM_POINT_SIZE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(points_.size() / kPointFloats));
    ++drawCalls_;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glUseProgram(meshProgram_.id());
}

}  // namespace Desktop
