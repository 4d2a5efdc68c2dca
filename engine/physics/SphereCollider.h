#pragma once
// A sphere collider. Under a scaled transform its radius grows by the largest axis scale.
#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;  // world units before scaling

    LocalShape localShape() const override;
    void BindFields(FieldReader& r) override;
};

}  // namespace Engine
