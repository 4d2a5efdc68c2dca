#pragma once
// One finger on the touch screen in one frame.
#include <glm/glm.hpp>

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    TouchPhase phase = TouchPhase::Canceled;
    glm::vec2 position{0.0f};       // screen pixels, origin at the bottom left, y up
    glm::vec2 deltaPosition{0.0f};  // pixels moved since the previous frame
};

}  // namespace Engine
