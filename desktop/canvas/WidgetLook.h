#pragma once
// How a widget looks beyond its own fields: the tint of its selectable's state (pressed, not
// interactable) and the scale its animations give it (a slot's flip, a match's pop, a button's
// idle pulse), about the centre of the animated object's rectangle.
#include <glm/glm.hpp>

#include "engine/platform/Platform.h"

namespace Engine {
class Graphic;
}

namespace Desktop {

struct WidgetLook {
    glm::vec4 tint{1.0f};  // multiplies the graphic's colour
    glm::vec2 centre{0.0f};
    glm::vec2 scale{1.0f};

    // A screen point of the widget's rectangle where the look puts it.
    glm::vec2 Map(glm::vec2 p) const { return centre + (p - centre) * scale; }
};

// The look of `g` now.
WidgetLook LookOf(const Engine::Graphic& g);

}  // namespace Desktop
