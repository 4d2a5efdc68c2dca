/*
 * Turns play and stop requests into entries in the world's Audio. No step marks the end of a clip:
 * Play stores the start time and isPlaying compares the real time elapsed with the clip's length.
 * One-shots leave that state alone, so Stop does not affect them.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(AudioSource, "AudioSource");

void AudioSource::BindFields(FieldReader& r) {
    r("clip", clip);
    r("volume", volume);
    r("mute", mute);
    r("loop", loop);
    r("playOnAwake", playOnAwake);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    float v = std::clamp(volume * volumeScale, 0.0f, 1.0f);
    Audio::Of(world()).Record(
        {AudioEvent::Kind::OneShot, oneShot->key(), gameObject().Path(), v, !mute && v > 0, false});
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    playing_ = true;
    startedAt_ = world().realtimeSinceStartup();
    float v = std::clamp(volume, 0.0f, 1.0f);
    Audio::Of(world()).Record(
        {AudioEvent::Kind::Play, clip->key(), gameObject().Path(), v, !mute && v > 0, loop});
}

void AudioSource::Stop() {
    // Asked before the flag is cleared, as the answer is false afterwards. True also means that a
    // clip is set, so clip->key() below is valid. A clip that has already run out gets no Stop
    // entry.
    bool was = isPlaying();
    playing_ = false;
    if (was)
        Audio::Of(world()).Record(
            {AudioEvent::Kind::Stop, clip->key(), gameObject().Path(), volume, !mute, loop});
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip) return false;
    return loop || world().realtimeSinceStartup() - startedAt_ < clip->length;
}

}  // namespace Engine
