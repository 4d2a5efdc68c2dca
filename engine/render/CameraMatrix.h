#pragma once
// The projection a camera model implies, so what is drawn lands where its screen conversions
// (WorldToScreenPoint, ScreenPointToRay) say.
#include <glm/glm.hpp>

namespace Engine {

class Camera;

// World to clip space: the camera looks along its +Z with +Y up and +X right, the platform's
// screen aspect, depth from the near plane (-1) to the far plane (1).
glm::mat4 ViewProjection(const Camera& camera);
// View to clip space alone (the second factor of ViewProjection).
glm::mat4 Projection(const Camera& camera);

}  // namespace Engine
