#pragma once
// The consent toggle: shown once the consent question is settled, it shows the stored answer and
// flips it on a tap, switching every SDK adapter at once. It refreshes when its scene starts and
// on every pause and resume.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Zu::ZuL {

class ApproveTrackingButton : public Engine::Component {
  public:
    // The tap: stores the flipped answer, then switches the adapters, then redraws.
    void OnClick();

    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;

  private:
    void OnCheckDisplay();
    void DrawToggle();

    Engine::Ref<Engine::GameObject> _toggleObject;
    Engine::Ref<Engine::GameObject> _btnOnObject;
    Engine::Ref<Engine::GameObject> _btnOffObject;
};

}  // namespace Zu::ZuL
