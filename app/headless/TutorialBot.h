#pragma once
// Plays the tap tutorial through the touch screen, the way a finger would: presses the focus
// ring on the first sample, drags the diorama until the ring shows over the second sample (the
// tutorial's sign that it is in view), lifts, and presses the ring again. Also turns the diorama
// for the play bot when an item it wants is out of sight.
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/reactive/Subject.h"

namespace Engine {
class World;
}

namespace Marrowby::Game {
class TargetItem;
class TutorialPresenter;
}  // namespace Marrowby::Game

class TutorialBot {
  public:
    using Say = std::function<void(const std::string&)>;
    TutorialBot(Engine::World& world, Say say) : world_(world), say_(std::move(say)) {}

    // Called before each frame: injects the tutorial's next touch when one is due.
    void BeforeFrame();

    // Whether the main camera sees the item unhidden (the tutorial's visibility test) and a tap
    // at `screen` would pick it rather than an item in front of it or a widget over it.
    static bool InSight(Engine::World& world, Marrowby::Game::TargetItem& item, glm::vec2 screen);
    // Prints every active label under `screen`, line breaks shown as " / ".
    static void SayTexts(const Engine::GameObject& screen, const Say& say);
    // Queues one drag across the middle of the screen that turns the diorama about 100 degrees.
    static void QueueTurn(Engine::World& world, int fingerId);

  private:
    void Watch(Marrowby::Game::TutorialPresenter& presenter);
    bool RingShown() const;
    glm::vec2 RingPosition() const;
    void Press(const std::string& what);

    Engine::World& world_;
    Say say_;
    Engine::Ref<Marrowby::Game::TutorialPresenter> watched_;
    Engine::Subscription statusSub_;
    long nextFrame_ = 0;
    bool dragging_ = false;
    int dragSteps_ = 0;
    glm::vec2 finger_{0.0f};
};
