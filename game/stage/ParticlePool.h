#pragma once
// A pool of copies of one particle-effect template, made at the top of the active scene on
// demand. It dies with its owner component; see engine/pool/ObjectPool.h.
#include "engine/fx/ParticleSystem.h"
#include "engine/pool/ObjectPool.h"

namespace Marrowby::Game {

class ParticlePool : public Engine::ObjectPool {
  public:
    ParticlePool(Engine::Component* owner, Engine::TemplatePtr particlePrefab);

    // An active effect: a pooled one, or a new copy; null when the pool is dead or the template
    // holds no particle system.
    Engine::ParticleSystem* RentEffect();
    // Deactivates the effect and keeps it for the next rent.
    void ReturnEffect(Engine::ParticleSystem* effect);

  private:
    Engine::TemplatePtr _particlePrefab;
};

}  // namespace Marrowby::Game
