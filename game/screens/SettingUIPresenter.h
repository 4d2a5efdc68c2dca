#pragma once
// The settings pop-up: a close button, the version line ("v" + app version + configuration name)
// and the sound and vibration switches. It removes itself when closed.
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace Marrowby::UI {

class SettingUIPresenter : public Engine::Component {
  public:
    // "v" + the application version + the configuration name, e.g. "v1.0.0def".
    static std::string VersionLine(Engine::World& world);

    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Awake() override;

  private:
    void Hide();

    Engine::Ref<Engine::Button> closeBtn;
    Engine::Ref<Engine::Label> versionText;
};

}  // namespace Marrowby::UI
