#pragma once
// Uploads a draw list and draws it over the current framebuffer: its vertices and indices into
// buffers of its own, its commands in order, each clipped to its rectangle, consecutive commands
// that land on one texture and one clip sharing a draw call (a large plain-colour area draws in
// one of its own, untextured). Texture ids become atlas places through `resolve`. Needs a current
// GL 3.3 core context for its whole life.
#include <epoxy/gl.h>

#include <functional>
#include <memory>
#include <vector>

#include "desktop/GlProgram.h"
#include "desktop/Viewport.h"
#include "desktop/canvas/TextureAtlas.h"
#include "engine/canvas/DrawList.h"

namespace Desktop {

class DrawListRenderer {
  public:
    DrawListRenderer();
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    // Draws `list`, its screen mapped onto `vp`; blending on, depth test off after.
    void Draw(const Engine::DrawList& list, const Viewport& vp,
              const std::function<AtlasPlace(Engine::TextureId)>& resolve);
    // The GL draw calls of the last Draw.
    int drawCalls() const { return drawCalls_; }

  private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    struct Call {
        GLuint texture;
        Engine::Rect clip;
        uint32_t first, count;
        bool untextured;  // plain colour drawn without the texture
    };
    std::unique_ptr<GlProgram> program_, plainProgram_;
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    GLint screenUniform_ = -1, textureUniform_ = -1, plainScreenUniform_ = -1;
    std::vector<Vertex> vertices_;
    std::vector<Call> calls_;
    size_t vertexBytes_ = 0, indexBytes_ = 0;  // sizes of the buffers
    int drawCalls_ = 0;
};

}  // namespace Desktop
