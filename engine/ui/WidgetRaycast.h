#pragma once
// Which widget a touch lands on. Widgets are graphics (images, labels) that are enabled, have
// raycastTarget set, sit on an active object with a RectTransform and contain the point. The
// topmost is the one drawn last (see DrawOrder.h). Only registered widgets are walked (see
// WidgetRegistry.h), and a second ask about the same point in one frame, with no widget come or
// gone and no transform changed since, is answered from the first.
#include <glm/glm.hpp>

namespace Engine {

class Graphic;
class World;

// The topmost widget at a screen point (pixels, bottom-left origin); null when there is none.
Graphic* RaycastWidgets(World& world, const glm::vec2& screen);

}  // namespace Engine
