#pragma once
// A sphere collider. Under a scaled transform its radius grows by the largest axis scale.
#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider : public Collider {
  public:
    // The radius in world units before scaling.
    float radius() const { return radius_; }
    void SetRadius(float r);

    LocalShape localShape() const override;
    void BindFields(FieldReader& r) override;

  private:
    float radius_ = 0.5f;
};

}  // namespace Engine
