#pragma once
// The offline dialog of the main scene: shown and hidden only by the network watch; its OK button
// asks for a retry and never hides the dialog by itself.
#include "engine/reactive/Subject.h"

namespace Marrowby::UI {

class OfflineUIPresenter : public Engine::Component {
public:
    // Published on every press of OK.
    Engine::Observable<Engine::Unit> ObservableOnClose() const { return _onCloseSubject.AsObservable(); }
    // Activates the dialog's object.
    void Show();
    // Deactivates the dialog's object.
    void Hide();
    // The OK handler: click sound, then the close event.
    void OnOk();

private:
    Engine::Subject<Engine::Unit> _onCloseSubject;
};

}  // namespace Marrowby::UI
