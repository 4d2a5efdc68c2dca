/*
 * Collects a frame's quads as plain vertices on the CPU, then uploads and draws them in one go.
 * Begin empties the lists, Add appends six vertices and extends or opens a run for the texture,
 * and End sends the buffer and issues one draw call per run. Runs are never reordered, because
 * blending makes the result depend on the order.
 */
#include "desktop/canvas/QuadBatch.h"

#include <cstddef>

namespace Desktop {

namespace {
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

// With a vertex buffer bound, GL reads the attribute pointer argument as a byte offset into that
// buffer.
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }
}  // namespace

QuadBatch::QuadBatch() : program_(std::make_unique<GlProgram>(kVertex, kFragment)) {
    screenUniform_ = program_->Uniform("uScreen");
    textureUniform_ = program_->Uniform("uTexture");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    // The vertex array records the attribute setup and the buffer each attribute reads, so it must
    // be bound first; End then only has to bind it again.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, r)));
    glBindVertexArray(0);

    const unsigned char pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // The default minifying filter expects mipmaps, and without them this one-level texture would
    // be incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    solid_ = white_;
}

void QuadBatch::SetSolid(GLuint texture, glm::vec2 uv) {
    // Texture 0 goes back to the batch's own white. The choice outlives Begin and affects only the
    // plain quads added after it.
    solid_ = texture ? texture : white_;
    solidUv_ = texture ? uv : glm::vec2(0.5f);
}

QuadBatch::~QuadBatch() {
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void QuadBatch::Begin(const Viewport& vp, glm::vec2 screen) {
    vp_ = vp;
    // At least one pixel each way, as the vertex shader divides by this size.
    screen_ = glm::max(screen, glm::vec2(1.0f));
    vertices_.clear();
    runs_.clear();
}

void QuadBatch::Add(GLuint texture, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi,
                    glm::vec4 c) {
    // Rejected before a run is opened, so an invisible quad cannot split a run of one texture in
    // two.
    if (hi.x <= lo.x || hi.y <= lo.y || c.a <= 0.0f) return;
    // Quads with textures A, A, B, A make three runs, starting at vertices 0, 12 and 18.
    if (runs_.empty() || runs_.back().texture != texture)
        runs_.push_back({texture, static_cast<GLint>(vertices_.size()), 0});
    const Vertex a{lo.x, lo.y, uvLo.x, uvLo.y, c.r, c.g, c.b, c.a};
    const Vertex b{hi.x, lo.y, uvHi.x, uvLo.y, c.r, c.g, c.b, c.a};
    const Vertex d{hi.x, hi.y, uvHi.x, uvHi.y, c.r, c.g, c.b, c.a};
    const Vertex e{lo.x, hi.y, uvLo.x, uvHi.y, c.r, c.g, c.b, c.a};
    vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
    runs_.back().count += 6;
}

void QuadBatch::End() {
    drawCalls_ = 0;
    // The state is set even when there is nothing to draw, so callers find the same state after
    // any frame.
    glViewport(vp_.x, vp_.y, vp_.width, vp_.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp_.x, vp_.y, vp_.width, vp_.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: half-transparent over
    // opaque gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (!runs_.empty()) {
        glUseProgram(program_->id());
        glUniform2f(screenUniform_, screen_.x, screen_.y);
        glUniform1i(textureUniform_, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        const size_t bytes = vertices_.size() * sizeof(Vertex);
        // Doubling leaves room to grow: a quad takes 192 bytes, so 100 quads reserve 38400 and up
        // to 200 fit later without a new allocation.
        if (bytes > capacity_) {
            capacity_ = bytes * 2;
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr,
                         GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
        for (const Run& r : runs_) {
            glBindTexture(GL_TEXTURE_2D, r.texture);
            glDrawArrays(GL_TRIANGLES, r.first, r.count);
            ++drawCalls_;
        }
        glBindVertexArray(0);
        glUseProgram(0);
    }
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace Desktop
