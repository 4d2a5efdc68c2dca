#pragma once
// A box collider: a box of `size` around `center` in the object's own space, turned and scaled
// with the object. (Under a non-uniformly scaled parent with a rotated child, where the true
// shape is skewed, the box keeps the object's rotation and its per-axis scale.)
#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider : public Collider {
  public:
    glm::vec3 size{1.0f};  // full size before scaling

    LocalShape localShape() const override;
    void BindFields(FieldReader& r) override;
};

}  // namespace Engine
