#pragma once
// The offline dialog of the main scene: shown and hidden only by the network watch; its OK button
// asks for a retry and never hides the dialog by itself.
#include "engine/reactive/Subject.h"
#include "engine/ui/Button.h"

namespace Marrowby::UI {

class OfflineUIPresenter : public Engine::Component {
  public:
    // Published on every press of OK.
    Engine::Observable<Engine::Unit> ObservableOnClose() const {
        return _onCloseSubject.AsObservable();
    }
    // Activates the dialog's object.
    void Show();
    // Deactivates the dialog's object.
    void Hide();

    Engine::Button* button() const { return okBtn.get(); }
    void BindFields(Engine::FieldReader& r) override;

  protected:
    // The dialog starts inactive, so this binds OK at its first Show.
    void Start() override;

  private:
    // Click sound, then the close event.
    void OnOk();

    Engine::Ref<Engine::Button> okBtn;
    Engine::Subject<Engine::Unit> _onCloseSubject;
};

}  // namespace Marrowby::UI
