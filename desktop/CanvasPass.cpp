/*
 * Hands the canvas drawing to a CanvasRenderer when its header is found at compile time, and
 * otherwise builds the same members as empty bodies, so callers need no condition of their own.
 */
#include "desktop/CanvasPass.h"

#if __has_include("desktop/canvas/CanvasRenderer.h")
#include "desktop/canvas/CanvasRenderer.h"
#define MARROWBY_HAS_CANVAS 1
#endif

namespace Desktop {

#ifdef MARROWBY_HAS_CANVAS
struct CanvasPass::Impl {
    explicit Impl(Engine::World& world) : renderer(world) {}
    CanvasRenderer renderer;
};
CanvasPass::CanvasPass(Engine::World& world) : impl_(std::make_unique<Impl>(world)) {}
// Defaulted here, not in the header: deleting impl_ needs Impl to be complete.
CanvasPass::~CanvasPass() = default;
void CanvasPass::Draw(const Viewport& vp) { impl_->renderer.Draw(vp); }
int CanvasPass::drawCalls() const { return impl_->renderer.drawCalls(); }
#else
struct CanvasPass::Impl {};
CanvasPass::CanvasPass(Engine::World&) {}
CanvasPass::~CanvasPass() = default;
void CanvasPass::Draw(const Viewport&) {}
int CanvasPass::drawCalls() const { return 0; }
#endif

}  // namespace Desktop
