#pragma once
// The boot loading gauge: fills by itself to 90 percent over 5 s of game time and waits there;
// Hide jumps it to full and removes it half a second later. It measures nothing.
#include <memory>

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace Marrowby::UI {

class LoadingUIPresenter : public Engine::Component {
  public:
    static constexpr float kFillTarget = 0.9f;
    static constexpr float kFillSeconds = 5.0f;
    static constexpr float kHideDelaySeconds = 0.5f;

    // Restarts the fill from 0 (the running one is dropped without completing).
    void Show();
    // Full at once, then the gauge's object is deactivated 0.5 s of game time later.
    void Hide();

    Engine::Image* gauge() const { return gaugeImg.get(); }
    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Start() override { Show(); }

  private:
    void KillFill();

    Engine::Ref<Engine::Image> gaugeImg;
    std::shared_ptr<Engine::Sequence> seq;
};

}  // namespace Marrowby::UI
