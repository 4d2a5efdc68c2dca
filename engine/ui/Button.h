#pragma once
// A button: a click tells its listeners.
#include "engine/reactive/Subject.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Button : public Selectable {
  public:
    // Clicks; subscribe with an owner so the listener ends with it.
    Observable<Unit> onClick() const { return clicked_.AsObservable(); }

    void BindFields(FieldReader& r) override;

  protected:
    void OnClick() override { clicked_.OnNext(Unit{}); }

  private:
    Subject<Unit> clicked_;
};

}  // namespace Engine
