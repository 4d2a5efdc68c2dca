/*
 * Supplies a sphere collider's unscaled shape and its scene fields; both ways of changing the
 * radius here end in ShapeChanged, so the base class learns of it.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(SphereCollider, "SphereCollider");

LocalShape SphereCollider::localShape() const {
    return {LocalShape::Kind::Sphere, center(), glm::vec3(radius_, 0.0f, 0.0f)};
}

void SphereCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

void SphereCollider::BindFields(FieldReader& r) {
    BindCenter(r);
    r("radius", radius_);
    ShapeChanged();
}

}  // namespace Engine
