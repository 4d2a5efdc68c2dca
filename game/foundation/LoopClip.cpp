/*
 * Builds the behaviour that runs a loop clip and hands it the director and the WaitTimeline found
 * on the owner. Without a director the behaviour never rewinds; without a WaitTimeline nothing
 * releases the loop.
 */
#include "game/foundation/LoopClip.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/foundation/LoopBehaviour.h"
#include "game/foundation/WaitTimeline.h"

ENGINE_REGISTER_ASSET(LoopClip, "LoopClip");

std::unique_ptr<Engine::PlayableBehaviour> LoopClip::CreatePlayable(Engine::PlayableGraph&,
                                                                    Engine::GameObject& owner) {
    auto behaviour = std::make_unique<LoopBehaviour>();
    behaviour->director = owner.GetComponent<Engine::PlayableDirector>();
    behaviour->waitTimeline = owner.GetComponent<WaitTimeline>();
    return behaviour;
}
