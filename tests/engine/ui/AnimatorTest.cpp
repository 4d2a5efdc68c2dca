/*
 * Animators are driven by triggers and their states' timed events recorded with the frame in which
 * they fire; controllers are also loaded from JSON, both good and faulty. A trigger set between
 * frames is taken in the next step, which enters the state and already advances it by that frame's
 * time. The fixture builds its controller in code with an idle, a one-shot and a looping state,
 * and its handlers write to one list. The last test covers the simpler Animation component, which
 * has a running time but no states.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Animator.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

using Engine::AnimatorState;

// An empty component that serves as the owner of event handlers, so a test can destroy it apart
// from the animator.
class Receiver : public Engine::Component {};

// An animator whose events are written as "<frame>:<function>"; frames of 1/8 s keep times exact.
struct AnimatorTest : TestSupport::TestWorld {
    Engine::Animator* animator = nullptr;
    Receiver* receiver = nullptr;
    std::vector<std::string> fired;

    AnimatorTest() {
        dt = 0.125f;
        Engine::GameObject* o = Make("slot");
        animator = o->AddComponent<Engine::Animator>();
        receiver = o->AddComponent<Receiver>();
        auto c = std::make_shared<Engine::AnimatorController>();
        c->defaultState = "Idle";
        // Idle has no trigger and no length. Flip lasts 0.5 s and then goes on to Idle, with
        // events at its start, middle and end. Glow loops over 0.5 s with one event half way.
        c->states = {
            AnimatorState{"Idle", "", 0, false, "", {}},
            AnimatorState{"Flip",
                          "Flip",
                          0.5f,
                          false,
                          "Idle",
                          {{0, "Begin"}, {0.25f, "OnFlipFrameEvent"}, {0.5f, "End"}}},
            AnimatorState{"Glow", "Glow", 0.5f, true, "", {{0.25f, "Pulse"}}},
        };
        animator->controller = c;
        for (const char* f : {"Begin", "OnFlipFrameEvent", "End", "Pulse"})
            animator->AddEventHandler(receiver, f, [this, f] {
                fired.push_back(std::to_string(world().frameCount()) + ":" + f);
            });
    }
};

using Lines = std::vector<std::string>;

// Frame 1 enters Flip, fires the event at 0 and advances to 0.125 s. Frame 2 reaches 0.25 s and
// frame 4 reaches 0.5 s, where End still fires before the state goes on to Idle.
TEST_F(AnimatorTest, ATriggeredStatePlaysOnGameTimeAndFiresItsEventsWhenReached) {
    animator->SetTrigger("Flip");
    Step();
    EXPECT_EQ(animator->stateName(), "Flip");
    Step(3);
    EXPECT_EQ(fired, (Lines{"1:Begin", "2:OnFlipFrameEvent", "4:End"}));
    EXPECT_EQ(animator->stateName(), "Idle");  // went on when the clip ended
    // Frozen game time freezes the clip.
    world().timeScale = 0;
    animator->SetTrigger("Flip");
    fired.clear();
    // With no game time passing, the trigger is still taken and the event at 0 fires in frame 5,
    // but the later events are not reached.
    Step(4);
    EXPECT_EQ(fired, Lines{"5:Begin"});
}

// The two triggers before frame 1 merge into one start. The third restarts the clip in frame 2
// before its middle event was due, so that event moves to frame 3 and the end to frame 5. The log
// still counts the three calls.
TEST_F(AnimatorTest, ARetriggerRestartsTheStateAndOneFrameTakesATriggerOnce) {
    animator->SetTrigger("Flip");
    animator->SetTrigger("Flip");
    Step();
    animator->SetTrigger("Flip");  // before the frame event
    Step(4);
    EXPECT_EQ(fired, (Lines{"1:Begin", "2:Begin", "3:OnFlipFrameEvent", "5:End"}));
    EXPECT_EQ(animator->triggerLog(), (Lines{"Flip", "Flip", "Flip"}));
}

// The event at 0.25 s falls in frame 2, and one pass of 0.5 s, or four frames, later in frame 6.
TEST_F(AnimatorTest, ALoopingStateFiresItsEventsEveryPass) {
    animator->SetTrigger("Glow");
    Step(8);  // one second: two passes of 0.5 s
    EXPECT_EQ(fired, (Lines{"2:Pulse", "6:Pulse"}));
    EXPECT_EQ(animator->stateName(), "Glow");
}

TEST_F(AnimatorTest, HandlersBelongToTheAnimatorsObjectAndEndWithTheirReceiver) {
    auto* stranger = Make("other")->AddComponent<Receiver>();
    // The handler is refused because its receiver sits on another object than the animator.
    EXPECT_FALSE(animator->AddEventHandler(stranger, "Begin", [] {}));
    // The handlers go with their receiver. The event in the next step then finds none and is
    // logged as such.
    world().Destroy(receiver);
    animator->SetTrigger("Flip");
    Step();
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(Logged("animation event 'Begin' on 'slot' has no handler"), 1u);
}

// A trigger no state answers to leaves the animator in Idle. A bool that was not set reads as
// false.
TEST_F(AnimatorTest, UntakenTriggersStaySetAndParametersAreKept) {
    animator->SetTrigger("Matched");  // no state takes it
    animator->SetBool("open", true);
    animator->SetFloat("speed", 2.5f);
    Step();
    EXPECT_EQ(animator->stateName(), "Idle");
    EXPECT_TRUE(animator->GetBool("open"));
    EXPECT_FALSE(animator->GetBool("unknown"));
    EXPECT_EQ(animator->GetFloat("speed"), 2.5f);
}

// The good file lists the event at 0.2 before the one at 0.1, and loading sorts them. The bad one
// names a next state that does not exist, and the error has to give both the file and that state.
TEST(AnimatorControllerTest, LoadsFromDataAndNamesTheFaultyField) {
    TestSupport::TempFolder res;
    res.Write("anim/Slot.json",
              R"({"type": "AnimatorController", "fields": {"defaultState": "Idle", "states": [
        {"name": "Idle"},
        {"name": "Flip", "trigger": "Flip", "length": 0.3, "next": "Idle",
         "events": [{"time": 0.2, "function": "B"}, {"time": 0.1, "function": "A"}]}]}})");
    res.Write("anim/Bad.json", R"({"type": "AnimatorController", "fields": {"states": [
        {"name": "Flip", "next": "Nowhere"}]}})");
    Engine::World world(Engine::WorldOptions{res.path()});
    Engine::Template t{
        "scenes/slot",
        nlohmann::ordered_json::parse(
            R"({"name": "slot", "components": [{"type": "Animator", "controller": {"asset": "anim/Slot"}}]})")};
    auto* animator = Engine::Instantiate(world, t)->GetComponent<Engine::Animator>();
    // Ends the test if the component or its controller is absent, because the next line goes
    // through both pointers.
    ASSERT_TRUE(animator && animator->controller);
    const Engine::AnimatorState* flip = animator->controller->ForTrigger("Flip");
    ASSERT_TRUE(flip);
    EXPECT_FLOAT_EQ(flip->length, 0.3f);
    ASSERT_EQ(flip->events.size(), 2u);
    EXPECT_EQ(flip->events[0].function, "A");  // kept in time order
    try {
        world.resources().LoadAsset("anim/Bad");
        FAIL() << "bad content loaded";
    } catch (const Engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("anim/Bad"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Nowhere"), std::string::npos) << e.what();
    }
}

}  // namespace

namespace {

// Declared parameters come first in file order. Then follows Sway, a state's trigger that was not
// declared, while Bob is not listed twice. That puts Sway at index 3.
TEST(AnimatorControllerTest, ParametersComeInDeclaredOrderWithIdsByName) {
    TestSupport::TempFolder res;
    res.Write("anim/Deco.json", R"({"type": "AnimatorController", "fields": {"states": [
        {"name": "Idle"}, {"name": "Sway", "trigger": "Sway", "length": 1},
        {"name": "Bob", "trigger": "Bob", "length": 1}],
        "parameters": [{"name": "StartOffset", "type": "Float"}, {"name": "Bob", "type": "Trigger"},
                       {"name": "Open", "type": "Bool"}]}})");
    for (const char* bad : {R"([{"name": "X", "type": "Colour"}])", R"([{"name": "X"}])",
                            R"([{"name": "X", "type": "Float"}, {"name": "X", "type": "Int"}])",
                            R"({"name": "X", "type": "Float"})"})
        res.Write(std::string("anim/Bad") + std::to_string(std::strlen(bad)) + ".json",
                  std::string(R"({"type": "AnimatorController", "fields": {"parameters": )") + bad +
                      "}}");
    Engine::World world(Engine::WorldOptions{res.path()});
    auto* animator = world.CreateObject("deco")->AddComponent<Engine::Animator>();
    // Without a controller there are no parameters to list.
    EXPECT_TRUE(animator->parameters().empty());
    animator->controller = world.resources().Load<Engine::AnimatorController>("anim/Deco");
    std::vector<std::string> names;
    for (const auto& p : animator->parameters()) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"StartOffset", "Bob", "Open", "Sway"}));
    EXPECT_EQ(animator->parameters()[3].type, Engine::AnimatorParameterType::Trigger);
    EXPECT_EQ(animator->parameters()[0].nameHash, Engine::Animator::StringToHash("StartOffset"));
    EXPECT_NE(Engine::Animator::StringToHash("Bob"), Engine::Animator::StringToHash("bob"));

    animator->SetFloat(Engine::Animator::StringToHash("StartOffset"), 0.25f);
    // A hash that matches no parameter is ignored: the value later reads as 0, and the unknown
    // trigger further down does not even enter the trigger log.
    animator->SetFloat(Engine::Animator::StringToHash("Undeclared"), 9.0f);
    EXPECT_EQ(animator->GetFloat("StartOffset"), 0.25f);
    EXPECT_EQ(animator->GetFloat("Undeclared"), 0.0f);
    animator->SetTrigger(Engine::Animator::StringToHash("Sway"));
    animator->SetTrigger(Engine::Animator::StringToHash("Nothing"));
    world.Step(0.1f);
    EXPECT_EQ(animator->stateName(), "Sway");
    EXPECT_EQ(animator->triggerLog(), std::vector<std::string>{"Sway"});

    for (const char* bad : {R"([{"name": "X", "type": "Colour"}])", R"([{"name": "X"}])",
                            R"([{"name": "X", "type": "Float"}, {"name": "X", "type": "Int"}])",
                            R"({"name": "X", "type": "Float"})"})
        EXPECT_THROW(
            world.resources().LoadAsset(std::string("anim/Bad") + std::to_string(std::strlen(bad))),
            Engine::ContentError)
            << bad;
}

// Three frames of 0.25 s bring the time to 0.75. Switched off, it stands still for four frames
// instead of going back to 0. Switched on again it runs to 1.5, which wraps around the length of 1
// to 0.5.
TEST(Animation, PlaysWhileSwitchedOnAndPausesWhereItIs) {
    Engine::World world;
    auto* a = world.CreateObject("button")->AddComponent<Engine::Animation>();
    a->length = 1.0f;
    world.StepFrames(3, 0.25f);
    EXPECT_FLOAT_EQ(a->time(), 0.75f);
    a->SetEnabled(false);
    EXPECT_FALSE(a->isPlaying());
    world.StepFrames(4, 0.25f);
    EXPECT_FLOAT_EQ(a->time(), 0.75f);
    a->SetEnabled(true);
    world.StepFrames(3, 0.25f);
    EXPECT_FLOAT_EQ(a->time(), 0.5f);  // looped
}

}  // namespace
