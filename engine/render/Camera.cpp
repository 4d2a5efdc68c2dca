/*
 * Converts points between world, viewport and screen space and builds picking rays, all from the
 * camera's position, rotation and projection fields. The viewport conversions take their sizing
 * from HalfHeightAt, which is where perspective and orthographic views differ; the screen versions
 * only add a scaling by the platform's pixel size. Nothing is cached, so a changed field,
 * transform or screen size counts from the next call.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(Camera, "Camera");

void Camera::BindFields(FieldReader& r) {
    r("orthographic", orthographic);
    r("fieldOfView", fieldOfView);
    r("orthographicSize", orthographicSize);
    r("nearClipPlane", nearClipPlane);
    r("farClipPlane", farClipPlane);
    r("main", isMain);
    r("cullingMask", cullingMask);
}

Camera* Camera::Main(World& world) {
    for (Camera* c : world.FindObjectsByType<Camera>())
        if (c->isMain && c->enabled()) return c;
    return nullptr;
}

glm::vec2 Camera::ScreenSize() const {
    const Platform& p = gameObject().world().platform();
    return {static_cast<float>(p.screenWidth), static_cast<float>(p.screenHeight)};
}

float Camera::aspect() const {
    glm::vec2 s = ScreenSize();
    return s.y > 0.0f ? s.x / s.y : 1.0f;
}

// In perspective the height grows with depth: at 60 degrees and depth 10 it is 10 * tan(30
// degrees), about 5.77. A negative depth gives a negative height.
float Camera::HalfHeightAt(float depth) const {
    if (orthographic) return orthographicSize;
    return depth * std::tan(glm::radians(fieldOfView) * 0.5f);
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const {
    float hh = HalfHeightAt(v.z);
    // Viewport 0 to 1 becomes -1 to 1 around the view's centre: x = 0.75 gives 0.5, halfway from
    // the centre to the right edge.
    glm::vec3 local((v.x * 2.0f - 1.0f) * hh * aspect(), (v.y * 2.0f - 1.0f) * hh, v.z);
    return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    float hh = HalfHeightAt(local.z);
    // A point in the camera's own plane has no perspective image; keep the division finite.
    constexpr float kTiny = 1e-20f;
    if (std::abs(hh) < kTiny) hh = hh < 0.0f ? -kTiny : kTiny;
    return {local.x / (hh * aspect()) * 0.5f + 0.5f, local.y / hh * 0.5f + 0.5f, local.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    glm::vec2 s = ScreenSize();
    return {v.x * s.x, v.y * s.y, v.z};
}

glm::vec2 Camera::ScreenToViewport(const glm::vec2& screen) const {
    glm::vec2 s = ScreenSize();
    return {s.x > 0 ? screen.x / s.x : 0.0f, s.y > 0 ? screen.y / s.y : 0.0f};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint({ScreenToViewport(screen), screen.z});
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    glm::vec3 start = ViewportToWorldPoint({viewport, nearClipPlane});
    if (orthographic) return Ray(start, transform().forward());
    // Perspective rays fan out from the camera's position, while orthographic ones all run
    // parallel to forward.
    return Ray(start, start - transform().position());
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    return ViewportPointToRay(ScreenToViewport(screen));
}

}  // namespace Engine
