#pragma once
// A slider that reports its value as a stream. The stage hides it when it starts; nothing listens.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reactive/Subject.h"
#include "engine/ui/Slider.h"

namespace Marrowby::UI {

class RotateSliderUIPresenter : public Engine::Component {
  public:
    // Each value the slider takes.
    Engine::Observable<float> ObservableOnSlide() const { return _onSlideSubject.AsObservable(); }
    // The slider's current value (0 without a slider).
    float GetPercentage() const;
    // Sets the slider's value, kept within its range; a change is published. NaN is ignored.
    void SetPercentage(float percentage);
    // Deactivates the presenter's object.
    void Hide();

    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Start() override;

  private:
    void OnSlide(float percentage) { _onSlideSubject.OnNext(percentage); }

    Engine::Ref<Engine::Slider> _slider;
    Engine::Subject<float> _onSlideSubject;
};

}  // namespace Marrowby::UI
