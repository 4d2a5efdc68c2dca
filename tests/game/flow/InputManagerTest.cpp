/*
 * Feeds scripted finger changes to the input manager one frame at a time and checks which tap
 * events and drag movements it publishes. The fixture sets the screen size and builds a button
 * before it creates the manager, then subscribes to its streams. Tap events are collected as text
 * such as "start 100,100", and movements are kept as vectors. Tests call Touch() to inject a
 * change and step a frame, then Take() to compare and empty the collected text.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/flow/InputManager.h"
#include "support/TestWorld.h"

namespace {

using Engine::TouchPhase;
using State = GameManager::GameState;

// An empty component whose only use is to own the subscriptions, which are tied to its lifetime.
struct Listener : Engine::Component {};

// A 1000 x 2000 screen with a 200-pixel button in its middle (400..600, 900..1100).
class InputManagerTest : public TestSupport::TestWorld {
  protected:
    void SetUp() override {
        world().platform().screenWidth = 1000;
        world().platform().screenHeight = 2000;
        auto* button = Make("Button");
        auto* rect = button->AddComponent<Engine::RectTransform>();
        rect->sizeDelta = {200, 200};
        button->AddComponent<Engine::Image>();
        input = InputManager::Instance();
        auto* owner = Make("Listener")->AddComponent<Listener>();
        input->tapStart.Subscribe([this](const glm::vec3& p) { Heard("start", p); }).AddTo(owner);
        input->tapMove.Subscribe([this](const glm::vec3& p) { Heard("move", p); }).AddTo(owner);
        input->tapLeave.Subscribe([this](const glm::vec3& p) { Heard("leave", p); }).AddTo(owner);
        input->tapMovement.AsObservable().Subscribe(
            owner, [this](const glm::vec3& m) { movements.push_back(m); });
        // Drops whatever the movement stream delivered while subscribing, so tests count only the
        // movements they cause.
        movements.clear();
    }
    // Coordinates are cut to whole pixels, which keeps the expected strings exact.
    void Heard(const char* what, const glm::vec3& p) {
        heard.push_back(std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                        std::to_string(static_cast<int>(p.y)));
    }
    // Queues one change of a finger and runs one frame.
    void Touch(int finger, TouchPhase phase, float x, float y) {
        Engine::Input::Of(world()).Inject(finger, phase, {x, y});
        Step();
    }
    // Hands over the collected events and leaves the list empty, so each check sees only what came
    // after the one before.
    std::vector<std::string> Take() { return std::exchange(heard, {}); }

    InputManager* input = nullptr;
    std::vector<std::string> heard;
    std::vector<glm::vec3> movements;
};

TEST_F(InputManagerTest, ATouchThatBeginsOverAWidgetNeverOpensATap) {
    // (500, 1000) is the middle of the button. The finger later leaves it, but since no tap was
    // opened there is neither a move nor a leave.
    Touch(0, TouchPhase::Began, 500, 1000);
    Touch(0, TouchPhase::Moved, 100, 100);
    Touch(0, TouchPhase::Ended, 100, 100);
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(movements.empty());
}

TEST_F(InputManagerTest, OnlyTheStartIsTestedAgainstWidgets) {
    Touch(0, TouchPhase::Began, 100, 100);
    Touch(0, TouchPhase::Moved, 500, 1000);
    Touch(0, TouchPhase::Ended, 500, 1000);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"start 100,100", "move 500,1000", "leave 500,1000"}));
    EXPECT_FALSE(input->tapping());
}

TEST_F(InputManagerTest, SecondFingerPausesTheTapAndTheRemainingFingerCarriesItOn) {
    Touch(0, TouchPhase::Began, 100, 100);
    // While two fingers are down nothing is published, not even for the finger that opened the
    // tap.
    Touch(1, TouchPhase::Began, 300, 300);
    Touch(1, TouchPhase::Moved, 320, 300);
    Touch(0, TouchPhase::Ended, 100, 100);  // two touches still in this frame
    EXPECT_EQ(Take(), std::vector<std::string>{"start 100,100"});
    EXPECT_TRUE(input->tapping());
    // Finger 1 is now alone and takes over the open tap, though it did not start it. No second
    // "start" is published.
    Touch(1, TouchPhase::Moved, 340, 300);
    Touch(1, TouchPhase::Ended, 340, 300);
    EXPECT_EQ(Take(), (std::vector<std::string>{"move 340,300", "leave 340,300"}));
    EXPECT_FALSE(input->tapping());
}

TEST_F(InputManagerTest, ACancelledTouchLeavesTheTapOpenUntilALaterEnd) {
    Touch(0, TouchPhase::Began, 100, 100);
    // A cancel publishes no leave and keeps tapping() true. The next finger publishes a new start
    // on top of the open tap, and its end closes it.
    Touch(0, TouchPhase::Canceled, 100, 100);
    EXPECT_TRUE(input->tapping());
    Touch(2, TouchPhase::Began, 200, 200);
    Touch(2, TouchPhase::Ended, 210, 200);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"start 100,100", "start 200,200", "leave 210,200"}));
}

TEST_F(InputManagerTest, StatesFromWinOnSkipWholeFrames) {
    for (State s : {State::Win, State::StageList, State::Matched}) {
        GameManager::Instance()->ChangeStateWithoutEvent(State::Play);
        Touch(0, TouchPhase::Began, 100, 100);
        GameManager::Instance()->ChangeStateWithoutEvent(s);
        // The end arrives in a frame that is skipped as a whole, so no leave is published and the
        // tap stays open. The next round goes back to Play and begins again from there.
        Touch(0, TouchPhase::Ended, 100, 100);
        EXPECT_EQ(Take(), std::vector<std::string>{"start 100,100"}) << static_cast<int>(s);
        EXPECT_TRUE(input->tapping());
    }
    GameManager::Instance()->ChangeStateWithoutEvent(State::Tutorial);
    Touch(3, TouchPhase::Began, 100, 100);
    Touch(3, TouchPhase::Ended, 100, 100);
    EXPECT_EQ(Take(), (std::vector<std::string>{"start 100,100", "leave 100,100"}));
}

TEST_F(InputManagerTest, MovementIsNormalisedByTheStartScreenAndEqualValuesAreSkipped) {
    Touch(0, TouchPhase::Began, 0, 100);
    world().platform().screenWidth = 4000;  // not followed after the start
    // Movement is the step since the last position divided by the screen size at the start: 500 /
    // 1000 = 0.5. With the new width it would be 0.125.
    Touch(0, TouchPhase::Moved, 500, 100);
    // Another 500 pixels give 0.5 again, which equals the last value and is not published.
    Touch(0, TouchPhase::Moved, 1000, 100);
    // Only y changes here: 200 / 2000 = 0.1.
    Touch(0, TouchPhase::Moved, 1000, 300);
    Touch(0, TouchPhase::Ended, 1000, 300);
    ASSERT_EQ(movements.size(), 2u);
    EXPECT_EQ(movements[0], glm::vec3(0.5f, 0.0f, 0.0f));
    EXPECT_EQ(movements[1], glm::vec3(0.0f, 0.1f, 0.0f));
    // A new drag that starts with the last movement of the previous one publishes nothing for it.
    Touch(1, TouchPhase::Began, 0, 0);
    // 200 / 2000 is 0.1 once more, the value published last, so the count stays at 2 although this
    // is another finger and another drag.
    Touch(1, TouchPhase::Moved, 0, 200);
    EXPECT_EQ(movements.size(), 2u);
}

}  // namespace
