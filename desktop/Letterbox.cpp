/*
 * Both conversions work through the viewport that FitViewport computes, one undoing the other
 * apart from the top-left origin of the window's points.
 */
#include "desktop/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace Desktop {

Viewport FitViewport(glm::ivec2 framebuffer, glm::ivec2 screen) {
    if (screen.x <= 0 || screen.y <= 0 || framebuffer.x <= 0 || framebuffer.y <= 0) return {};
    // The tighter axis decides: 800 x 600 in 1920 x 1080 gives min(2.4, 1.8) = 1.8, so 1440 x 1080
    // at (240, 0).
    const double scale = std::min(static_cast<double>(framebuffer.x) / screen.x,
                                  static_cast<double>(framebuffer.y) / screen.y);
    const int w = std::max(1, static_cast<int>(std::lround(screen.x * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(screen.y * scale)));
    return {(framebuffer.x - w) / 2, (framebuffer.y - h) / 2, w, h};
}

glm::vec2 FramebufferToScreen(glm::vec2 fromTopLeft, int framebufferHeight, const Viewport& vp,
                              glm::ivec2 screen) {
    const glm::vec2 bottomLeft(fromTopLeft.x,
                               static_cast<float>(framebufferHeight) - fromTopLeft.y);
    // At least 1, so an empty viewport does not divide by zero.
    const glm::vec2 size(static_cast<float>(std::max(vp.width, 1)),
                         static_cast<float>(std::max(vp.height, 1)));
    // With that viewport, (960, 270) from the top left becomes (960, 810), then (400, 450) on the
    // screen.
    return (bottomLeft - glm::vec2(vp.x, vp.y)) / size * glm::vec2(screen);
}

glm::vec2 ScreenToFramebuffer(glm::vec2 screenPoint, const Viewport& vp, glm::ivec2 screen) {
    const glm::vec2 s = glm::max(glm::vec2(screen), glm::vec2(1.0f));
    return glm::vec2(vp.x, vp.y) + screenPoint / s * glm::vec2(vp.width, vp.height);
}

}  // namespace Desktop
