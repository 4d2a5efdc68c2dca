/*
 * Keeps a slider's value inside its range and publishes its changes. SetRange and BindFields both
 * end in SetValue, so clamping and publishing happen in one place.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(Slider, "Slider");

void Slider::SetRange(float min, float max) {
    if (std::isnan(min) || std::isnan(max)) return;
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    SetValue(value());
}

void Slider::SetValue(float v) {
    // NaN becomes the minimum, since clamping would let it through.
    float kept = std::isnan(v) ? min_ : std::clamp(v, min_, max_);
    if (kept == value()) return;
    value_.SetValue(kept);
    changed_.OnNext(kept);
}

void Slider::BindFields(FieldReader& r) {
    float min = min_, max = max_, v = value();
    r("minValue", min);
    r("maxValue", max);
    r("value", v);
    r("fillColor", fillColor);
    r("knobColor", knobColor);
    r("trackHeight", trackHeight);
    r("knobSize", knobSize);
    // The range goes first: loading 0 to 10 with a value of 5 would otherwise clamp the 5 to the
    // default maximum of 1.
    SetRange(min, max);
    SetValue(v);
}

}  // namespace Engine
