/*
 * Draws an engine draw list with as few GL calls as its order allows. Draw first walks the
 * commands on the CPU, moving texture coordinates into the atlas and merging neighbours into
 * calls_, then uploads the vertices and indices once and issues the calls in order. Indices go up
 * as the list gives them, so vertices_ keeps the list's numbering. Two programs share the vertex
 * shader and vertex array: one samples the atlas, the other only outputs the vertex colour.
 */
#include "desktop/canvas/DrawListRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Desktop {

namespace {
// Maps screen positions 0..uScreen onto clip space -1..1: on a screen 800 wide, x = 200 becomes
// -0.5. Y is not flipped, so 0 is the bottom edge.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
})";
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() { outColor = texture(uTexture, vUv) * vColor; })";
// For large plain-colour areas: on a software rasteriser the texture fetch of the white texel is
// much of the cost of each blended pixel.
const char* kPlainFragment = R"(#version 330 core
in vec4 vColor;
out vec4 outColor;
void main() { outColor = vColor; })";
// Plain commands covering more than this (screen pixels) draw untextured, in a call of their own;
// smaller ones join their neighbours' call.
constexpr float kUntexturedArea = 256.0f * 256.0f;

// With a buffer bound, GL reads these pointer arguments as byte offsets into it.
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

// The area the command's triangles cover, screen pixels.
float AreaOf(const Engine::DrawList& list, const Engine::DrawCommand& c) {
    float twice = 0;
    // Each cross product is twice a triangle's area, made positive so winding does not matter. A
    // 300 x 300 quad sums to 180000, halved to 90000, which is above kUntexturedArea. Overlapping
    // triangles count twice.
    for (uint32_t i = c.firstIndex; i + 2 < c.firstIndex + c.indexCount; i += 3) {
        const glm::vec2 a = list.vertices[list.indices[i]].position;
        const glm::vec2 b = list.vertices[list.indices[i + 1]].position - a;
        const glm::vec2 d = list.vertices[list.indices[i + 2]].position - a;
        twice += std::abs(b.x * d.y - b.y * d.x);
    }
    return twice * 0.5f;
}

// Exact comparison: clips that differ by a fraction stay in separate draw calls.
bool SameRect(const Engine::Rect& a, const Engine::Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Grows a buffer bound at `target` to hold `bytes` and fills it.
void Upload(GLenum target, size_t& capacity, const void* data, size_t bytes) {
    // Allocates double the need so a slowly growing list does not reallocate each frame: 1000
    // bytes make a buffer of 2000, and a later 1800 fits. `capacity` must be the one kept for the
    // buffer now bound at `target`.
    if (bytes > capacity) {
        capacity = bytes * 2;
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}
}  // namespace

DrawListRenderer::DrawListRenderer()
    : program_(std::make_unique<GlProgram>(kVertex, kFragment)),
      plainProgram_(std::make_unique<GlProgram>(kVertex, kPlainFragment)) {
    screenUniform_ = program_->Uniform("uScreen");
    textureUniform_ = program_->Uniform("uTexture");
    plainScreenUniform_ = plainProgram_->Uniform("uScreen");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    // The vertex array records the index buffer binding and, through each glVertexAttribPointer,
    // the vertex buffer bound at that moment; so it is bound first and both buffers before the
    // attributes. Draw then only binds the array to get this layout back.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, r)));
    glBindVertexArray(0);
}

DrawListRenderer::~DrawListRenderer() {
    glDeleteBuffers(1, &ebo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void DrawListRenderer::Draw(const Engine::DrawList& list, const Viewport& vp,
                            const std::function<AtlasPlace(Engine::TextureId)>& resolve) {
    drawCalls_ = 0;
    // At least 1 per axis, since both the shader and the clip scale below divide by it.
    const glm::vec2 screen = glm::max(list.screen, glm::vec2(1.0f));
    // Each command's texture coordinates move into its atlas place.
    vertices_.resize(list.vertices.size());
    calls_.clear();
    for (const Engine::DrawCommand& c : list.commands) {
        const AtlasPlace place = resolve(c.texture);
        const bool plain = c.texture == Engine::kPlain;
        for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
            const uint32_t at = list.indices[i];
            const Engine::DrawVertex& d = list.vertices[at];
            // Plain commands pin every corner to one point of the solid area, whatever their own
            // uv. Others interpolate: uv 0.5 in a place from 0.2 to 0.4 lands on 0.3.
            const glm::vec2 uv = plain ? place.uvLo : place.uvLo + d.uv * (place.uvHi - place.uvLo);
            vertices_[at] = {d.position.x, d.position.y, uv.x,      uv.y,
                             d.color.r,    d.color.g,    d.color.b, d.color.a};
        }
        const bool untextured = plain && AreaOf(list, c) > kUntexturedArea;
        // One draw call covers one unbroken index range, so besides equal texture, program and
        // clip the command must start where the last call ends: a call of indices 0 to 5 takes in
        // a command starting at 6. Only the last call is tried, which keeps the painting order.
        if (!calls_.empty() && calls_.back().texture == place.texture &&
            calls_.back().untextured == untextured && SameRect(calls_.back().clip, c.clip) &&
            calls_.back().first + calls_.back().count == c.firstIndex)
            calls_.back().count += c.indexCount;
        else
            calls_.push_back({place.texture, c.clip, c.firstIndex, c.indexCount, untextured});
    }
    glViewport(vp.x, vp.y, vp.width, vp.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor, ONE, so covering an opaque framebuffer keeps it opaque:
    // alpha 0.5 over 1 gives 0.5 + 0.5 = 1, where SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    if (!calls_.empty()) {
        // Uniforms belong to the program in use, so each program is made current to receive the
        // screen size. The textured one comes last, matching `untextured` = false below.
        glUseProgram(plainProgram_->id());
        glUniform2f(plainScreenUniform_, screen.x, screen.y);
        glUseProgram(program_->id());
        glUniform2f(screenUniform_, screen.x, screen.y);
        glUniform1i(textureUniform_, 0);
        bool untextured = false;
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        Upload(GL_ARRAY_BUFFER, vertexBytes_, vertices_.data(), vertices_.size() * sizeof(Vertex));
        Upload(GL_ELEMENT_ARRAY_BUFFER, indexBytes_, list.indices.data(),
               list.indices.size() * sizeof(uint32_t));
        const glm::vec2 k{static_cast<float>(vp.width) / screen.x,
                          static_cast<float>(vp.height) / screen.y};
        for (const Call& c : calls_) {
            // The clip in framebuffer pixels, whole pixels outward, inside the viewport.
            const int x0 = std::max(vp.x, vp.x + static_cast<int>(std::floor(c.clip.x * k.x)));
            const int y0 = std::max(vp.y, vp.y + static_cast<int>(std::floor(c.clip.y * k.y)));
            const int x1 =
                std::min(vp.x + vp.width,
                         vp.x + static_cast<int>(std::ceil((c.clip.x + c.clip.width) * k.x)));
            const int y1 =
                std::min(vp.y + vp.height,
                         vp.y + static_cast<int>(std::ceil((c.clip.y + c.clip.height) * k.y)));
            // Nothing of the clip is inside the viewport; glScissor would also reject a negative
            // size. Skipped calls are not counted.
            if (x1 <= x0 || y1 <= y0) continue;
            glScissor(x0, y0, x1 - x0, y1 - y0);
            // Switches program only when the kind of call changes.
            if (c.untextured != untextured) {
                untextured = c.untextured;
                glUseProgram(untextured ? plainProgram_->id() : program_->id());
            }
            glBindTexture(GL_TEXTURE_2D, c.texture);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.count), GL_UNSIGNED_INT,
                           Offset(c.first * sizeof(uint32_t)));
            ++drawCalls_;
        }
        glBindVertexArray(0);
        glUseProgram(0);
    }
    // Left on, the last clip would also limit later drawing and glClear.
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace Desktop
