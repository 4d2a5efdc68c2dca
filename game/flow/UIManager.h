#pragma once
// Owns the full-screen fade image and runs the fade out and back in during which a stage is
// replaced.
#include <functional>
#include <memory>

#include "engine/ui/Image.h"
#include "game/flow/StageManager.h"
#include "game/foundation/Singleton.h"

namespace Marrowby::Data {
class GameSettings;
}

class UIManager : public Singleton<UIManager> {
  public:
    // Fades to full cover over fadeTime, swaps the stage, and fades back over fadeTime. Returns at
    // once. A request while a fade runs is ignored: its reload would unload a stage twice.
    // Without a fade image the stage is swapped at once.
    void FadeAndReload(StageManager::StageType stageType);
    // Fades out over `time`, runs `action`, fades back in over `time`.
    void FadeOutAndInWithAction(float time, std::function<void()> action);

    // A fade or a swap without one is under way; requests meanwhile are ignored.
    bool fading() const;
    // The fade sequence last started (for tests that end it early), or null.
    Engine::Tween* fadeTween() const { return fade_.get(); }
    float fadeTime() const { return fadeTime_; }
    Engine::Image* fadeImage() const { return fadeImg.get(); }
    void BindFields(Engine::FieldReader& r) override;

  private:
    Engine::Task<> Reload(StageManager::StageType stageType);
    Engine::Task<> SwapAtOnce(StageManager::StageType stageType);

    Engine::Ref<Engine::GameObject> debugUIRoot;
    Engine::Ref<Engine::Image> fadeImg;
    float fadeTime_ = 0.5f;
    std::shared_ptr<Marrowby::Data::GameSettings> gameSettings;
    Engine::TweenPtr fade_;
    bool swapping_ = false;
};
