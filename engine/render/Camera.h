#pragma once
// A camera as a model: projection settings and the conversions between screen, viewport and world.
//
// Conventions: the camera looks along its transform's +Z (forward), +Y is up on screen and +X is
// right. Screen points are pixels of the platform's screen with the origin at the BOTTOM LEFT and y
// going up; viewport points run from (0, 0) at the bottom left to (1, 1) at the top right. In every
// 3-vector screen or viewport point, z is the depth in world units along the camera's forward axis.
// The camera's scale plays no part; the aspect is read from the platform's screen at each call.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Ray.h"

namespace Engine {

class Camera : public Component {
  public:
    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees (perspective only)
    float orthographicSize = 5.0f;  // half the view's height in world units (orthographic only)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool isMain = false;   // scene field "main": the camera that Main() finds
    int cullingMask = -1;  // the layers a renderer draws through this camera, bit n for layer n

    // The first active and enabled camera marked main, in creation order; null when there is none.
    static Camera* Main(World& world);

    // Screen width over height (1 when the platform reports no height).
    float aspect() const;
    // The ray from the near plane through a screen point in pixels (bottom-left origin).
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    // The ray from the near plane through a viewport point (0 to 1).
    Ray ViewportPointToRay(const glm::vec2& viewport) const;
    // Viewport (x, y) of a world point; z is its depth in front of the camera (negative behind).
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // The world point at viewport (x, y) and depth z.
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    // Screen pixels (x, y) of a world point; z is its depth in front of the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The world point at screen pixels (x, y) and depth z.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

    void BindFields(FieldReader& r) override;

  private:
    glm::vec2 ScreenSize() const;
    glm::vec2 ScreenToViewport(const glm::vec2& screen) const;
    // Half the view's height in world units at a depth.
    float HalfHeightAt(float depth) const;
};

}  // namespace Engine
