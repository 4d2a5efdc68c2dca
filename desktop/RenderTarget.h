#pragma once
// An offscreen framebuffer with colour, depth and stencil that the 3D pass draws into at a share
// of full size, then copied scaled into the window. Needs a current context; owned.
#include <epoxy/gl.h>

#include <glm/glm.hpp>

#include "desktop/Viewport.h"

namespace Desktop {

class RenderTarget {
  public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Binds the buffer for drawing, first resizing it to `size` pixels (at least 1 x 1).
    void Bind(glm::ivec2 size);
    // Copies the buffer, smoothed, into `to` of the window's framebuffer (or of `into`'s) and
    // binds that.
    void BlitTo(const Viewport& to, const RenderTarget* into = nullptr) const;
    glm::ivec2 size() const { return size_; }

  private:
    void Release();
    GLuint framebuffer_ = 0, colour_ = 0, depthStencil_ = 0;
    glm::ivec2 size_{0, 0};
};

}  // namespace Desktop
