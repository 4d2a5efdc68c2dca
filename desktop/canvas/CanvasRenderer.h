#pragma once
// Draws the engine's canvas of a world over the current framebuffer: takes the frame's draw list
// (Engine::Canvas) and uploads and draws it, the sprites and glyphs it names packed in one texture
// atlas. Lays the world's text out with its font files while it lives (Engine::Fonts). Needs a
// current GL 3.3 core context for its whole life.
#include <memory>

#include "desktop/Viewport.h"

namespace Engine {
class World;
}

namespace Desktop {

class CanvasRenderer {
  public:
    // Atlas pages kept between frames: past them (a window resized often rasterises glyphs at
    // many sizes), the atlas starts again empty before the next frame.
    static constexpr size_t kMaxAtlasPages = 4;

    // Fonts and sprites load lazily on first use, and are kept (see kMaxAtlasPages).
    explicit CanvasRenderer(Engine::World& world);
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    // Draws the widgets; the platform's screen (screenWidth x screenHeight pixels, bottom-left
    // origin) maps onto `vp`, and nothing is drawn outside it.
    void Draw(const Viewport& vp);
    // The GL draw calls of the last Draw.
    int drawCalls() const;
    // How many atlas textures the canvas's pictures fill.
    size_t atlasPages() const;

  private:
    struct Parts;
    Engine::World& world_;
    std::unique_ptr<Parts> parts_;
};

}  // namespace Desktop
