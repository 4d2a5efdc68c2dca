#include "engine/core/EulerAngles.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace Engine {

glm::quat EulerToQuat(const glm::vec3& degrees) {
    // glm's angle constructor composes Z * Y * X: X is applied first.
    return glm::quat(glm::radians(degrees));
}

float WrapDegrees(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    if (w < 0.0f) w += 360.0f;
    // A tiny negative angle wraps to 360 in single precision.
    return w >= 360.0f ? 0.0f : w;
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    // R = Rz * Ry * Rx; glm's matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sinY = glm::clamp(-m[0][2], -1.0f, 1.0f);
    float x, y, z;
    if (std::abs(sinY) < 0.99999f) {
        x = std::atan2(m[1][2], m[2][2]);
        y = std::asin(sinY);
        z = std::atan2(m[0][1], m[0][0]);
    } else {
        // Gimbal lock: X and Z turn about the same axis; Z is taken as 0.
        y = sinY > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        x = sinY > 0 ? std::atan2(m[1][0], m[1][1]) : std::atan2(-m[1][0], m[1][1]);
        z = 0.0f;
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)),
            WrapDegrees(glm::degrees(z))};
}

glm::vec3 LocalEulerAngles(const Transform& t) { return QuatToEuler(t.localRotation()); }

void SetLocalEulerAngles(Transform& t, const glm::vec3& degrees) {
    t.SetLocalRotation(EulerToQuat(degrees));
}

}  // namespace Engine
