#pragma once
// Puts copies of one animated object out of step: a random start offset and a random trigger of
// the animator on the same object, when the scene starts. Without an animator it removes itself.
#include "engine/core/Component.h"
#include "engine/ui/Animator.h"

namespace Marrowby::Game {

class RandomAnimationOffset : public Engine::Component {
  public:
    static const int StartOffset;  // the parameter id of "StartOffset"

  protected:
    void Awake() override;
    void Start() override;

  private:
    Engine::Ref<Engine::Animator> _animator;
};

}  // namespace Marrowby::Game
