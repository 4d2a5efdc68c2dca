#pragma once
// Press feedback: the presenter's own transform shrinks to _ScaleDown in 0.2 s while the button is
// held and grows back to _ScaleOrg in 0.2 s when it is let go; the button's idle animation, if it
// has one, pauses from the press until a grow has completed.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Selectable.h"

namespace Marrowby::UI {

class ButtonAnimationPresenter : public Engine::Component {
  public:
    static constexpr float kScaleSeconds = 0.2f;

    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Awake() override;

  private:
    void OnDown(const Engine::PointerEvent&);
    void OnUp(const Engine::PointerEvent&);
    Engine::TweenPtr ScaleTo(float scale);

    Engine::Ref<Engine::Selectable> _btn;
    float _ScaleOrg = 1.0f;
    float _ScaleDown = 0.9f;
    Engine::TweenPtr _tweener;
    Engine::Ref<Engine::Animation> _animation;
};

}  // namespace Marrowby::UI
