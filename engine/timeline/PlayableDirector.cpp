/*
 * Moves a play head over a timeline's clips and tells their behaviours when they start or stop
 * being played. Play builds an entry for each clip, Update advances the time, and Evaluate
 * compares the head with the entries and calls Tell where something changed. A behaviour may call
 * Stop, Play or SetTime while Evaluate is telling it, so evaluating_ makes those calls leave
 * entries_ intact and lets the running loop pick up the change.
 */
#include "engine/timeline/PlayableDirector.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "engine/timeline/TimelineAsset.h"

ENGINE_REGISTER_COMPONENT(Engine::PlayableDirector, "PlayableDirector");

namespace Engine {

namespace {
// Behaviours that keep putting the head back and forth within one evaluation are cut off here.
constexpr int kMaxPassesPerEvaluation = 8;
}  // namespace

void PlayableDirector::BindFields(FieldReader& r) {
    r("playableAsset", playableAsset_);
    r("playOnAwake", playOnAwake_);
}

void PlayableDirector::Awake() {
    if (playOnAwake_ && playableAsset_) Play();
}

double PlayableDirector::duration() const {
    return playableAsset_ ? playableAsset_->duration() : 0.0;
}

void PlayableDirector::SetPlayableAsset(std::shared_ptr<TimelineAsset> asset) {
    Stop();
    playableAsset_ = std::move(asset);
}

void PlayableDirector::Build() {
    entries_.clear();
    built_ = true;
    staleGraph_ = false;
    if (!playableAsset_) return;
    PlayableGraph graph{this};
    for (const auto& track : playableAsset_->tracks)
        for (const TimelineClip& clip : track->clips)
            entries_.push_back({Playable(clip.start, clip.duration,
                                         clip.asset->CreatePlayable(graph, gameObject())),
                                false});
}

void PlayableDirector::Play() {
    if (state_ == PlayState::Playing) return;
    // After a pause the graph and time_ are still there, so playback goes on from the same place;
    // after a finished Stop the graph is built anew.
    if (evaluating_)
        staleGraph_ = false;  // stopped and played again while a behaviour is told: keep it
    else if (!built_ || staleGraph_)
        Build();
    state_ = PlayState::Playing;
    for (Entry& e : entries_)
        if (!e.playing && time_ >= e.playable.start() && time_ < e.playable.end())
            Tell(e, true, ClipChange::DirectorPlayed);
}

void PlayableDirector::Pause() {
    if (state_ != PlayState::Playing) return;
    state_ = PlayState::Paused;
    PauseAll(ClipChange::DirectorPaused);
}

void PlayableDirector::Stop() {
    if (state_ == PlayState::Stopped && !built_) return;
    state_ = PlayState::Stopped;
    // Told before time_ is reset, so the behaviours receive the time at which the director
    // stopped.
    PauseAll(ClipChange::DirectorStopped);
    time_ = 0;
    // A behaviour being told may stop the director; its graph goes once the telling is over.
    if (evaluating_) {
        staleGraph_ = true;
        return;
    }
    entries_.clear();
    built_ = false;
}

void PlayableDirector::OnDestroy() {
    if (state_ != PlayState::Stopped) PauseAll(ClipChange::DirectorStopped);
    entries_.clear();
}

void PlayableDirector::PauseAll(ClipChange change) {
    for (Entry& e : entries_)
        if (e.playing) Tell(e, false, change);
}

void PlayableDirector::SetTime(double seconds) {
    const double from = time_;
    // Negative, infinite and NaN times all become 0.
    time_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
    if (evaluating_) {
        // The Evaluate already running starts another pass with the new time, which avoids a
        // nested one.
        timeSetWhileTold_ = true;
        return;
    }
    if (state_ == PlayState::Playing) Evaluate(from);
}

void PlayableDirector::Update() {
    if (state_ != PlayState::Playing) return;
    const double from = time_;
    time_ += world().deltaTime();
    Evaluate(from);
    // Checked after Evaluate, so a clip ending at 5.0 gets HeadLeftAtEnd, not DirectorStopped,
    // when the head reaches a duration of 5.0. The state is read again because a behaviour may
    // have paused or stopped the director.
    if (state_ == PlayState::Playing && time_ >= duration()) Stop();
}

void PlayableDirector::Tell(Entry& e, bool play, ClipChange change) {
    // Set before the call, so that a behaviour which pauses the director from OnBehaviourPlay is
    // itself told of the pause.
    e.playing = play;
    PlayableBehaviour* b = e.playable.behaviour();
    if (!b) return;
    const FrameInfo info{change, time_};
    if (play)
        b->OnBehaviourPlay(e.playable, info);
    else
        b->OnBehaviourPause(e.playable, info);
}

void PlayableDirector::Evaluate(double from) {
    evaluating_ = true;
    for (int pass = 0; pass < kMaxPassesPerEvaluation; ++pass) {
        timeSetWhileTold_ = false;
        for (Entry& e : entries_) {
            if (state_ != PlayState::Playing) break;
            const double start = e.playable.start(), end = e.playable.end();
            // The end is exclusive: a clip from 2.0 to 5.0 plays at 2.0 but not at 5.0, where a
            // clip starting at 5.0 takes over.
            const bool inside = time_ >= start && time_ < end;
            if (e.playing && !inside) {
                Tell(e, false,
                     time_ >= end ? ClipChange::HeadLeftAtEnd : ClipChange::HeadLeftBackward);
            } else if (!e.playing && inside) {
                Tell(e, true, ClipChange::HeadEntered);
            } else if (!e.playing && from < start && time_ >= end) {
                // Crossed within one move: the clip was still entered and left.
                Tell(e, true, ClipChange::HeadEntered);
                // If the behaviour moved the head, the next pass decides from the new time whether
                // the clip is left.
                if (!timeSetWhileTold_) Tell(e, false, ClipChange::HeadLeftAtEnd);
            }
            if (timeSetWhileTold_) break;
        }
        if (!timeSetWhileTold_) break;
        // With from equal to time_, clips skipped by a behaviour's own jump are not reported as
        // crossed.
        from = time_;
    }
    evaluating_ = false;
    // Carries out the clearing that Stop put off, unless a later Play took the graph back into
    // use.
    if (staleGraph_) {
        entries_.clear();
        built_ = false;
        staleGraph_ = false;
    }
}

}  // namespace Engine
