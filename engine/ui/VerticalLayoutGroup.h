#pragma once
// Stacks the active child rectangles of its object from the top down, centred, each at its own
// height with `spacing` pixels between them, below `paddingTop`. Children added at run time (a
// list of buttons) take their places by the end of the frame.
#include "engine/core/Component.h"

namespace Engine {

class VerticalLayoutGroup : public Component {
  public:
    VerticalLayoutGroup() { SetUpdates(Updates::LateUpdate); }
    float spacing = 0.0f;     // pixels between two children
    float paddingTop = 0.0f;  // pixels above the first child

    // Places every active child with a RectTransform now.
    void Arrange();
    void BindFields(FieldReader& r) override;

  protected:
    void LateUpdate() override { Arrange(); }
};

}  // namespace Engine
