#pragma once
// The stage's progress bar: a filled image following the found percentage on the stage hub. It
// listens from its creation, so it also gets the value the stage publishes when it starts.
#include "engine/ui/Image.h"

namespace Marrowby::UI {

class StageProgressBarUI : public Engine::Component {
  public:
    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Awake() override;

  private:
    // Percent of the stage's items found, 0 to 100.
    void OnStageProgressChanged(float percentage);

    Engine::Ref<Engine::Image> _barImage;
};

}  // namespace Marrowby::UI
