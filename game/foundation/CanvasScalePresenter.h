#pragma once
// Sets the canvas scaler's match once, from the screen's aspect: tall phones match the width, 4:3
// tablets (and wider) the height, aspects between blend linearly.
#include "engine/core/Component.h"
#include "engine/ui/CanvasScaler.h"

namespace VantorLib::View {

class CanvasScalePresenter : public Engine::Component {
  public:
    // The scaler's width-or-height match (0 width, 1 height) for a `width` x `height` screen:
    // clamp((height / width - 1.77777) / -0.44444, 0, 1); 1 for a screen without width.
    static float MatchFor(int width, int height);
    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Awake() override;

  private:
    Engine::Ref<Engine::CanvasScaler> _canvasScaler;
};

}  // namespace VantorLib::View
