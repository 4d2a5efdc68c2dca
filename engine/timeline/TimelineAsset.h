#pragma once
// Sequencer timelines as data assets: tracks of clips, each clip an asset type of its own placed
// at a start time for a duration. A track type says which clip types it takes.
//   {"type": "TimelineAsset", "fields": {"tracks": [
//       {"type": "LoopTrack", "clips": [{"type": "LoopClip", "start": 2, "duration": 3}]}]}}
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Resources.h"
#include "engine/timeline/Playable.h"

namespace Engine {

// A clip type: makes the clip's behaviour when a director builds its graph.
class PlayableAsset : public Asset {
  public:
    // The behaviour of one clip, for the graph of a director on `owner`.
    virtual std::unique_ptr<PlayableBehaviour> CreatePlayable(PlayableGraph& graph,
                                                              GameObject& owner) = 0;
};

struct TimelineClip {
    std::shared_ptr<PlayableAsset> asset;
    std::string typeName;
    double start = 0;     // seconds on the timeline
    double duration = 0;  // seconds, above 0
};

// A track type. The base takes every clip type.
class TrackAsset : public Asset {
  public:
    // Whether clips of this type may sit on the track.
    virtual bool Accepts(const PlayableAsset&) const { return true; }
    std::vector<TimelineClip> clips;
};

class TimelineAsset : public Asset {
  public:
    std::vector<std::shared_ptr<TrackAsset>> tracks;

    // Seconds to the end of the last clip (0 without clips).
    double duration() const;
    void BindFields(FieldReader& r) override;
};

}  // namespace Engine
