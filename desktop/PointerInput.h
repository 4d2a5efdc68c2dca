#pragma once
// The mouse and the touch screen as the engine's fingers: the left button is finger 0 (press,
// drag, release), each touch-screen finger one more. A frame's motions of one finger reach the
// engine as one move, so a drag never falls behind the pointer.
#include <SDL.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <vector>

#include "engine/input/Touch.h"

namespace Engine {
class World;
}

namespace Desktop {

class Window;

class PointerInput {
  public:
    explicit PointerInput(Engine::World& world) : world_(world) {}

    // Takes one window event; true when it was a pointer event (mouse button or motion, touch).
    bool Handle(const SDL_Event& e, const Window& window, glm::ivec2 screen);
    // Lifts every finger that is down as cancelled (the window lost the focus).
    void CancelAll();
    // Hands the changes taken since the last call to the engine; call before each step.
    void Flush();

  private:
    struct Change {
        int finger;
        Engine::TouchPhase phase;
        glm::vec2 position;
    };
    void Queue(int finger, Engine::TouchPhase phase, glm::vec2 position);
    int FingerOf(int64_t touchId, int64_t sdlFinger);

    Engine::World& world_;
    std::vector<Change> changes_;
    std::map<int, glm::vec2> down_;  // finger: last position
    std::map<std::pair<int64_t, int64_t>, int> touchFingers_;
    int nextFinger_ = 1;
};

}  // namespace Desktop
