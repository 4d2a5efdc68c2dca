#pragma once
// The free-lens present: one take button, which reports the take once and removes the pop-up.
#include "engine/reactive/Subject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"

namespace Marrowby::UI {

class MagnifyLensPresentPopUpPresenter : public Engine::Component {
  public:
    // One event when the present is taken.
    Engine::Observable<Engine::Unit> ObservableOnClickGet() const {
        return _onClickGetSubject.AsObservable();
    }

    void BindFields(Engine::FieldReader& r) override;

  protected:
    // Binds the take button, then plays "Show".
    void Start() override;

  private:
    // Click sound, the take event, then the pop-up removes itself.
    void OnClickGet();

    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::Button> _getBtn;
    Engine::Subject<Engine::Unit> _onClickGetSubject;
    // The object goes at the frame's end: a second press in the same frame must not count.
    bool _taken = false;
};

}  // namespace Marrowby::UI
