/*
 * Pins down in which frame the scheduler runs a deferred action and when it drops one instead. The
 * tests queue actions with Delay, NextFrame or Timer, step the world, then compare run counts,
 * order or frame numbers. Frame numbers are relative to the moment of queuing, so 1 means the
 * following frame. An owned action depends on its component staying alive and active without a
 * break from queuing until it is due.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/tasks/Scheduler.h"
#include "support/TestWorld.h"

namespace {

using TestSupport::Recorder;

struct SchedulerTest : TestSupport::TestWorld {
    Engine::Scheduler& scheduler() { return world().scheduler(); }
    // Frames (since now) at which each run of the returned counter's action happened.
    std::function<void()> RecordFrame(std::vector<long>& frames) {
        // The base is read when RecordFrame is called, so call it in the same statement that
        // queues the action. The returned function keeps a reference to `frames`, which must
        // outlive it.
        long base = world().frameCount();
        return [this, &frames, base] { frames.push_back(world().frameCount() - base); };
    }
};

TEST_F(SchedulerTest, DelayRunsOnceAfterExactlyItsGameTime) {
    // A delay ends in the first frame whose summed steps reach it: 0.2 s at 0.05 s a frame is
    // frame 4. A delay of zero still waits for frame 1.
    struct Case {
        float dt;
        double delay;
        long frame;
    } cases[] = {{0.1f, 0.2, 2},
                 {0.05f, 0.2, 4},
                 {1.0f / 60, 0.5, 30},
                 {0.1f, 0.0, 1},
                 // float steps that add up to a hair under the delay
                 {0.7f, 0.7, 1},
                 {0.04f, 0.2, 5}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.dt);
        Remake({});
        dt = k.dt;
        Step();  // not at time zero
        std::vector<long> frames;
        scheduler().Delay(MakeRecorder("owner"), k.delay, RecordFrame(frames));
        // One second is past the longest delay of 0.5 s, so a second run would show as an extra
        // entry.
        StepSeconds(1.0f);
        EXPECT_EQ(frames, std::vector<long>{k.frame});
    }
}

TEST_F(SchedulerTest, NextFrameRunsInTheFollowingFrameEvenWhenAskedDuringOne) {
    std::vector<long> outside, inside;
    Recorder* owner =
        MakeRecorder("owner", {{"Update", [&](Recorder& self) {
                                    // Asked during frame 2, the action has to run in frame 3,
                                    // which is recorded as 1. A 0 here would mean it ran in the
                                    // frame that asked.
                                    if (self.world().frameCount() == 2)
                                        scheduler().NextFrame(&self, RecordFrame(inside));
                                }}});
    scheduler().NextFrame(owner, RecordFrame(outside));
    Step(4);
    EXPECT_EQ(outside, std::vector<long>{1});
    EXPECT_EQ(inside, std::vector<long>{1});
}

TEST_F(SchedulerTest, OwnedActionIsDroppedWhenItsOwnerGoesBeforeItIsDue) {
    struct Case {
        const char* name;
        void (*end)(Engine::World&, Recorder*);
    } cases[] = {
        {"component destroyed", [](Engine::World& w, Recorder* r) { w.Destroy(r); }},
        {"object destroyed", [](Engine::World& w, Recorder* r) { w.Destroy(&r->gameObject()); }},
        {"deactivated and back",
         [](Engine::World&, Recorder* r) {
             r->gameObject().SetActive(false);
             r->gameObject().SetActive(true);
         }},
        {"parent deactivated and back",
         [](Engine::World&, Recorder* r) {
             r->gameObject().parent()->SetActive(false);
             r->gameObject().parent()->SetActive(true);
         }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Recorder* owner = MakeRecorder("owner");
        owner->gameObject().SetParent(Make("parent"));
        int delayed = 0, nextFrame = 0;
        scheduler().Delay(owner, 0.2, [&] { ++delayed; });
        scheduler().NextFrame(owner, [&] { ++nextFrame; });
        // Both actions are still pending here. In the two "and back" cases the owner is active
        // again before the next step, so looking at its state only when the action is due would
        // not be enough.
        k.end(world(), owner);
        Step(5);
        EXPECT_EQ(delayed, 0);
        EXPECT_EQ(nextFrame, 0);
    }
}

TEST_F(SchedulerTest, NothingStartsOnAnInactiveOwner) {
    Recorder* owner = MakeRecorder("owner");
    owner->gameObject().SetActive(false);
    int runs = 0;
    scheduler().Delay(owner, 0.1, [&] { ++runs; });
    scheduler().NextFrame(owner, [&] { ++runs; });
    owner->gameObject().SetActive(true);
    Step(3);
    EXPECT_EQ(runs, 0);
    // A refused action must leave no entry behind, not merely fail to run.
    EXPECT_EQ(scheduler().waitingCount(), 0u);
}

TEST_F(SchedulerTest, ActionsAreIndependentOfEachOther) {
    Recorder* a = MakeRecorder("a");
    Recorder* b = MakeRecorder("b");
    std::vector<std::string> runs;
    scheduler().Delay(a, 0.3, [&] { runs.push_back("a late"); });
    scheduler().Delay(a, 0.1, [&] { runs.push_back("a early"); });
    scheduler().Delay(b, 0.2, [&] { runs.push_back("b"); });
    // Timer takes no owner. It falls due together with b's action at 0.2 s, and the expected list
    // has them in the order they were queued.
    scheduler().Timer(0.2, [&] { runs.push_back("timer"); });
    Step(2);
    world().Destroy(b);  // b's action already ran; a's late one must still come
    Step(2);
    EXPECT_EQ(runs, (std::vector<std::string>{"a early", "b", "timer", "a late"}));
}

TEST_F(SchedulerTest, OwnerSwitchedOffByAnActionDueInTheSameFrameLosesItsOwn) {
    Recorder* a = MakeRecorder("a");
    Recorder* b = MakeRecorder("b");
    int bRuns = 0;
    scheduler().Delay(a, 0.2, [&] {
        // Both actions are due in frame 2 and a's was queued first. As b is active again when this
        // returns, it is the switch-off itself that has to drop b's action, even though that
        // action is already due.
        b->gameObject().SetActive(false);
        b->gameObject().SetActive(true);
    });
    scheduler().Delay(b, 0.2, [&] { ++bRuns; });
    Step(3);
    EXPECT_EQ(bRuns, 0);
}

}  // namespace
