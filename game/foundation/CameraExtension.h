#pragma once
// Viewport tests on cameras.
#include <glm/glm.hpp>

#include "engine/render/Camera.h"

class CameraExtension {
  public:
    // Whether `position` falls strictly inside the view, `margin` (viewport fractions) in from
    // each edge. Depth is not tested, so a point behind the camera may count as visible.
    static bool IsPointVisible(const Engine::Camera& curCam, const glm::vec3& position,
                               const glm::vec2& margin = glm::vec2(0.0f));
};
