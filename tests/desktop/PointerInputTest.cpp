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

}  // namespace
