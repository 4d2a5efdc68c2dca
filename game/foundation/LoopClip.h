#pragma once
// A stretch of a sequence that repeats until the director's WaitTimeline releases it. No fields,
// and none of the clip capabilities (looping, extrapolation, clip-in, speed, blending).
#include "engine/timeline/TimelineAsset.h"

class LoopClip : public Engine::PlayableAsset {
  public:
    // A LoopBehaviour tied to the director and the WaitTimeline on `owner` (none when absent).
    std::unique_ptr<Engine::PlayableBehaviour> CreatePlayable(Engine::PlayableGraph& graph,
                                                              Engine::GameObject& owner) override;
};
