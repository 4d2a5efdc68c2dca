/*
 * Drives one AudioSource from two signals: changes of the sound setting and the end of an
 * interstitial. Awake finds the source, Start plays it if sound is on and registers both handlers,
 * and OnDestroy takes the ad handler off again. The handlers are registered even without a source,
 * so each tests it before use.
 */
#include "game/stage/BGMController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "game/ads/AdManager.h"
#include "game/data/SaveDataUtil.h"

ENGINE_REGISTER_COMPONENT(Marrowby::Game::BGMController, "Marrowby.Game.BGMController");

namespace Marrowby::Game {

using Marrowby::Manager::AdManager;

void BGMController::Awake() {
    _audioSource = gameObject().GetComponent<Engine::AudioSource>();
    if (!_audioSource)
        world().log().Error("BGMController on '" + gameObject().Path() + "': needs an AudioSource");
}

void BGMController::Start() {
    if (_audioSource && SaveDataUtil::IsSoundOn()) _audioSource->Play();
    SaveDataUtil::OnSoundStatusChange().Subscribe(this, [this](bool on) {
        if (!_audioSource) return;
        if (on)
            _audioSource->Play();
        else
            _audioSource->Stop();
    });
    // The key is kept for Remove in OnDestroy; with no ad manager it stays 0, and the removal is
    // skipped.
    if (AdManager* ads = AdManager::Instance())
        _closeKey = ads->delegateDidCloseInterstitial.Add(
            this, [this](bool flag) { OnDidCloseInterstitial(flag); });
}

void BGMController::OnDidCloseInterstitial(bool) {
    // The flag is ignored because both outcomes restart the music; the setting is read again here,
    // so music turned off stays off.
    if (_audioSource && SaveDataUtil::IsSoundOn()) _audioSource->Play();
}

void BGMController::OnDestroy() {
    // Existing, not Instance: a stage unloaded at quit must not make a new manager.
    if (AdManager* ads = AdManager::Existing(); ads && _closeKey)
        ads->delegateDidCloseInterstitial.Remove(_closeKey);
}

}  // namespace Marrowby::Game
