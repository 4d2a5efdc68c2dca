#pragma once
// Drives the development (movie) build headless, the way a finger would: at the stage list it
// presses the footage stage (twice, the second press landing during the swap), picks two pairs
// there with the touch-down pick-up and taps empty space once, presses back (first while a pair
// completes, which is ignored), is at the list again, and presses the data reset, printing the
// save files deleted and the preference keys left.
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/reactive/Subject.h"

namespace Engine {
class World;
}

namespace Marrowby::Game {
class TargetItem;
}

class MovieBot {
  public:
    using Say = std::function<void(const std::string&)>;
    static constexpr const char* kFootageStage = "Stage1Footage";

    MovieBot(Engine::World& world, Say say);

    // Called before each frame: the next step of the course when its moment has come.
    void BeforeFrame();
    bool done() const { return step_ == Step::Done || step_ == Step::Failed; }
    bool succeeded() const { return step_ == Step::Done; }

  private:
    enum class Step { AtList, InStage, Playing, Leaving, BackAtList, Reset, Done, Failed };
    // Touches down and lifts at a screen point, in one frame.
    void Tap(glm::vec2 at, const std::string& what);
    bool Settled();
    void Fail(const std::string& why);
    void AtList();
    void InStage();
    void Playing();
    void Leaving();
    void BackAtList();
    void Reset();
    glm::vec2 ScreenOf(Marrowby::Game::TargetItem* item);

    Engine::World& world_;
    Say say_;
    Step step_ = Step::AtList;
    long settleFrom_ = -1;
    long nextFrame_ = 0;
    int fingerId_ = 0;
    int pairs_ = 0;
    int touches_ = 0;
    std::vector<Engine::Ref<Marrowby::Game::TargetItem>> plan_;
    std::vector<std::string> saveFilesBefore_;
    bool backDuringPair_ = false;
    Engine::Subscription wrongPlace_;
    Engine::Subscription pairSub_;
};
