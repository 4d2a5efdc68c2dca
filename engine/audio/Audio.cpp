/*
 * Stamps an entry with real time, appends it to the recent record and then gives the sink the
 * stored entry, so the sink sees the time already set.
 */
#include "engine/audio/Audio.h"

#include "engine/core/RecentRecord.h"
#include "engine/core/World.h"

namespace Engine {

Audio& Audio::Of(World& world) { return world.service<Audio>(); }

void Audio::Record(AudioEvent e) {
    e.time = world_.realtimeSinceStartup();
    AppendRecent(events_, std::move(e));
    if (sink_) sink_->Sound(events_.back());
}

std::vector<std::string> Audio::PlayedOneShots() const {
    std::vector<std::string> out;
    for (const AudioEvent& e : events_)
        if (e.kind == AudioEvent::Kind::OneShot && e.audible) out.push_back(e.clip);
    return out;
}

}  // namespace Engine
