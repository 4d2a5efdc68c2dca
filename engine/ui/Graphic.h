#pragma once
// Base of the widgets that draw (images, labels): a colour and whether touches stop on it. A
// graphic catches touches through the RectTransform on its object (see WidgetRaycast.h).
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Engine {

class WidgetRegistry;

class Graphic : public Component {
  public:
    ~Graphic() override;

    glm::vec4 color{1, 1, 1, 1};  // rgba, 0 to 1
    bool raycastTarget = true;    // whether a touch over it counts as over a widget

    // The colour's opacity, 0 to 1.
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

  protected:
    // Reads "color" and "raycastTarget".
    void BindGraphicFields(FieldReader& r);
    // Join and leave the world's widget registry.
    void OnEnable() final;
    void OnDisable() final;

  private:
    WidgetRegistry* registry_ = nullptr;  // while registered
};

}  // namespace Engine
