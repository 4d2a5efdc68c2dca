#pragma once
// What a sequencer clip becomes when its director plays: a behaviour told when the play head
// enters or leaves the clip, and why.
#include <memory>

namespace Engine {

class GameObject;
class PlayableDirector;

// Why a clip's behaviour is told that it plays or pauses.
enum class ClipChange {
    HeadEntered,       // the play head moved into the clip
    HeadLeftAtEnd,     // the play head reached or passed the clip's end
    HeadLeftBackward,  // the play head was put before the clip's start
    DirectorPlayed,    // the director started or resumed with the head inside the clip
    DirectorPaused,    // the director paused with the head inside the clip
    DirectorStopped,   // the director stopped, or went away, with the head inside the clip
};

struct FrameInfo {
    ClipChange change;
    double time;  // the director's time, in seconds, when told
};

class PlayableBehaviour;

// One clip's instance in a director's graph: its place on the timeline and its behaviour.
class Playable {
  public:
    Playable(double start, double duration, std::unique_ptr<PlayableBehaviour> behaviour);
    ~Playable();
    Playable(Playable&&) noexcept;
    Playable& operator=(Playable&&) noexcept;

    // Where the clip sits on the timeline, in seconds, and the behaviour it drives (never null
    // for a clip made by the director).
    double start() const { return start_; }
    double duration() const { return duration_; }
    double end() const { return start_ + duration_; }
    PlayableBehaviour* behaviour() const { return behaviour_.get(); }

  private:
    double start_;
    double duration_;
    std::unique_ptr<PlayableBehaviour> behaviour_;
};

class PlayableBehaviour {
  public:
    virtual ~PlayableBehaviour() = default;
    // The clip starts being played.
    virtual void OnBehaviourPlay(Playable&, const FrameInfo&) {}
    // The clip stops being played.
    virtual void OnBehaviourPause(Playable&, const FrameInfo&) {}
};

// The graph a director builds its clips' playables in.
struct PlayableGraph {
    PlayableDirector* director = nullptr;
};

}  // namespace Engine
