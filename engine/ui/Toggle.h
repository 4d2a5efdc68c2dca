#pragma once
// An on/off switch; a tap flips it.
#include "engine/reactive/Subject.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Toggle : public Selectable {
  public:
    // The current state.
    bool isOn() const { return value_.Value(); }
    // Sets the state; a change is published on both streams.
    void SetIsOn(bool on);
    // Each change of the state.
    Observable<bool> onValueChanged() const { return changed_.AsObservable(); }
    // The current state at once on subscribing, then each change.
    Observable<bool> ValueStream() const { return value_.AsObservable(); }

    void BindFields(FieldReader& r) override;

  protected:
    void OnClick() override { SetIsOn(!isOn()); }

  private:
    ReactiveProperty<bool> value_{true};
    Subject<bool> changed_;
};

}  // namespace Engine
