#pragma once
// The platform's screen fitted into a window: scaled whole to the largest size that fits, centred,
// bars on the two other sides.
#include <glm/glm.hpp>

#include "desktop/Viewport.h"

namespace Desktop {

// Where a screen of `screen` pixels lands in a framebuffer of `framebuffer` pixels.
Viewport FitViewport(glm::ivec2 framebuffer, glm::ivec2 screen);
// The screen pixel (bottom-left origin) under a framebuffer pixel given from the top left (as the
// window's events count); outside the viewport it lies off the screen.
glm::vec2 FramebufferToScreen(glm::vec2 fromTopLeft, int framebufferHeight, const Viewport& vp,
                              glm::ivec2 screen);
// The framebuffer pixel (bottom-left origin) showing a screen pixel.
glm::vec2 ScreenToFramebuffer(glm::vec2 screenPoint, const Viewport& vp, glm::ivec2 screen);

}  // namespace Desktop
