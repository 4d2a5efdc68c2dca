#pragma once
// A box collider: a box of `size` around `center` in the object's own space, turned and scaled
// with the object. (Under a non-uniformly scaled parent with a rotated child, where the true
// shape is skewed, the box keeps the object's rotation and its per-axis scale.)
#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider : public Collider {
  public:
    // The full size along each own axis before scaling.
    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& s);

    LocalShape localShape() const override;
    void BindFields(FieldReader& r) override;

  private:
    glm::vec3 size_{1.0f};
};

}  // namespace Engine
