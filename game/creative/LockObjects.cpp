/*
 * Walks the tree below its own object and gives each active descendant the hide flags that match
 * the editable switch, leaving the object itself untouched.
 */
#include "game/creative/LockObjects.h"

#include "engine/core/GameObject.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

ENGINE_REGISTER_COMPONENT(LockObjects, "LockObjects");

namespace {
void Flag(Engine::GameObject& o, Engine::HideFlags flags) {
    for (Engine::GameObject* child : o.children()) {
        // Skips the whole branch: objects under an inactive child keep their old flags.
        if (!child->activeInHierarchy()) continue;
        child->hideFlags = flags;
        Flag(*child, flags);
    }
}
}  // namespace

void LockObjects::BindFields(Engine::FieldReader& r) { r("編集可能", editable_); }

void LockObjects::OnValidate() {
    Flag(gameObject(), editable_ ? Engine::HideFlags::None : Engine::HideFlags::HideInHierarchy);
}
