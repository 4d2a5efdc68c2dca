#pragma once
// The button that takes the player back to the first stage. It exists only while a later stage is
// played outside the movie build, and takes no press while a pair is completing: that pair would
// die with its scene and leave the next stage in Matched.
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"

namespace Marrowby::Data {
class GameSettings;
}

namespace Marrowby::UI {

class BackToTopBtnPresenter : public Engine::Component {
  public:
    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void OnClick();

    std::shared_ptr<Data::GameSettings> _settings;
    Engine::Ref<Engine::Button> _btn;
};

}  // namespace Marrowby::UI
