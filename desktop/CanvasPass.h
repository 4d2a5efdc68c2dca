#pragma once
// The canvas drawn over the 3D pass. It is the canvas renderer where the build has one; until
// then a pass that draws nothing.
#include <memory>

#include "desktop/Viewport.h"

namespace Engine {
class World;
}

namespace Desktop {

class CanvasPass {
  public:
    explicit CanvasPass(Engine::World& world);
    ~CanvasPass();
    CanvasPass(const CanvasPass&) = delete;
    CanvasPass& operator=(const CanvasPass&) = delete;

    // Draws every active canvas over the current framebuffer, the screen mapped to `vp`.
    void Draw(const Viewport& vp);
    // Draw calls of the last Draw.
    int drawCalls() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Desktop
