#pragma once
// Fits its rectangle to the screen's safe area: once when created, or with _autoAdjust every time
// the screen resolution changes (a rotation, a window resize).
#include <glm/glm.hpp>

#include "engine/ui/RectTransform.h"

namespace DuZudi {

class ZuSafeArea : public Engine::Component {
  public:
    ZuSafeArea() { SetUpdates(Engine::Updates::Update); }
    // Fits the rectangle to the safe area of a `width` x `height` screen (pixels).
    void Fit(float width, float height);
    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Awake() override;
    void Update() override;

  private:
    // Fits when the screen size differs from the last fit's.
    void CheckResolution();

    bool _autoAdjust = false;
    Engine::Ref<Engine::RectTransform> _rectTransform;
    glm::vec2 _resolutionCache{0.0f};
};

}  // namespace DuZudi
