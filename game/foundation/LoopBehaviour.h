#pragma once
// When the play head reaches the end of its loop clip, puts the director back by the clip's
// length, unless the WaitTimeline's trigger is set: then the trigger is cleared and the head
// passes. A pause or stop of the whole director neither rewinds nor spends the trigger.
#include "engine/core/Handle.h"
#include "engine/timeline/Playable.h"

class WaitTimeline;
namespace Engine {
class PlayableDirector;
}

class LoopBehaviour : public Engine::PlayableBehaviour {
  public:
    Engine::Ref<Engine::PlayableDirector> director;
    Engine::Ref<WaitTimeline> waitTimeline;

    void OnBehaviourPause(Engine::Playable& playable, const Engine::FrameInfo& info) override;
};
