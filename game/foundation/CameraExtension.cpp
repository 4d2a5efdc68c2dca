/*
 * Projects the point into viewport space and compares strictly: with margin.x 0.1, x must lie
 * between 0.1 and 0.9.
 */
#include "game/foundation/CameraExtension.h"

bool CameraExtension::IsPointVisible(const Engine::Camera& curCam, const glm::vec3& position,
                                     const glm::vec2& margin) {
    glm::vec3 v = curCam.WorldToViewportPoint(position);
    return margin.x < v.x && v.x < 1.0f - margin.x && margin.y < v.y && v.y < 1.0f - margin.y;
}
