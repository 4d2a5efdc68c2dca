#pragma once
// A button: a click tells its listeners, then calls the operations scene data bound to it
// ("onClickCalls", see FieldReader::Operations).
#include <vector>

#include "engine/reactive/Subject.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Button : public Selectable {
  public:
    // Clicks; subscribe with an owner so the listener ends with it.
    Observable<Unit> onClick() const { return clicked_.AsObservable(); }

    void BindFields(FieldReader& r) override;

  protected:
    void OnClick() override;

  private:
    Subject<Unit> clicked_;
    std::vector<OperationCall> calls_;
};

}  // namespace Engine
