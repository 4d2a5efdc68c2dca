/*
 * Plays effects through one shared audio source, with clips loaded on demand. PlaySeOnce checks
 * the saved sound setting, asks LoadAudioClip for the clip and mixes it in as a one-shot. The clip
 * cache is keyed by the asset name from KeyOf and is never emptied here.
 */
#include "game/flow/SoundManager.h"

#include "engine/core/World.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/FieldReader.h"
#include "game/data/SaveDataUtil.h"

ENGINE_REGISTER_COMPONENT(SoundManager, "SoundManager");

void SoundManager::BindFields(Engine::FieldReader& r) { r("onceAudioSource", onceAudioSource); }

void SoundManager::Awake() {
    if (!onceAudioSource) return;
    onceAudioSource->loop = true;
    onceAudioSource->volume = 1.0f;
    onceAudioSource->playOnAwake = false;
}

std::string SoundManager::KeyOf(AudioType audioType) {
    switch (audioType) {
        case AudioType::PickUp:
            return "PickUp";
        case AudioType::Clear:
            return "Clear";
        case AudioType::Click:
            return "Click";
        case AudioType::Miss:
            return "Miss";
        case AudioType::Matched:
            return "Matched";
        case AudioType::Cancel:
            return "Cancel";
    }
    return {};
}

void SoundManager::PlaySeOnce(AudioType audioType) {
    if (!SaveDataUtil::IsSoundOn()) return;
    auto clip = LoadAudioClip(audioType);
    if (clip && onceAudioSource) onceAudioSource->PlayOneShot(clip);
}

std::shared_ptr<Engine::AudioClip> SoundManager::LoadAudioClip(AudioType audioType) {
    const std::string key = KeyOf(audioType);
    // A stored null counts as a hit, so a sound that failed to load returns null here without
    // another load or warning.
    if (auto it = _audioClipDic.find(key); it != _audioClipDic.end()) return it->second;
    std::shared_ptr<Engine::AudioClip> clip;
    try {
        // Click, for example, loads "sounds/Click". Only a ContentError is turned into a warning;
        // other exceptions pass to the caller.
        clip = world().resources().Load<Engine::AudioClip>(kSoundFolder + key);
    } catch (const Engine::ContentError& e) {
        world().log().Warning(std::string("SoundManager: no sound \"") + key + "\" (" + e.what() +
                              ")");
    }
    // A missing sound is remembered too, so it is not looked for again.
    _audioClipDic[key] = clip;
    return clip;
}
