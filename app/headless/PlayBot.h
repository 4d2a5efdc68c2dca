#pragma once
// Plays a loaded stage through the touch screen, the way a finger would: taps at the items' screen
// positions, with a cancel, a drag and a miss along the way, then every pair to the win.
#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Handle.h"

namespace Engine {
class World;
}

namespace Marrowby::Game {
class TargetItem;
}

class PlayBot {
  public:
    using Say = std::function<void(const std::string&)>;
    PlayBot(Engine::World& world, Say say) : world_(world), say_(std::move(say)) {}

    // Called before each frame: injects the next touch when the stage is ready for one.
    void BeforeFrame();

  private:
    struct Action {
        enum Kind { Tap, Drag } kind;
        Engine::Ref<Marrowby::Game::TargetItem> item;
        std::string why;
    };
    void Plan();
    bool StageReady();
    glm::vec2 ScreenPositionOf(Marrowby::Game::TargetItem* item);

    Engine::World& world_;
    Say say_;
    std::deque<Action> plan_;
    bool planned_ = false;
    long readyFrame_ = -1;
    long nextFrame_ = 0;
    int fingerId_ = 0;
    int turns_ = 0;  // made for the next tap's item
};
