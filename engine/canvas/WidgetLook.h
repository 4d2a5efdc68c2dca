#pragma once
// How a widget looks beyond its own fields, from the engine's widget and animation data: the tint
// of its selectables' state (their pressed and disabled tints) and the scale the nearest animated
// object up its tree gives it (its animator state's or its animation clip's scale curve), about
// the centre of that object's rectangle.
#include <glm/glm.hpp>

#include "engine/platform/Platform.h"

namespace Engine {

class GameObject;
class Graphic;
class World;

struct WidgetLook {
    glm::vec4 tint{1.0f};  // multiplies the graphic's colour
    glm::vec2 centre{0.0f};
    glm::vec2 scale{1.0f};

    // A screen point of the widget's rectangle where the look puts it.
    glm::vec2 Map(glm::vec2 p) const { return centre + (p - centre) * scale; }
    // A screen rectangle where the look puts it.
    Rect Map(const Rect& r) const;
};

// Looks of the widgets of one world.
class WidgetLooks {
  public:
    explicit WidgetLooks(World& world) : world_(world) {}
    // The look of `g` now.
    WidgetLook Of(const Graphic& g);

  private:
    // The scale `o`'s own animation gives it and its subtree; 1 when none plays.
    glm::vec2 AnimationScale(const GameObject& o);

    World& world_;
};

}  // namespace Engine
