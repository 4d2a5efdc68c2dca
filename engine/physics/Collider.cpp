#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/scene/FieldReader.h"

namespace Engine {

Collider::~Collider() { Leave(); }

void Collider::Awake() {
    physics_ = &Physics::Of(world());
    physics_->Add(this);
}

void Collider::OnEnable() { ShapeChanged(); }

void Collider::OnDisable() { ShapeChanged(); }

void Collider::OnDestroy() { Leave(); }

void Collider::SetCenter(const glm::vec3& c) {
    center_ = c;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // Before its creation handler a collider is not in the casts' cache; joining rebuilds it.
    if (physics_) gameObject().transform().MarkChanged();
}

void Collider::Leave() {
    if (physics_) physics_->Remove(this);
    physics_ = nullptr;
}

void Collider::BindCenter(FieldReader& r) {
    r("center", center_);
    ShapeChanged();
}

}  // namespace Engine
