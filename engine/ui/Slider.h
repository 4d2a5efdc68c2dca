#pragma once
// A slider's value between a minimum and a maximum, as a model.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/reactive/Subject.h"

namespace Engine {

class Slider : public Component {
  public:
    // How a renderer draws it over its object's first graphic: a track of `trackHeight` (of the
    // rectangle's height) filled in `fillColor` up to the value, and a knob `knobSize` (width and
    // height, of the rectangle's height) in `knobColor` at the value.
    glm::vec4 fillColor{0.35f, 0.55f, 0.95f, 1.0f};
    glm::vec4 knobColor{0.2f, 0.22f, 0.3f, 1.0f};
    float trackHeight = 0.3f;
    glm::vec2 knobSize{0.72f, 1.2f};

    // The range, minimum no greater than maximum.
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Sets the range (a reversed pair is swapped) and keeps the value inside it.
    void SetRange(float min, float max);
    float value() const { return value_.Value(); }
    // Sets the value, kept within the range; a change is published on both streams.
    void SetValue(float v);
    // Each change of the value.
    Observable<float> onValueChanged() const { return changed_.AsObservable(); }
    // The current value at once on subscribing, then each change.
    Observable<float> ValueStream() const { return value_.AsObservable(); }

    void BindFields(FieldReader& r) override;

  private:
    float min_ = 0.0f;
    float max_ = 1.0f;
    ReactiveProperty<float> value_{0.0f};
    Subject<float> changed_;
};

}  // namespace Engine
