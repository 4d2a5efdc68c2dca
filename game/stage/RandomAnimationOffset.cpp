/*
 * Awake finds the animator, and Start writes one random float and fires one trigger drawn from the
 * animator's own parameter list. A trigger added to the animator therefore joins the draw with no
 * change here.
 */
#include "game/stage/RandomAnimationOffset.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"

ENGINE_REGISTER_COMPONENT(Marrowby::Game::RandomAnimationOffset,
                          "Marrowby.Game.RandomAnimationOffset");

namespace Marrowby::Game {

const int RandomAnimationOffset::StartOffset = Engine::Animator::StringToHash("StartOffset");

void RandomAnimationOffset::Awake() {
    _animator = gameObject().GetComponent<Engine::Animator>();
    if (!_animator) world().Destroy(this);
}

void RandomAnimationOffset::Start() {
    // Covers a Start that still runs after Awake has asked for this component's removal.
    if (!_animator) return;
    _animator->SetFloat(StartOffset, Engine::Random::Range(0.0f, 1.0f));
    std::vector<std::string> triggers;
    for (const Engine::AnimatorParameter& p : _animator->parameters())
        if (p.type == Engine::AnimatorParameterType::Trigger) triggers.push_back(p.name);
    if (triggers.empty()) return;
    // The result is used as an index unchecked, so the integer range must leave out its upper end:
    // three triggers give 0, 1 or 2.
    const int index = Engine::Random::Range(0, static_cast<int>(triggers.size()));
    _animator->SetTrigger(triggers[static_cast<size_t>(index)]);
}

}  // namespace Marrowby::Game
