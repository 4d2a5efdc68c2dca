#pragma once
// The engine's one Euler-angle convention, used by scene files, editor fields and game code alike:
// three angles in degrees, applied about the fixed X axis first, then Y, then Z. Angles read back
// from a rotation lie in [0, 360), with the Y angle in [0, 90] or [270, 360).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

class Transform;

// The rotation of `degrees` (x, y, z).
glm::quat EulerToQuat(const glm::vec3& degrees);
// Angles in degrees that give `q`; near a Y of ±90 the Z angle is 0 and X takes the rest.
glm::vec3 QuatToEuler(const glm::quat& q);
// `degrees` wrapped into [0, 360).
float WrapDegrees(float degrees);

// The transform's local rotation as angles in degrees.
glm::vec3 LocalEulerAngles(const Transform& t);
// Sets the transform's local rotation from angles in degrees.
void SetLocalEulerAngles(Transform& t, const glm::vec3& degrees);

}  // namespace Engine
