#include "engine/physics/BoxCollider.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(BoxCollider, "BoxCollider");

LocalShape BoxCollider::localShape() const { return {LocalShape::Kind::Box, center, size}; }

void BoxCollider::BindFields(FieldReader& r) {
    BindCenter(r);
    r("size", size);
}

}  // namespace Engine
