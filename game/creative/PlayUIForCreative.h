#pragma once
// The movie build's back button on the play screen: swaps the stage for the stage list. Outside
// the movie build its object removes itself when created.
#include "engine/core/Component.h"

namespace Engine {
class Button;
}

namespace Marrowby::ForCreative {

class PlayUIForCreative : public Engine::Component {
  public:
    Engine::Button* backButton() const { return _btnBack.get(); }
    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void OnBack();

    Engine::Ref<Engine::Button> _btnBack;
};

}  // namespace Marrowby::ForCreative
