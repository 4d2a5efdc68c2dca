#pragma once
// Puts the no-fill dialog on screen each time the game reports that no rewarded advertisement is
// ready. Dialogs are not remembered: two reports make two.
#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"

namespace Marrowby::Game {

class NoFillAdsDialogShow : public Engine::Component {
  public:
    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Start() override;

  private:
    void OnNoAdsAvailable();

    Engine::TemplatePtr _prefabDialog;
    Engine::Ref<Engine::GameObject> _dialogContainer;
};

}  // namespace Marrowby::Game
