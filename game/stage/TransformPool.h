#pragma once
// A pool of copies of one template, handed out as transforms; the same shape as ParticlePool.
#include "engine/pool/ObjectPool.h"

namespace Marrowby::Game {

class TransformPool : public Engine::ObjectPool {
  public:
    TransformPool(Engine::Component* owner, Engine::TemplatePtr prefab);

    // An active instance's transform; null when the pool is dead or the template cannot be built.
    Engine::Transform* RentTransform();
    // Deactivates the instance and keeps it for the next rent.
    void ReturnTransform(Engine::Transform* instance);

  private:
    Engine::TemplatePtr _prefab;
};

}  // namespace Marrowby::Game
