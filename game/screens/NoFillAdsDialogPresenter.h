#pragma once
// The dialog saying no advertisement is available: its OK button removes it.
#include "engine/ui/Button.h"

namespace Marrowby::UI {

class NoFillAdsDialogPresenter : public Engine::Component {
  public:
    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Start() override;

  private:
    // Click sound, then the dialog removes itself.
    void OnOk();

    Engine::Ref<Engine::Button> okBtn;
    bool _closed = false;  // a second press in the frame before the object goes plays nothing
};

}  // namespace Marrowby::UI
