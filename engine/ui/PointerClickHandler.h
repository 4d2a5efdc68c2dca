#pragma once
// Base of components that take a click on their object's widget (a label, an image) with the
// pointer event: the event system presses and clicks it as it does a button.
#include "engine/ui/Selectable.h"

namespace Engine {

class PointerClickHandler : public Selectable {
  protected:
    // A click; `e` carries where the pointer is now.
    virtual void OnPointerClick(const PointerEvent& e) = 0;

  private:
    void OnClick() final;
};

}  // namespace Engine
