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

void Collider::OnDestroy() { Leave(); }

void Collider::Leave() {
    if (physics_) physics_->Remove(this);
    physics_ = nullptr;
}

void Collider::BindCenter(FieldReader& r) { r("center", center); }

}  // namespace Engine
