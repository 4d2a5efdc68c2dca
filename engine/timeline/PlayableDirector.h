#pragma once
// Plays a timeline asset on game time. Each frame it moves its play head by the frame's game
// seconds and tells each clip's behaviour when the head enters or leaves the clip, and why. A
// behaviour may put the head elsewhere while it is told; the clips are then looked at again at
// the new time. At the end of the timeline the director stops.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/timeline/Playable.h"

namespace Engine {

class TimelineAsset;

class PlayableDirector : public Component {
  public:
    PlayableDirector() { SetUpdates(Updates::Update); }
    enum class PlayState { Stopped, Paused, Playing };

    // Builds the clips' behaviours if needed and plays from the current time.
    void Play();
    // Keeps the time and the behaviours; clips under the head are told they pause.
    void Pause();
    // Plays again after a pause.
    void Resume() { Play(); }
    // Clips under the head are told they stop; the time goes back to 0 and the behaviours go.
    void Stop();

    // Seconds of the play head.
    double time() const { return time_; }
    // Puts the play head at `seconds` (0 or more); clips follow at once when playing.
    void SetTime(double seconds);
    // Seconds to the end of the timeline (0 without one).
    double duration() const;
    PlayState state() const { return state_; }
    // The timeline played; setting one stops what played before.
    void SetPlayableAsset(std::shared_ptr<TimelineAsset> asset);
    const std::shared_ptr<TimelineAsset>& playableAsset() const { return playableAsset_; }

    void BindFields(FieldReader& r) override;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    struct Entry {
        Playable playable;
        bool playing = false;  // the head is inside and its behaviour was told it plays
    };
    void Build();
    // Tells every playing clip `change` and marks it not playing.
    void PauseAll(ClipChange change);
    // Brings every clip's playing mark in line with the head's move from `from` to time_.
    void Evaluate(double from);
    void Tell(Entry& e, bool play, ClipChange change);

    std::shared_ptr<TimelineAsset> playableAsset_;
    bool playOnAwake_ = true;
    PlayState state_ = PlayState::Stopped;
    double time_ = 0;
    std::vector<Entry> entries_;
    bool built_ = false;
    bool evaluating_ = false;
    bool timeSetWhileTold_ = false;
    bool staleGraph_ = false;  // stopped while a behaviour was told
};

}  // namespace Engine
