#include "game/foundation/LoopBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/timeline/PlayableDirector.h"
#include "game/foundation/WaitTimeline.h"

void LoopBehaviour::OnBehaviourPause(Engine::Playable& playable, const Engine::FrameInfo& info) {
    if (info.change != Engine::ClipChange::HeadLeftAtEnd) return;
    if (WaitTimeline* wait = waitTimeline.get(); wait && wait->trigger()) {
        wait->SetTrigger(false);
        return;
    }
    Engine::PlayableDirector* d = director.get();
    if (!d) return;
    double t = d->time() - playable.duration();
    // A frame longer than the clip would leave the head still past it: keep the overshoot
    // within one length instead.
    if (t >= playable.end())
        t = playable.start() + std::fmod(d->time() - playable.start(), playable.duration());
    d->SetTime(std::max(t, 0.0));
}
