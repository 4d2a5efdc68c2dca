// The mouse as the engine's finger: the left button's press, drag and release reach the game as
// one touch per frame at the screen point under the pointer, however many motions a frame holds.
#include <gtest/gtest.h>

#include "SmallWindow.h"
#include "desktop/Host.h"
#include "desktop/PointerInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace {

// Writes down the touches each frame's update sees.
class TouchLog : public Engine::Component {
  public:
    TouchLog() { SetUpdates(Engine::Updates::Update); }
    std::vector<Engine::Touch> touches;

  protected:
    void Update() override {
        Engine::Input& input = Engine::Input::Of(world());
        for (int i = 0; i < input.touchCount(); ++i) touches.push_back(input.GetTouch(i));
    }
};

class PointerInputTest : public ::testing::Test {
  protected:
    Engine::World world;
    Desktop::Host host{world, SmallWindow()};
    TouchLog* log = world.CreateObject("log")->AddComponent<TouchLog>();

    void Button(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(host.window().sdl());
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    void Motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(host.window().sdl());
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }
    // A touch-screen finger at (x, y), fractions of the window from its top left.
    void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.windowID = SDL_GetWindowID(host.window().sdl());
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    // The touches the next frame's update sees.
    std::vector<Engine::Touch> Frame() {
        log->touches.clear();
        EXPECT_TRUE(host.Frame());
        return log->touches;
    }
};

TEST_F(PointerInputTest, ADragIsOneTouchPerFrameAtThePointerInScreenPixels) {
    Frame();
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 470);
    auto t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, Engine::TouchPhase::Began);
    // Window (10, 470) from the top left is screen (40, 40) from the bottom left.
    EXPECT_EQ(t[0].position, glm::vec2(40, 40));
    for (int x = 20; x <= 60; x += 10) Motion(x, 470);  // five motions in one frame
    t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, Engine::TouchPhase::Moved);
    EXPECT_EQ(t[0].position, glm::vec2(240, 40)) << "the drag lags behind the pointer";
    t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, Engine::TouchPhase::Stationary) << "moves left over for later frames";
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 60, 470);
    t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, Engine::TouchPhase::Ended);
    EXPECT_TRUE(Frame().empty());
}

TEST_F(PointerInputTest, OtherButtonsAndMotionWithoutAPressAreNoTouch) {
    Frame();
    Motion(100, 100);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 100);
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 100, 100);
    EXPECT_TRUE(Frame().empty());
    EXPECT_TRUE(Frame().empty());
}

TEST_F(PointerInputTest, LosingTheFocusMidDragCancelsTheFinger) {
    Frame();
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100);
    Frame();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    e.window.windowID = SDL_GetWindowID(host.window().sdl());
    SDL_PushEvent(&e);
    auto t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, Engine::TouchPhase::Canceled);
    // The release that comes after the focus is back belongs to no finger.
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 100);
    EXPECT_TRUE(Frame().empty());
}

// Each finger's moves are taken together, never one finger's with another's.
TEST_F(PointerInputTest, TwoFingersMovingInOneFrameAreTwoMoves) {
    Frame();
    Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
    Finger(SDL_FINGERDOWN, 9, 0.75f, 0.5f);
    auto t = Frame();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_NE(t[0].fingerId, t[1].fingerId);
    Finger(SDL_FINGERMOTION, 7, 0.25f, 0.4f);
    Finger(SDL_FINGERMOTION, 7, 0.25f, 0.25f);
    Finger(SDL_FINGERMOTION, 9, 0.75f, 0.4f);
    Finger(SDL_FINGERMOTION, 9, 0.75f, 0.75f);
    const auto moved = Frame();
    ASSERT_EQ(moved.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(moved[i].phase, Engine::TouchPhase::Moved);
        EXPECT_EQ(moved[i].fingerId, t[i].fingerId);
        // Window fractions (0.25, 0.25) and (0.75, 0.75) from the top left, in screen pixels.
        EXPECT_EQ(moved[i].position, i == 0 ? glm::vec2(270, 1440) : glm::vec2(810, 480));
    }
}

// A press whose release was never seen (lost to another window) is no second begin.
TEST_F(PointerInputTest, ASecondPressWithoutAReleaseIsNoSecondBegin) {
    for (const bool mouse : {true, false}) {
        SCOPED_TRACE(mouse ? "mouse" : "finger");
        auto button = [&](bool down) {
            if (mouse)
                Button(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 100);
            else
                Finger(down ? SDL_FINGERDOWN : SDL_FINGERUP, 3, 0.5f, 0.5f);
        };
        Frame();
        button(true);
        EXPECT_EQ(Frame().size(), 1u);
        button(true);
        button(true);
        const auto t = Frame();
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(t[0].phase, Engine::TouchPhase::Stationary);
        button(false);
        EXPECT_EQ(Frame().size(), 1u);
        EXPECT_TRUE(Frame().empty());
    }
    // The engine would drop a second begin with a warning: none is handed to it.
    EXPECT_EQ(world.log().Count("already down"), 0u);
}

}  // namespace
