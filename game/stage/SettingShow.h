#pragma once
// The stage's settings button: each press clicks and opens one more settings pop-up.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"

namespace Marrowby::Game {

class SettingShow : public Engine::Component {
  public:
    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Awake() override;

  private:
    void Open();

    Engine::TemplatePtr _PrefabSettingObj;
    Engine::Ref<Engine::Button> _btn;
    Engine::Ref<Engine::GameObject> _parent;
};

}  // namespace Marrowby::Game
