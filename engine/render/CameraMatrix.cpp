/*
 * Builds the clip-space matrices from the same fields, position and rotation that Camera's own
 * conversions use, so a change to the projection rules must be made in both places.
 */
#include "engine/render/CameraMatrix.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Engine {

glm::mat4 Projection(const Camera& camera) {
    const float n = camera.nearClipPlane, f = camera.farClipPlane;
    // Equal near and far planes would divide by zero below, so the range falls back to 1.
    const float depth = f - n != 0.0f ? f - n : 1.0f;
    glm::mat4 p(0.0f);
    if (camera.orthographic) {
        const float hh = camera.orthographicSize != 0.0f ? camera.orthographicSize : 1.0f;
        p[0][0] = 1.0f / (hh * camera.aspect());
        p[1][1] = 1.0f / hh;
        p[2][2] = 2.0f / depth;
        p[3][2] = -(f + n) / depth;
        p[3][3] = 1.0f;
    } else {
        const float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
        p[0][0] = 1.0f / (tanHalf * camera.aspect());
        p[1][1] = 1.0f / tanHalf;
        // With the next two entries, depth n gives (n(f + n) - 2fn) / (f - n) = -n, which over w =
        // n is -1; depth f gives f / f = 1.
        p[2][2] = (f + n) / depth;
        p[3][2] = -2.0f * f * n / depth;
        p[2][3] = 1.0f;  // w is the depth along +Z
    }
    return p;
}

glm::mat4 ViewProjection(const Camera& camera) {
    const Transform& t = camera.transform();
    // The camera's scale plays no part, as in its own conversions.
    const glm::mat4 view =
        glm::mat4_cast(glm::inverse(t.rotation())) * glm::translate(glm::mat4(1.0f), -t.position());
    return Projection(camera) * view;
}

}  // namespace Engine
