#pragma once
// Textured, tinted quads of one frame gathered in draw order and sent to GL in as few draw calls
// as the order allows: consecutive quads of one texture share a call. Needs a current GL 3.3 core
// context for its whole life.
#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "desktop/GlProgram.h"
#include "desktop/Viewport.h"

namespace Desktop {

class QuadBatch {
  public:
    QuadBatch();
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Where plain rectangles take their white from: a 1 x 1 white texture of its own, or an
    // opaque white texel of another texture (the glyph atlas), so plain quads and text share
    // draw calls.
    void SetSolid(GLuint texture, glm::vec2 uv);
    // A plain quad from `lo` to `hi` in `color`.
    void AddSolid(glm::vec2 lo, glm::vec2 hi, glm::vec4 color) {
        Add(solid_, lo, hi, solidUv_, solidUv_, color);
    }
    // Starts a frame that maps a screen of `screen` pixels (bottom-left origin) onto `vp`.
    void Begin(const Viewport& vp, glm::vec2 screen);
    // One quad from `lo` to `hi` (screen pixels), texture coordinates `uvLo` at `lo` to `uvHi` at
    // `hi`, the texel multiplied by `color`.
    void Add(GLuint texture, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi,
             glm::vec4 color);
    // Draws what was added over the current framebuffer; blending on, depth test off after.
    void End();
    // The draw calls the last End issued.
    int drawCalls() const { return drawCalls_; }

  private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    struct Run {
        GLuint texture;
        GLint first;
        GLsizei count;
    };
    std::unique_ptr<GlProgram> program_;
    GLuint vao_ = 0, vbo_ = 0, white_ = 0;
    GLuint solid_ = 0;
    glm::vec2 solidUv_{0.5f};
    GLint screenUniform_ = -1, textureUniform_ = -1;
    Viewport vp_;
    glm::vec2 screen_{1.0f};
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    size_t capacity_ = 0;  // bytes of the vertex buffer
    int drawCalls_ = 0;
};

}  // namespace Desktop
