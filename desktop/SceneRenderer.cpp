#include "desktop/SceneRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/gtc/constants.hpp>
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
constexpr int kParticlesEach = 16;

using Clock = std::chrono::steady_clock;
double MillisecondsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

bool Drawn(int layer, const Engine::Camera& camera) {
    return layer < 0 || layer > 31 || (camera.cullingMask >> layer & 1) != 0;
}

Instance InstanceOf(const Engine::MeshRenderer& r) {
    glm::mat4 model = r.transform().LocalToWorld();
    if (MeshLibrary::StretchesToBounds(r)) {
        model = glm::translate(model, r.localBounds.center);
        // A flat box would make a singular normal matrix: keep every axis a hair thick.
        model = glm::scale(model, glm::max(glm::abs(r.localBounds.size), glm::vec3(1e-4f)) *
                                      glm::sign(r.localBounds.size + glm::vec3(1e-9f)));
    }
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    Instance in;
    in.model = model;
    for (int c = 0; c < 3; ++c) in.normal[c] = glm::vec4(normal[c], 0.0f);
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
      meshes_(world, (glGenBuffers(1, &instanceBuffer_), instanceBuffer_)),
      defaultMaterial_(std::make_unique<Engine::Material>()) {
    uViewProjection_ = meshProgram_.Uniform("u_viewProjection");
    uExtrude_ = meshProgram_.Uniform("u_extrude");
    uViewport_ = meshProgram_.Uniform("u_viewport");
    uColor_ = meshProgram_.Uniform("u_color");
    uLit_ = meshProgram_.Uniform("u_lit");
    uToLight_ = meshProgram_.Uniform("u_toLight");
    uAmbient_ = meshProgram_.Uniform("u_ambient");
    glGenVertexArrays(1, &pointVao_);
    glGenBuffers(1, &pointBuffer_);
    glBindVertexArray(pointVao_);
    glBindBuffer(GL_ARRAY_BUFFER, pointBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &instanceBuffer_);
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

void SceneRenderer::Collect() {
    items_.clear();
    blended_.clear();
    for (Engine::MeshRenderer* r : world_.FindObjectsByType<Engine::MeshRenderer>()) {
        if (!r->enabled()) continue;
        const GpuMesh* mesh = meshes_.For(*r);
        if (!mesh) continue;
        Item item;
        item.mesh = mesh;
        item.layer = r->gameObject().layer();
        item.instance = InstanceOf(*r);
        for (size_t s = 0; s < mesh->subMeshCount(); ++s) {
            item.subMesh = static_cast<uint32_t>(s);
            item.material = &MaterialFor(s < r->materials.size() ? r->materials[s] : "");
            (item.material->color.a < 1.0f ? blended_ : items_).push_back(item);
        }
    }
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return std::tie(a.mesh, a.subMesh, a.material) < std::tie(b.mesh, b.subMesh, b.material);
    });
}

void SceneRenderer::Upload(const std::vector<Instance>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t bytes = instances.size() * sizeof(Instance);
    if (instances.size() > instanceCapacity_) {
        instanceCapacity_ = std::max(instances.size(), instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(Instance)),
                     nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

void SceneRenderer::UseMaterial(const Engine::Material& m) {
    glUniform4fv(uColor_, 1, &m.color[0]);
    glUniform1i(uLit_, m.unlit ? 0 : 1);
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
    DrawBlended(camera, vp);
    DrawParticles(camera, vp, size);
}

void SceneRenderer::DrawOpaque(const Engine::Camera& camera) {
    const Clock::time_point filling = Clock::now();
    upload_.clear();
    for (const Item& item : items_)
        if (Drawn(item.layer, camera)) upload_.push_back(item.instance);
    prepareMs_ += MillisecondsSince(filling);
    if (upload_.empty()) return;
    Upload(upload_);
    size_t first = 0, run = 0;
    const Item* head = nullptr;
    auto flush = [&] {
        if (!head || run == 0) return;
        UseMaterial(*head->material);
        head->mesh->Draw(head->subMesh, static_cast<GLsizei>(run), first);
        ++drawCalls_;
        first += run;
        run = 0;
    };
    for (const Item& item : items_) {
        if (!Drawn(item.layer, camera)) continue;
        if (head && (item.mesh != head->mesh || item.subMesh != head->subMesh ||
                     item.material != head->material))
            flush();
        if (run == 0) head = &item;
        ++run;
    }
    flush();
}

void SceneRenderer::DrawBlended(const Engine::Camera& camera, const glm::mat4&) {
    if (blended_.empty()) return;
    std::vector<std::pair<float, const Item*>> order;
    for (const Item& item : blended_)
        if (Drawn(item.layer, camera))
            order.push_back({DepthOf(camera, item.instance.model), &item});
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    upload_.clear();
    for (const auto& [depth, item] : order) upload_.push_back(item->instance);
    if (upload_.empty()) return;
    Upload(upload_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (size_t i = 0; i < order.size(); ++i) {
        UseMaterial(*order[i].second->material);
        order[i].second->mesh->Draw(order[i].second->subMesh, 1, i);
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
            const GpuMesh* mesh = meshes_.For(*r);
            if (!mesh) continue;
            upload_.assign(1, InstanceOf(*r));
            Upload(upload_);
            const auto sub = static_cast<size_t>(std::max(0, t.subMeshIndex));
            // The surface marks the stencil; the pushed-out shell shows only around it.
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_ALWAYS, 1, 0xff);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glDepthMask(GL_FALSE);
            glDisable(GL_DEPTH_TEST);
            mesh->Draw(sub, 1, 0);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glStencilFunc(GL_NOTEQUAL, 1, 0xff);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            glUniform1i(uLit_, 0);
            const bool frontBack = outline->renderStyle == Engine::Outline::RenderStyle::FrontBack;
            if (frontBack && outline->backParameters.enabled) {
                glUniform4fv(uColor_, 1, &outline->backParameters.color[0]);
                glUniform1f(uExtrude_, outline->backParameters.width * pixels);
                mesh->Draw(sub, 1, 0);
                ++drawCalls_;
            }
            if (frontBack) glEnable(GL_DEPTH_TEST);
            glUniform4fv(uColor_, 1, &outline->color[0]);
            glUniform1f(uExtrude_, outline->width * pixels);
            mesh->Draw(sub, 1, 0);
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
        if (!ps->enabled() || !ps->isPlaying() || !Drawn(ps->gameObject().layer(), camera))
            continue;
        const float t = ps->duration > 0 ? std::clamp(ps->time() / ps->duration, 0.0f, 1.0f) : 1;
        const glm::vec3 at = ps->transform().position();
        for (int i = 0; i < kParticlesEach; ++i) {
            // A fixed spray per system: the same sparkles every run.
            const float a = glm::two_pi<float>() * (static_cast<float>(i) + 0.37f) / kParticlesEach;
            const float reach = (0.4f + 0.5f * static_cast<float>((i * 7) % 5) / 4.0f) * t;
            const glm::vec3 p = at + glm::vec3(std::cos(a), std::sin(a), -0.2f) * reach;
            points_.insert(points_.end(), {p.x, p.y, p.z, 1.0f, 0.92f, 0.45f, 1.0f - t});
        }
    }
    if (points_.empty()) return;
    glUseProgram(pointProgram_.id());
    glUniformMatrix4fv(pointProgram_.Uniform("u_viewProjection"), 1, GL_FALSE,
                       &viewProjection[0][0]);
    glUniform1f(pointProgram_.Uniform("u_pointSize"),
                24.0f * static_cast<float>(size.y) /
                    static_cast<float>(std::max(1, world_.platform().screenHeight)));
    glBindVertexArray(pointVao_);
    glBindBuffer(GL_ARRAY_BUFFER, pointBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(points_.size() * sizeof(float)),
                 points_.data(), GL_STREAM_DRAW);
    glEnable(GL_PROGRAM_POINT_SIZE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(points_.size() / 7));
    ++drawCalls_;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glUseProgram(meshProgram_.id());
}

}  // namespace Desktop
