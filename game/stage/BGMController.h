#pragma once
// The stage music: plays while the sound setting is on, follows every change of it, and starts
// again from its beginning whenever an interstitial closes or fails to show (sound on).
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace Marrowby::Game {

class BGMController : public Engine::Component {
  public:
    // An interstitial closed (true) or failed to show (false): the music restarts if sound is on.
    void OnDidCloseInterstitial(bool flag);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    Engine::Ref<Engine::AudioSource> _audioSource;
    int _closeKey = 0;
};

}  // namespace Marrowby::Game
