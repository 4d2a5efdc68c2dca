/*
 * Checks actions that a component runs later, after a span of game time or on the next frame, and
 * that they are tied to their owner. Each test makes its own world and owner, schedules actions
 * that raise a counter, and steps the world by hand to see whether and when they ran.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/foundation/BehaviourExtension.h"

namespace {

struct Idle : Engine::Component {};

TEST(BehaviourExtension, DelayedActionRunsOnceAfterItsGameTime) {
    Engine::World world;
    auto* c = world.CreateObject("Owner")->AddComponent<Idle>();
    int runs = 0;
    BehaviourExtension::ExecuteAfterSeconds(c, 0.2f, [&] { ++runs; });
    BehaviourExtension::ExecuteAfterSeconds(c, 0.2f, nullptr);  // an empty action just ends
    world.Step(0.1f);
    EXPECT_EQ(runs, 0);
    world.Step(0.1f);
    EXPECT_EQ(runs, 1);
    // Three more steps would expose an action that repeats.
    world.StepFrames(3, 0.1f);
    EXPECT_EQ(runs, 1);
}

TEST(BehaviourExtension, DelayedActionDiesWithItsOwner) {
    struct Case {
        const char* name;
        void (*end)(Engine::World&, Idle*);
    } cases[] = {
        {"destroyed", [](Engine::World& w, Idle* c) { w.Destroy(&c->gameObject()); }},
        {"deactivated and back",
         [](Engine::World&, Idle* c) {
             c->gameObject().SetActive(false);
             c->gameObject().SetActive(true);
         }},
    };
    for (const auto& k : cases) {
        Engine::World world;
        auto* c = world.CreateObject("Owner")->AddComponent<Idle>();
        int runs = 0;
        BehaviourExtension::ExecuteAfterSeconds(c, 0.2f, [&] { ++runs; });
        BehaviourExtension::ExecuteNextFrame(c, [&] { ++runs; });
        k.end(world, c);
        world.StepFrames(4, 0.1f);
        EXPECT_EQ(runs, 0) << k.name;
    }
}

TEST(BehaviourExtension, NothingStartsOnAnInactiveOwner) {
    Engine::World world;
    auto* c = world.CreateObject("Owner")->AddComponent<Idle>();
    c->gameObject().SetActive(false);
    int runs = 0;
    BehaviourExtension::ExecuteNextFrame(c, [&] { ++runs; });
    // The request was made while the owner was inactive, so it is dropped rather than kept until
    // activation.
    c->gameObject().SetActive(true);
    world.StepFrames(2, 0.1f);
    EXPECT_EQ(runs, 0);
}

}  // namespace
