/*
 * Checks that an animated decoration gets a random StartOffset and, where its controller's states
 * have triggers, fires one of them. The fixture writes two controllers to a temporary folder and
 * remakes the world on top of it. Deco then builds the animated object, and after one frame the
 * tests read the animator's parameter and trigger log.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "game/stage/RandomAnimationOffset.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

class RandomAnimationOffsetTest : public TestSupport::TestWorld {
  protected:
    void SetUp() override {
        res.Write("anim/Deco.json", R"({"type": "AnimatorController", "fields": {"states": [
            {"name": "Idle"}, {"name": "Sway", "trigger": "Sway"}, {"name": "Bob", "trigger": "Bob"}],
            "parameters": [{"name": "StartOffset", "type": "Float"}]}})");
        res.Write("anim/Still.json", R"({"type": "AnimatorController", "fields": {
            "parameters": [{"name": "StartOffset", "type": "Float"}]}})");
        Remake({res.path(), ""});
    }
    // An animated decoration; the offset's creation handler runs at once.
    Engine::Animator* Deco(const char* controller) {
        Engine::GameObject* o = Make("Deco");
        auto* a = o->AddComponent<Engine::Animator>();
        // Set before the offset component is added, or that component's creation handler would
        // meet an animator without a controller.
        a->controller = world().resources().Load<Engine::AnimatorController>(controller);
        o->AddComponent<Marrowby::Game::RandomAnimationOffset>();
        return a;
    }
    TestSupport::TempFolder res;
};

TEST_F(RandomAnimationOffsetTest, EachCopyGetsAnOffsetAndOneOfTheTriggers) {
    // A fixed seed repeats the same draws on each run, so the checks for differing offsets and for
    // both triggers cannot fail by chance.
    Engine::Random::InitState(7);
    std::vector<Engine::Animator*> copies;
    for (int i = 0; i < 12; ++i) copies.push_back(Deco("anim/Deco"));
    Step();
    std::set<float> offsets;
    std::set<std::string> triggers;
    for (Engine::Animator* a : copies) {
        const float offset = a->GetFloat("StartOffset");
        EXPECT_GE(offset, 0.0f);
        EXPECT_LE(offset, 1.0f);
        offsets.insert(offset);
        // One trigger per copy. The ASSERT also keeps front() below from reading an empty log.
        ASSERT_EQ(a->triggerLog().size(), 1u);
        triggers.insert(a->triggerLog().front());
    }
    EXPECT_GT(offsets.size(), 1u);
    EXPECT_EQ(triggers, (std::set<std::string>{"Bob", "Sway"}));
}

TEST_F(RandomAnimationOffsetTest, NoTriggersOnlyTheOffsetNoAnimatorNoComponent) {
    Engine::Animator* still = Deco("anim/Still");
    Engine::GameObject* plain = Make("Plain");
    plain->AddComponent<Marrowby::Game::RandomAnimationOffset>();
    Step();
    EXPECT_TRUE(still->triggerLog().empty());
    // Without an animator the component removes itself; with one it stays, even if there is no
    // trigger to fire.
    EXPECT_EQ(plain->GetComponent<Marrowby::Game::RandomAnimationOffset>(), nullptr);
    EXPECT_NE(still->gameObject().GetComponent<Marrowby::Game::RandomAnimationOffset>(), nullptr);
}

}  // namespace
