#pragma once
// Small helpers on transforms: the visual centre of an object and a pose copy.
#include <glm/glm.hpp>

#include "engine/core/Transform.h"

class TransformExtension {
  public:
    // Centre of the union of the world bounds of the enabled renderers on `target`'s object and
    // its active descendants; the world origin when there is none.
    static glm::vec3 CalculateCenter(const Engine::Transform& target);
    // Gives `tran` the world position and rotation and the local scale of `otherTran`.
    static void Copy(Engine::Transform& tran, const Engine::Transform& otherTran);
};
