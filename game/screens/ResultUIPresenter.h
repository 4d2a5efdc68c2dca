#pragma once
// The result panel of a cleared stage: the next stage's icon and a next button that reports once.
#include <string>

#include "engine/reactive/Subject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Marrowby::UI {

class ResultUIPresenter : public Engine::Component {
  public:
    static constexpr float kPopInSeconds = 0.3f;

    // One event when next is pressed.
    Engine::Observable<Engine::Unit> ObservableOnNext() const {
        return _onNextSubject.AsObservable();
    }
    // Puts the sprite key `iconSprite` on the icon image.
    void Draw(const std::string& iconSprite);
    // Pops the panel in from scale 0 over 0.3 s, then binds the next button.
    void Show();

    Engine::Button* button() const { return startBtn.get(); }
    void BindFields(Engine::FieldReader& r) override;

  private:
    // Click sound, then Next.
    void OnNextClicked();
    // Publishes next, then disables the button so later presses do nothing.
    void Next();

    Engine::Ref<Engine::Image> _iconImage;
    Engine::Ref<Engine::Button> startBtn;
    Engine::Subject<Engine::Unit> _onNextSubject;
    bool _bound = false;
    bool _nextSent = false;  // two presses in one frame, before the button is disabled
};

}  // namespace Marrowby::UI
