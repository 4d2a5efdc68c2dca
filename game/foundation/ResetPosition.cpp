/*
 * Remembers the world position at start and measures the straight-line distance to it on each
 * update. At exactly `distanceToReset` the object already jumps back; its rotation is left alone.
 */
#include "game/foundation/ResetPosition.h"

#include "engine/core/GameObject.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

ENGINE_REGISTER_COMPONENT(ResetPosition, "ResetPosition");

void ResetPosition::BindFields(Engine::FieldReader& r) { r("distanceToReset", distanceToReset); }

void ResetPosition::Start() { startPosition = transform().position(); }

void ResetPosition::Update() {
    if (glm::distance(transform().position(), startPosition) >= distanceToReset)
        transform().SetPosition(startPosition);
}
