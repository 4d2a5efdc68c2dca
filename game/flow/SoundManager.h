#pragma once
// One-shot sound effects of the whole game, played while sound is on. Lives and dies with the
// main scene that holds it (no persistence, no duplicate check); its audio source is set there.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioSource.h"
#include "game/foundation/Singleton.h"

class SoundManager : public Singleton<SoundManager> {
  public:
    // The name of each value is also the asset key of its sound.
    enum class AudioType : int32_t {
        PickUp = 0,
        Clear = 1,
        Click = 2,
        Miss = 3,
        Matched = 4,
        Cancel = 5
    };
    // Where the sounds live: "sounds/" followed by the asset key.
    static constexpr const char* kSoundFolder = "sounds/";

    // Plays the effect once, mixed over whatever plays, if sound is on; loads nothing otherwise.
    void PlaySeOnce(AudioType audioType);
    // The clip of a type, loaded and cached on first use; null (cached too) when it is missing.
    std::shared_ptr<Engine::AudioClip> LoadAudioClip(AudioType audioType);

    // "PickUp", "Clear", ... ("" for a value outside the enumeration).
    static std::string KeyOf(AudioType audioType);
    size_t cachedClipCount() const { return _audioClipDic.size(); }

    void BindFields(Engine::FieldReader& r) override;

  protected:
    // Sets up the audio source only: the base's persistence and duplicate check do not apply.
    void Awake() override;

  private:
    Engine::Ref<Engine::AudioSource> onceAudioSource;
    std::unordered_map<std::string, std::shared_ptr<Engine::AudioClip>> _audioClipDic;
};
