/*
 * Lets callers rent and return transforms while the engine's pool works with game objects.
 */
#include "game/stage/TransformPool.h"

namespace Marrowby::Game {

// The base class is initialised first and gets a copy, so the later move cannot empty its
// argument.
TransformPool::TransformPool(Engine::Component* owner, Engine::TemplatePtr prefab)
    : Engine::ObjectPool(owner, prefab), _prefab(std::move(prefab)) {}

Engine::Transform* TransformPool::RentTransform() {
    Engine::GameObject* instance = Rent();
    return instance ? &instance->transform() : nullptr;
}

void TransformPool::ReturnTransform(Engine::Transform* instance) {
    if (instance) Return(&instance->gameObject());
}

}  // namespace Marrowby::Game
