#pragma once
// A sequencer track of loop clips only, bound to no scene object.
#include "engine/timeline/TimelineAsset.h"

class LoopTrack : public Engine::TrackAsset {
  public:
    // Only loop clips sit on this track.
    bool Accepts(const Engine::PlayableAsset& clip) const override;
};
