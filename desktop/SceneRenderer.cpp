/*
 * Turns the engine's render frame into instanced GL draws, one camera view after another. Draw
 * clears the viewport, builds the frame and has Prepare make one copy per render item; DrawView
 * then runs the opaque, outline, blended and particle passes in that order. The passes share the
 * scratch vectors and the GL state, so each one puts back the depth mask and the tests it changed.
 * The frame pointer is set only while Draw runs, and the passes hold pointers into the copies,
 * which must therefore not grow until the views are done.
 */
#include "desktop/SceneRenderer.h"

#include <algorithm>
#include <chrono>
#include <tuple>

#include "desktop/SceneShaders.h"
#include "engine/render/RenderList.h"

namespace Desktop {

namespace {

// The light that a face turned away from the lamp still gets. The shader adds the other 0.55 by
// the cosine: a cosine of 0.5 gives 0.45 + 0.55 * 0.5 = 0.725.
constexpr float kAmbient = 0.45f;
const glm::vec3 kToLight = glm::normalize(glm::vec3(-0.4f, 0.6f, -0.7f));  // above, left, front
constexpr int kPointFloats = 8;                                            // position, colour, size
// DrawParticles uploads the particles as raw bytes, so their size must match the stride set in the
// constructor.
static_assert(sizeof(Engine::RenderParticle) == kPointFloats * sizeof(float));

using Clock = std::chrono::steady_clock;
double MillisecondsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// The inverse transpose keeps normals perpendicular to their surface under uneven scaling: a scale
// of (2, 1, 1) turns the normal (1, 1, 0) into (0.5, 1, 0), which the shader normalises. A shape
// of 0 leaves the mesh's own positions unchanged, since the shader multiplies the shape deltas by
// it.
Instance InstanceOf(const Engine::RenderItem& item, const Engine::RenderMesh& mesh) {
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
    Instance in;
    in.model = item.model;
    for (int c = 0; c < 3; ++c) in.normal[c] = glm::vec4(normal[c], 0.0f);
    in.shape = mesh.primitive ? ShapeOf(*mesh.primitive, item.stretch) : 0.0f;
    in.color = item.color;
    in.lit = item.unlit ? 0.0f : 1.0f;
    return in;
}

Instance Flat(Instance in, const glm::vec4& color) {
    in.color = color;
    in.lit = 0.0f;
    return in;
}

}  // namespace

// Members are built in the order of their declaration, so the instance stream exists before the
// mesh library takes its buffer.
SceneRenderer::SceneRenderer(Engine::World& world)
    : world_(world),
      meshProgram_(SceneShaders::kMeshVertex, SceneShaders::kMeshFragment),
      pointProgram_(SceneShaders::kPointVertex, SceneShaders::kPointFragment),
      meshes_(world, instances_.buffer()) {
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
    // The offset must advance before the index does, as it reads the width of the attribute just
    // set: the attributes start at floats 0, 3 and 7, which is bytes 0, 12 and 28 of a 32-byte
    // stride.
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

// Looks a mesh index up once and keeps the answer over later frames, so an index must go on
// meaning the same mesh. The reference holds only until a call that grows the table.
const SceneRenderer::Uploaded& SceneRenderer::MeshOf(uint32_t mesh) {
    if (mesh >= gpu_.size()) {
        gpu_.resize(frame_->meshes.size());
        gpuLooked_.resize(frame_->meshes.size(), false);
    }
    // A separate flag is needed because null is a valid answer: a mesh with nothing to draw is not
    // looked up again.
    if (!gpuLooked_[mesh]) {
        const GpuMesh* uploaded = meshes_.For(frame_->meshes[mesh]);
        // Heap addresses differ from run to run: shapes are ordered by when they came.
        const uint32_t shape =
            shapes_.try_emplace(uploaded, static_cast<uint32_t>(shapes_.size())).first->second;
        // The map's size is taken before the insertion, so new meshes get places 0, 1, 2 and so
        // on. Two indices that lead to the same uploaded mesh get the same place and can share a
        // batch.
        gpu_[mesh] = {uploaded, shape};
        gpuLooked_[mesh] = true;
    }
    return gpu_[mesh];
}

// Items without a mesh get a copy too, because the views refer to items by index and the positions
// must match.
void SceneRenderer::Prepare() {
    copies_.clear();
    for (const Engine::RenderItem& item : frame_->items) {
        const Uploaded& mesh = MeshOf(item.mesh);
        copies_.push_back(
            {mesh.mesh, mesh.shape, item.subMesh, InstanceOf(item, frame_->meshes[item.mesh])});
    }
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
    // Has to be set before Prepare, which reads it, as do MeshOf and DrawOutlines.
    frame_ = &Engine::RenderList::Of(world_).Build();
    Prepare();
    // Starts the sum afresh; DrawOpaque and DrawBlended add their share for each view.
    prepareMs_ = MillisecondsSince(collecting);
    for (const Engine::RenderView& view : frame_->views) DrawView(view, size);
    frame_ = nullptr;
    // Left on, the scissor would also clip later clears and blits in the window.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    glUseProgram(0);
}

void SceneRenderer::DrawView(const Engine::RenderView& view, glm::ivec2 size) {
    // Each camera starts with empty depth, so a later view draws over an earlier one whatever the
    // distances. The colour stays.
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(meshProgram_.id());
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, &view.viewProjection[0][0]);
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
    DrawOpaque(view);
    DrawOutlines(view, size);
    DrawBlended(view);
    DrawParticles(view, size);
}

void SceneRenderer::DrawOpaque(const Engine::RenderView& view) {
    const Clock::time_point filling = Clock::now();
    order_.clear();
    for (const Engine::SeenItem& seen : view.opaque)
        if (copies_[seen.item].mesh) order_.push_back({&copies_[seen.item], seen.depth});
    // One batch per sub-mesh, its copies near to far; the batch with the nearest copy first.
    // Equal depths keep the items' order, so coplanar faces resolve alike in every run.
    std::stable_sort(order_.begin(), order_.end(), [](const Seen& a, const Seen& b) {
        return std::tie(a.copy->shape, a.copy->subMesh, a.depth) <
               std::tie(b.copy->shape, b.copy->subMesh, b.depth);
    });
    const auto sameShape = [&](size_t i, size_t j) {
        return order_[i].copy->shape == order_[j].copy->shape &&
               order_[i].copy->subMesh == order_[j].copy->subMesh;
    };
    // With copies A at depth 5, B at 3 and A at 9, the sort gives A5, A9, B3 and the batches [0,
    // 2) and [2, 3). Ordering batches by their first, nearest copy puts B ahead, so the upload is
    // B3, A5, A9 and takes two draws.
    batches_.clear();
    for (size_t i = 0; i < order_.size(); ++i)
        if (i == 0 || !sameShape(i, i - 1))
            batches_.push_back({i, i + 1});
        else
            batches_.back().to = i + 1;
    std::stable_sort(batches_.begin(), batches_.end(), [&](const Batch& a, const Batch& b) {
        return order_[a.from].depth < order_[b.from].depth;
    });
    // Instances go up in batch order, not in the order of the sorted copies, so that each batch is
    // one contiguous range and the running index below finds it.
    upload_.clear();
    for (const Batch& b : batches_)
        for (size_t i = b.from; i < b.to; ++i) upload_.push_back(order_[i].copy->instance);
    prepareMs_ += MillisecondsSince(filling);
    size_t first = instances_.Append(upload_.data(), upload_.size());
    for (const Batch& b : batches_) {
        // Any copy could stand for its batch, as all of them share the mesh and sub-mesh.
        const Copy& head = *order_[b.from].copy;
        head.mesh->Draw(head.subMesh, static_cast<GLsizei>(b.to - b.from), first);
        first += b.to - b.from;
        ++drawCalls_;
    }
}

void SceneRenderer::DrawBlended(const Engine::RenderView& view) {
    if (view.blended.empty()) return;
    const Clock::time_point filling = Clock::now();
    order_.clear();
    for (const Engine::SeenItem& seen : view.blended)
        if (copies_[seen.item].mesh) order_.push_back({&copies_[seen.item], seen.depth});
    // Blending needs what lies behind to be drawn already, so distance alone decides here and
    // batching takes what is left. Equal depths keep the view's order.
    std::stable_sort(order_.begin(), order_.end(),
                     [](const Seen& a, const Seen& b) { return a.depth > b.depth; });
    upload_.clear();
    for (const Seen& s : order_) upload_.push_back(s.copy->instance);
    prepareMs_ += MillisecondsSince(filling);
    // The view can list blended items of which none has a mesh.
    if (upload_.empty()) return;
    const size_t first = instances_.Append(upload_.data(), upload_.size());
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still tested against the opaque depth but write none, so they cannot
    // hide the particles drawn after them.
    glDepthMask(GL_FALSE);
    // Copies of one sub-mesh next to each other in the far-to-near order share a draw: an
    // instanced draw keeps its copies in order.
    for (size_t i = 0, run = 1; i < order_.size(); i += run) {
        run = 1;
        while (i + run < order_.size() && order_[i + run].copy->mesh == order_[i].copy->mesh &&
               order_[i + run].copy->subMesh == order_[i].copy->subMesh)
            ++run;
        order_[i].copy->mesh->Draw(order_[i].copy->subMesh, static_cast<GLsizei>(run), first + i);
        ++drawCalls_;
    }
    // glClear obeys the depth mask, so the next view's depth clear would do nothing if this stayed
    // off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::DrawOutlines(const Engine::RenderView& view, glm::ivec2 size) {
    // Outline widths are in pixels of the engine's screen. With a screen height of 1920 and a
    // viewport 960 high the factor is 0.5, and a width of 4 becomes 2 framebuffer pixels.
    const float pixels =
        static_cast<float>(size.y) / static_cast<float>(std::max(1, frame_->screenHeight));
    for (const Engine::RenderOutline& o : view.outlines) {
        const GpuMesh* mesh = MeshOf(o.surface.mesh).mesh;
        if (!mesh) continue;
        // The surface, then the back and front shells in their colours.
        const Instance surface = InstanceOf(o.surface, frame_->meshes[o.surface.mesh]);
        const Instance three[3] = {surface, Flat(surface, o.backColor), Flat(surface, o.color)};
        const size_t first = instances_.Append(three, 3);
        const size_t sub = o.surface.subMesh;
        // The surface marks the stencil; the pushed-out shell shows only around it.
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, 1, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_FALSE);
        // With the depth test off the whole silhouette marks the stencil, even the parts behind
        // other things, so neither shell can colour the inside of the shape.
        glDisable(GL_DEPTH_TEST);
        mesh->Draw(sub, 1, first);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilFunc(GL_NOTEQUAL, 1, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        if (o.back) {
            glUniform1f(uExtrude_, o.backWidth * pixels);
            mesh->Draw(sub, 1, first + 1);
            ++drawCalls_;
        }
        // Tested against depth, the front shell covers only the unhidden part of the outline, and
        // a back shell drawn before it keeps its colour where something stands in front.
        if (o.frontBack) glEnable(GL_DEPTH_TEST);
        glUniform1f(uExtrude_, o.width * pixels);
        mesh->Draw(sub, 1, first + 2);
        drawCalls_ += 2;
        glUniform1f(uExtrude_, 0.0f);
        // Clears the marks so that the next outline is not cut by this one's silhouette.
        glClear(GL_STENCIL_BUFFER_BIT);
        glDisable(GL_STENCIL_TEST);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
    }
}

void SceneRenderer::DrawParticles(const Engine::RenderView& view, glm::ivec2 size) {
    if (view.particles.empty()) return;
    glUseProgram(pointProgram_.id());
    glUniformMatrix4fv(uPointViewProjection_, 1, GL_FALSE, &view.viewProjection[0][0]);
    // A world unit's pixels at a clip w of 1: half the buffer's height over the view's half.
    glUniform1f(uPixelsPerUnit_, view.projectionScale * static_cast<float>(size.y) * 0.5f);
    glBindVertexArray(pointVao_);
    // The vertex array does not record this binding, and glBufferData writes to whatever buffer is
    // bound here.
    glBindBuffer(GL_ARRAY_BUFFER, pointBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(view.particles.size() * sizeof(Engine::RenderParticle)),
                 view.particles.data(), GL_STREAM_DRAW);
    // Without this, GL ignores the size that the vertex shader writes.
    glEnable(GL_PROGRAM_POINT_SIZE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Particles are drawn in list order, unsorted; if they wrote depth, a near one's faded rim
    // would cut holes in those behind it.
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(view.particles.size()));
    ++drawCalls_;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glUseProgram(meshProgram_.id());
}

}  // namespace Desktop
