#pragma once
// A sound emitter as a model: one-shots mix over whatever it plays; its clip plays as music (or
// loops) until stopped or finished. Sound runs on real time, unaffected by the time scale. What it
// plays goes to the world's Audio record.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace Engine {

class AudioSource : public Component {
  public:
    std::shared_ptr<AudioClip> clip;  // scene field "clip": {"asset": ...}
    float volume = 1.0f;              // 0 to 1
    bool mute = false;
    bool loop = false;
    bool playOnAwake = true;  // plays `clip` when enabled

    // Plays a clip once over whatever plays, at volume times `volumeScale`; a null clip plays
    // nothing.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    // Plays `clip` from the start (nothing without a clip or while inactive).
    void Play();
    // Stops `clip`.
    void Stop();
    // Whether `clip` is playing: until stopped when looping, else for its length.
    bool isPlaying() const;

    void BindFields(FieldReader& r) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool playing_ = false;
    double startedAt_ = 0;
};

}  // namespace Engine
