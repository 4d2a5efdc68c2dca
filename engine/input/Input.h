#pragma once
// The touch screen of one world (Input::Of(world)). The host hands touches in; the game reads the
// touches of the current frame.
//
// The host describes each finger by changes: Began puts it down, Moved (or Stationary) moves it,
// Ended or Canceled lifts it. Every finger takes at most one change per frame, in the order given,
// so a whole tap or drag may be queued at once; a finger that is down with nothing queued reports
// Stationary. Changes given between two steps show in the next frame; changes given during a
// frame, from the frame after. A change that does not fit the finger (Moved for a finger that is
// not down, Began for one that is) is logged and dropped.
#include <deque>
#include <glm/glm.hpp>
#include <vector>

#include "engine/input/Touch.h"

namespace Engine {

class World;

class Input {
  public:
    explicit Input(World& world) : world_(world) {}

    // The input of a world.
    static Input& Of(World& world);

    // Host side: queues a change of one finger (see above). Position in screen pixels.
    void Inject(int fingerId, TouchPhase phase, glm::vec2 position);

    // Touches of the current frame (between steps: of the coming one), fingers in order of first
    // appearance.
    int touchCount() const { return static_cast<int>(current_.size()); }
    // The touch at `index` (0 to touchCount() - 1); outside that, a Canceled touch of finger -1.
    Touch GetTouch(int index) const;
    // Where the pointer is: the position of the last touch change applied (origin until one).
    glm::vec2 pointerPosition() const { return pointer_; }
    // Whether this frame's touch of the finger is over an active, raycast-target widget.
    bool IsPointerOverGameObject(int fingerId) const;

  private:
    struct Change {
        TouchPhase phase;
        glm::vec2 position;
    };
    struct Finger {
        int id = -1;
        bool down = false;  // as of its touch in the current frame
        Touch touch;        // its touch in the current frame, when inFrame
        bool inFrame = false;
        bool changedThisFrame = false;  // its touch came from a change, not from resting
        glm::vec2 previous{0.0f};       // where it was at the end of the frame before
        std::deque<Change> queue;
    };
    Finger& FingerOf(int id);
    // Applies a change as the finger's touch of the current frame; false when it does not fit.
    bool Apply(Finger& f, const Change& c);
    void EndFrame();
    void Arm();
    void Publish();

    World& world_;
    glm::vec2 pointer_{0.0f};
    std::vector<Finger> fingers_;  // in the order they went down
    std::vector<Touch> current_;
    bool armed_ = false;
};

}  // namespace Engine
