/*
 * Draws single widgets on a 400 x 300 screen and reads pixels back, so the picture itself is
 * judged. Each test builds a widget, changes its state through touches, a setter or an animator
 * trigger, renders, and samples a few points. Touches and triggers are followed by a Step before
 * the Render that should show them; values set straight on a widget are rendered without one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "desktop/canvas/CanvasFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace {

using CanvasTesting::CanvasFixture;
using CanvasTesting::ColourNear;

struct CanvasWidgetTest : CanvasFixture {
    CanvasWidgetTest() { SetScreen(400, 300); }
};

// The look follows the button's state: held, released, not interactable.
TEST_F(CanvasWidgetTest, AButtonLooksPressedWhileHeldAndDimmedWhenNotInteractable) {
    Make("events")->AddComponent<Engine::EventSystem>();
    Engine::GameObject* o = Widget("button", {100, 100, 200, 100});
    o->AddComponent<Engine::Image>()->color = {1, 1, 0, 1};
    auto* button = o->AddComponent<Engine::Button>();
    Step();
    Render();
    // The centre of the button, which spans 100 to 300 across and 100 to 200 up. The same point is
    // read in all four states, so the colours differ by state alone.
    const glm::vec4 idle = Pixel({200, 150});
    auto& input = Engine::Input::Of(world());
    input.Inject(0, Engine::TouchPhase::Began, {200, 150});
    Step();
    Render("button_pressed");
    const glm::vec4 held = Pixel({200, 150});
    input.Inject(0, Engine::TouchPhase::Ended, {200, 150});
    Step();
    Render();
    const glm::vec4 released = Pixel({200, 150});
    // No Step comes between this and the Render, so the dimmed look has to come from the flag as
    // it stands when drawing.
    button->interactable = false;
    Render("button_disabled");
    const glm::vec4 disabled = Pixel({200, 150});
    // Yellow has only red and green to lose, so blue is left out of the sum.
    EXPECT_LT(held.r + held.g, idle.r + idle.g - 0.3f);
    EXPECT_EQ(released, idle);
    EXPECT_NE(disabled, idle);
    EXPECT_NE(disabled, held);
}

TEST_F(CanvasWidgetTest, ASliderShowsItsValueAlongItsTrack) {
    Engine::GameObject* o = Widget("slider", {0, 100, 400, 40});
    o->AddComponent<Engine::Image>()->color = {1, 1, 1, 1};
    auto* slider = o->AddComponent<Engine::Slider>();
    for (float value : {0.25f, 0.75f}) {
        slider->SetValue(value);
        Render();
        // On a 400 pixel track the value 0.25 puts the knob at x = 100, with samples at 70 and
        // 130; 0.75 puts it at 300, with samples at 270 and 330.
        SCOPED_TRACE(value);
        // The filled part runs up to the knob; past it the bare track shows.
        EXPECT_NE(Pixel({400 * value - 30, 120}), Pixel({400 * value + 30, 120}));
        EXPECT_THAT(Pixel({400 * value + 30, 120}), ColourNear(glm::vec4(1)));
    }
}

// The slot turns edge-on half way through its flip and is whole again after it.
TEST_F(CanvasWidgetTest, ASlotFlipsAboutItsCentre) {
    Engine::GameObject* slot = Widget("slot", {100, 50, 200, 200});
    slot->AddComponent<Engine::Image>()->color = {0, 1, 0, 1};
    auto* animator = slot->AddComponent<Engine::Animator>();
    animator->controller =
        world().resources().Load<Engine::AnimatorController>("templates/SelectItemSlotAnimator");
    ASSERT_TRUE(animator->controller);
    Step();
    dt = 0.05f;
    animator->SetTrigger("Flip");
    Step();  // a quarter in: narrowed
    Render();
    EXPECT_THAT(Pixel({200, 150}), ColourNear(glm::vec4(0, 1, 0, 1)));
    // At 45 degrees the half width of 100 shrinks to about 71, so the slot covers roughly x = 129
    // to 271. The centre stays green while 110 shows the background.
    EXPECT_THAT(Pixel({110, 150}), ColourNear(kBackground));
    // One step of 0.05 s was a quarter of the flip; three more complete its 0.2 s.
    Step(3);  // done
    Render();
    EXPECT_THAT(Pixel({110, 150}), ColourNear(glm::vec4(0, 1, 0, 1)));
}

}  // namespace
