#pragma once
// Draws the user interface of a world over the current framebuffer: every widget of the loaded
// scenes (images, labels, rich labels, sliders, with their buttons' pressed and disabled looks and
// their animations), in the order touches see them (engine/ui/DrawOrder.h), and with them the
// ad-mediation stand-in's formats, which it switches on screen. Needs a current GL 3.3 core
// context for its whole life.
#include <memory>

#include "desktop/Viewport.h"

namespace Engine {
class World;
}

namespace Desktop {

class CanvasRenderer {
  public:
    // Fonts and sprites load lazily on first use, and are kept.
    explicit CanvasRenderer(Engine::World& world);
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    // Draws the widgets; the platform's screen (screenWidth x screenHeight pixels, bottom-left
    // origin) maps onto `vp`, and nothing is drawn outside it.
    void Draw(const Viewport& vp);
    // The GL draw calls of the last Draw.
    int drawCalls() const;

  private:
    struct Parts;
    Engine::World& world_;
    std::unique_ptr<Parts> parts_;
};

}  // namespace Desktop
