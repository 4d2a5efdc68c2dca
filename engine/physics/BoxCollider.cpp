/*
 * Supplies the box form of a collider and calls ShapeChanged after its size is set or its fields
 * are read.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(BoxCollider, "BoxCollider");

LocalShape BoxCollider::localShape() const { return {LocalShape::Kind::Box, center(), size_}; }

void BoxCollider::SetSize(const glm::vec3& s) {
    size_ = s;
    ShapeChanged();
}

void BoxCollider::BindFields(FieldReader& r) {
    BindCenter(r);
    r("size", size_);
    // Called once, after both centre and size are read.
    ShapeChanged();
}

}  // namespace Engine
