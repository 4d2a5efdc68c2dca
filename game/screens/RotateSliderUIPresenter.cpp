/*
 * The slider's change events pass through OnSlide into a subject, so listeners depend on this
 * presenter and not on the slider. SetPercentage writes to the slider alone and leaves publishing
 * to that same path.
 */
#include "game/screens/RotateSliderUIPresenter.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

ENGINE_REGISTER_COMPONENT(Marrowby::UI::RotateSliderUIPresenter,
                          "Marrowby.UI.RotateSliderUIPresenter");

namespace Marrowby::UI {

void RotateSliderUIPresenter::BindFields(Engine::FieldReader& r) { r("_slider", _slider); }

void RotateSliderUIPresenter::Start() {
    if (_slider) _slider->onValueChanged().Subscribe(this, [this](float v) { OnSlide(v); });
}

float RotateSliderUIPresenter::GetPercentage() const { return _slider ? _slider->value() : 0.0f; }

void RotateSliderUIPresenter::SetPercentage(float percentage) {
    // NaN compares false with any bound, so an ordinary range clamp could let it through to the
    // slider.
    if (_slider && !std::isnan(percentage)) _slider->SetValue(percentage);
}

void RotateSliderUIPresenter::Hide() { gameObject().SetActive(false); }

}  // namespace Marrowby::UI
