/*
 * Injects touches into a world with one event system and one button, and compares the button's
 * down, up and click events with an expected log. Touches are queued through Input::Inject and
 * take effect only when Step() runs frames, so each test injects first and steps afterwards. The
 * fixture's subscriptions fill the shared log, which Touch clears before it steps. Further tests
 * put other widgets, a nested button, a second event system or a second finger in the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "support/TestWorld.h"

namespace {

using Engine::TouchPhase;

// A button covering 100..300 x 100..300 with a label child, and a log of its events.
struct EventSystemTest : TestSupport::TestWorld {
    Engine::Button* button = nullptr;
    std::vector<std::string> log;

    EventSystemTest() {
        Make("EventSystem")->AddComponent<Engine::EventSystem>();
        button = Widget("button", {200, 200})->AddComponent<Engine::Button>();
        Engine::GameObject* caption = Make("caption");
        caption->SetParent(&button->gameObject(), false);
        // The caption covers 150..250 x 180..220, so a touch at (200, 200) hits the caption, while
        // one at (120, 280) hits only the button's own image.
        caption->AddComponent<Engine::RectTransform>()->sizeDelta = {100,
                                                                     40};  // centred on the button
        caption->AddComponent<Engine::Label>()->text = "OK";
        button->onClick().Subscribe(button, [this](Engine::Unit) { log.push_back("click"); });
        button->onPointerDown().Subscribe(
            button, [this](const Engine::PointerEvent&) { log.push_back("down"); });
        button->onPointerUp().Subscribe(
            button, [this](const Engine::PointerEvent&) { log.push_back("up"); });
        Step();
    }
    Engine::GameObject* Widget(const std::string& name, glm::vec2 center) {
        Engine::GameObject* o = Make(name);
        auto* rt = o->AddComponent<Engine::RectTransform>();
        // With both anchors at the parent's corner, the position is counted from there: centre
        // (200, 200) and size 200 give 100..300 on both axes.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->sizeDelta = {200, 200};
        rt->SetAnchoredPosition(center);
        o->AddComponent<Engine::Image>();
        return o;
    }
    // Plays a whole touch of finger 0 from one point to another and returns a copy of the events
    // it caused. The log keeps them too, so a caller that goes on to act directly has to clear it
    // first.
    std::vector<std::string> Touch(glm::vec2 from, glm::vec2 to,
                                   TouchPhase end = TouchPhase::Ended) {
        auto& in = Engine::Input::Of(world());
        in.Inject(0, TouchPhase::Began, from);
        in.Inject(0, TouchPhase::Moved, to);
        in.Inject(0, end, to);
        log.clear();
        // One frame for each of the three injected phases.
        Step(3);
        return log;
    }
};

using Log = std::vector<std::string>;

TEST_F(EventSystemTest, ATouchClicksOnlyWhenItBeginsAndEndsOverTheButton) {
    // The button that took the press also gets the up, even when the touch ends at (500, 500)
    // outside it. A click needs more: the end must be over the button and must not be a cancel. A
    // touch that begins elsewhere gives the button nothing, even if it ends there.
    struct Case {
        const char* what;
        glm::vec2 from, to;
        TouchPhase end;
        Log expected;
    } cases[] = {
        {"on and off the caption",
         {200, 200},
         {120, 280},
         TouchPhase::Ended,
         {"down", "up", "click"}},
        {"slides off", {200, 200}, {500, 500}, TouchPhase::Ended, {"down", "up"}},
        {"slides on", {500, 500}, {200, 200}, TouchPhase::Ended, {}},
        {"cancelled", {200, 200}, {200, 200}, TouchPhase::Canceled, {"down", "up"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Touch(c.from, c.to, c.end), c.expected) << c.what;
}

TEST_F(EventSystemTest, ANonInteractableButtonIsPressedButNotClicked) {
    // The flag holds back the click alone, and does so both for a touch and for a direct call of
    // Click(); down and up still arrive.
    button->interactable = false;
    EXPECT_EQ(Touch({200, 200}, {200, 200}), (Log{"down", "up"}));
    log.clear();
    button->Click();
    EXPECT_EQ(log, Log{});
    button->interactable = true;
    button->Click();
    EXPECT_EQ(log, Log{"click"});
}

TEST_F(EventSystemTest, AWidgetOnTopTakesTheTouch) {
    // The cover has the same rectangle and is made later, so it lies on top. It has an image but
    // no button, and it still keeps the touch from what is behind it.
    Widget("cover", {200, 200});
    EXPECT_EQ(Touch({200, 200}, {200, 200}), Log{});
}

// A switched-off selectable on the widget hit is passed over for the one it sits in.
TEST_F(EventSystemTest, ADisabledSelectableOnTheHitWidgetLeavesTheTouchToItsParent) {
    Engine::GameObject* caption = button->gameObject().FindChild("caption");
    auto* inner = caption->AddComponent<Engine::Button>();
    inner->onPointerDown().Subscribe(
        inner, [this](const Engine::PointerEvent&) { log.push_back("inner down"); });
    inner->onClick().Subscribe(inner, [this](Engine::Unit) { log.push_back("inner click"); });
    // The listeners are attached before the switch-off, so any event that reached the inner button
    // would show up in the log.
    inner->SetEnabled(false);
    EXPECT_EQ(Touch({200, 200}, {200, 200}), (Log{"down", "up", "click"}));
}

TEST_F(EventSystemTest, OnlyOneEventSystemWorks) {
    // If both systems handled the touch, each event would be logged twice.
    Make("second")->AddComponent<Engine::EventSystem>();
    Step();
    EXPECT_EQ(Touch({200, 200}, {200, 200}), (Log{"down", "up", "click"}));
}

TEST_F(EventSystemTest, ATapFlipsAToggle) {
    // This widget covers 500..700 on both axes and so lies clear of the fixture's button.
    auto* toggle = Widget("toggle", {600, 600})->AddComponent<Engine::Toggle>();
    std::vector<bool> seen;
    toggle->onValueChanged().Subscribe(toggle, [&](bool on) { seen.push_back(on); });
    Touch({600, 600}, {600, 600});
    Touch({600, 600}, {600, 600});
    // The first tap reports false, so a new toggle starts switched on.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

// The event system rests while no touch begins and no press is held: a touch beginning beside a
// drag already under way must still wake it.
TEST_F(EventSystemTest, ASecondFingerPressesWhileTheFirstDragsBesideTheButton) {
    auto& in = Engine::Input::Of(world());
    in.Inject(0, TouchPhase::Began, {500, 500});
    Step();
    in.Inject(0, TouchPhase::Moved, {520, 500});
    // Both injections fall into the same frame: finger 0 only moves, outside the button, while
    // finger 1 begins on it.
    in.Inject(1, TouchPhase::Began, {200, 200});
    log.clear();
    Step();
    EXPECT_EQ(log, Log{"down"});
    in.Inject(0, TouchPhase::Moved, {540, 500});
    in.Inject(1, TouchPhase::Ended, {200, 200});
    Step();
    // The log was not cleared after the press, so it still starts with that frame's down.
    EXPECT_EQ(log, (Log{"down", "up", "click"}));
}

}  // namespace

// A renderer draws the pressed look from it: on while the touch that went down is held, off when
// it ends or is cancelled, wherever that happens.
TEST_F(EventSystemTest, AButtonIsPressedWhileItsTouchIsHeld) {
    auto& in = Engine::Input::Of(world());
    // The second round also shows that the button can be pressed again after the first touch has
    // ended.
    for (TouchPhase end : {TouchPhase::Ended, TouchPhase::Canceled}) {
        in.Inject(0, TouchPhase::Began, {200, 200});
        Step();
        EXPECT_TRUE(button->isPressed());
        // Dragging off the button does not release it, though a touch ending out here would not
        // click.
        in.Inject(0, TouchPhase::Moved, {500, 500});
        Step();
        EXPECT_TRUE(button->isPressed());
        in.Inject(0, end, {500, 500});
        Step();
        EXPECT_FALSE(button->isPressed());
    }
}
