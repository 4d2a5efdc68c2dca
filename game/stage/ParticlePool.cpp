/*
 * Lets callers rent and return particle systems while the base pool works in game objects.
 */
#include "game/stage/ParticlePool.h"

namespace Marrowby::Game {

// The base is initialised before the member, so it reads the template before the move empties the
// parameter.
ParticlePool::ParticlePool(Engine::Component* owner, Engine::TemplatePtr particlePrefab)
    : Engine::ObjectPool(owner, particlePrefab), _particlePrefab(std::move(particlePrefab)) {}

Engine::ParticleSystem* ParticlePool::RentEffect() {
    Engine::GameObject* instance = Rent();
    if (!instance) return nullptr;
    auto* effect = instance->GetComponent<Engine::ParticleSystem>();
    // The caller gets null and could never return this copy, so it goes back here.
    if (!effect) Return(instance);
    return effect;
}

void ParticlePool::ReturnEffect(Engine::ParticleSystem* effect) {
    if (effect) Return(&effect->gameObject());
}

}  // namespace Marrowby::Game
