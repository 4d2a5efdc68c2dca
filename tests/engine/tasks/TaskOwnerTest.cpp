/*
 * Checks that a coroutine task ends with the component it belongs to and that its frames are then
 * freed without being resumed. A member coroutine of Worker belongs to that component even when
 * started with RunUnowned, while a free coroutine belongs to one only through RunOn. The
 * coroutines hold copies of one shared token, so a use count of 1 means that just the fixture's
 * copy is left. Notes are written after a wait, so a missing note shows that the task was not
 * resumed that far.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/tasks/Task.h"
#include "support/TestWorld.h"

namespace {

using Engine::Task;
using Notes = std::vector<std::string>;

// Keeps `token` in its frame, so the token's use count shows which frames still live.
Task<> Wait(std::shared_ptr<int> token, double seconds, Notes* notes, std::string tag) {
    // The token and tag are taken by value and so live in the coroutine frame across the wait.
    // `notes` is a bare pointer and must outlive the task.
    co_await Engine::WaitSeconds{seconds};
    notes->push_back(tag);
    (void)token;
}

struct Worker : Engine::Component {
    Notes* notes = nullptr;
    int written = 0;

    // Writes a member after each wait: safe only because the task ends with its component.
    Task<> TwoWaits(std::shared_ptr<int> token) {
        co_await Engine::WaitSeconds{0.2};
        ++written;
        co_await Engine::WaitSeconds{0.2};
        ++written;
        notes->push_back("member done");
        (void)token;
    }
    Task<> AwaitsChild(std::shared_ptr<int> token) {
        co_await Wait(token, 0.3, notes, "child done");
        notes->push_back("parent done");
    }
    Task<> AwaitsAll(std::shared_ptr<int> token) {
        // The first task waits longer than the second, so they finish in the reverse of their list
        // order and "all done" has to wait for the 0.5 s one.
        std::vector<Task<>> tasks;
        tasks.push_back(Wait(token, 0.5, notes, "first"));
        tasks.push_back(Wait(token, 0.4, notes, "second"));
        co_await Engine::WhenAll(std::move(tasks));
        notes->push_back("all done");
    }
    Task<> StopsItself(std::shared_ptr<int> token) {
        co_await Engine::WaitSeconds{0.1};
        // The stop comes from inside the running coroutine, whose frame cannot be freed while it
        // executes. The code below therefore runs on until the next co_await, where the task ends.
        StopTasks();
        notes->push_back("runs to its next wait");
        co_await Engine::WaitSeconds{0.1};
        notes->push_back("after stop");
        (void)token;
    }
    // Its own tasks kept in its frame: freeing the frame frees them, mid-stop.
    Task<> HoldsOthers(std::shared_ptr<int> token) {
        std::vector<Task<>> held;
        // The held tasks belong to this component as well, so one stop has 33 chains to end, and
        // freeing the holder's frame destroys the other 32 through `held`.
        for (int i = 0; i < 32; ++i) held.push_back(TwoWaits(token));
        co_await Engine::WaitSeconds{1.0};
        notes->push_back("holder done");
    }
    Task<> AwaitsLoad(std::shared_ptr<int> token) {
        co_await world().scenes().LoadSceneAsync("test/Empty", Engine::LoadSceneMode::Additive);
        notes->push_back("loaded");
        (void)token;
    }
};

struct TaskOwnerTest : TestSupport::TestWorld {
    Worker* MakeWorker() {
        Worker* w = Make("worker")->AddComponent<Worker>();
        w->notes = &notes;
        return w;
    }
    Notes notes;
    std::shared_ptr<int> token = std::make_shared<int>(0);
};

TEST_F(TaskOwnerTest, DestroyedOwnerEndsItsTasksWithoutResumeOrFault) {
    struct Case {
        const char* name;
        std::function<void(Worker&, std::shared_ptr<int>)> start;
    } cases[] = {
        {"member coroutine", [](Worker& w, auto t) { w.TwoWaits(t).RunUnowned(); }},
        {"member awaiting a child", [](Worker& w, auto t) { w.AwaitsChild(t).RunUnowned(); }},
        {"member awaiting all", [](Worker& w, auto t) { w.AwaitsAll(t).RunUnowned(); }},
        {"free task run on it",
         [](Worker& w, auto t) { Wait(t, 0.3, w.notes, "free done").RunOn(w); }},
        {"scene load under way", [](Worker& w, auto t) { w.AwaitsLoad(t).RunUnowned(); }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Remake({});
        world().scenes().LoadScene("test/Empty");
        // Four frames keep the load unfinished when the owner is destroyed after two.
        world().scenes().loadFrames = 4;
        notes.clear();
        Worker* w = MakeWorker();
        k.start(*w, token);
        Step(2);  // 0.2 s: every task waits on
        // Read before the destroy, as `w` must not be used after it. TwoWaits has passed its first
        // wait at 0.2 s but not its second at 0.4 s, hence at most 1.
        int written = w->written;
        world().Destroy(w);
        Step(1);
        EXPECT_EQ(token.use_count(), 1) << "frames freed with their owner";
        // Another second is longer than the longest wait, so a task that wrongly survived would
        // have left a note.
        Step(10);
        EXPECT_EQ(notes, Notes{});
        EXPECT_LE(written, 1);
        // Being ended with the owner is a cancellation and must not be reported as a fault.
        EXPECT_EQ(Logged("Unobserved"), 0u);
        EXPECT_EQ(world().scheduler().liveTaskCount(), 0u);
    }
}

TEST_F(TaskOwnerTest, LivingOwnerLetsTasksFinish) {
    Worker* w = MakeWorker();
    w->TwoWaits(token).RunUnowned();
    w->AwaitsAll(token).RunUnowned();
    Step(6);
    EXPECT_EQ(w->written, 2);
    // "second" and "member done" both fall in frame 4: one wait of 0.4 s from the start, and two
    // of 0.2 s in a row. "first" follows in frame 5 and releases "all done" in that same frame.
    EXPECT_EQ(notes, (Notes{"second", "member done", "first", "all done"}));
    EXPECT_EQ(token.use_count(), 1);
}

TEST_F(TaskOwnerTest, StopTasksEndsOnlyTheComponentsOwnTasks) {
    Worker* a = MakeWorker();
    Worker* b = MakeWorker();
    a->TwoWaits(token).RunUnowned();
    // RunOn makes this free task one of a's own, so StopTasks ends it too. The same coroutine
    // started with RunUnowned below runs to its end.
    Wait(token, 0.3, &notes, "free on a").RunOn(*a);
    b->AwaitsChild(token).RunUnowned();
    Wait(token, 0.3, &notes, "unowned").RunUnowned();
    Step(1);
    a->StopTasks();
    Step(6);
    EXPECT_EQ(a->written, 0);
    EXPECT_EQ(notes, (Notes{"child done", "parent done", "unowned"}));
    EXPECT_EQ(token.use_count(), 1);
}

// Whichever chain the stop reaches first, none is touched after another's frame freed it.
TEST_F(TaskOwnerTest, StopTasksCopesWithChainsFreedByAnother) {
    Worker* w = MakeWorker();
    w->HoldsOthers(token).RunUnowned();
    Step(1);
    // One token in the fixture, one in the holder's frame and 32 in the tasks it holds make 34.
    EXPECT_EQ(token.use_count(), 34);
    w->StopTasks();
    // There is no step in between: the frames must be gone by the time StopTasks returns.
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(world().scheduler().liveTaskCount(), 0u);
    Step(15);
    EXPECT_EQ(w->written, 0);
    EXPECT_EQ(notes, Notes{});
}

TEST_F(TaskOwnerTest, TaskThatStopsItsOwnerEndsAtItsNextWait) {
    Worker* w = MakeWorker();
    w->StopsItself(token).RunUnowned();
    Step(4);
    EXPECT_EQ(notes, (Notes{"runs to its next wait"}));
    EXPECT_EQ(token.use_count(), 1);
}

TEST_F(TaskOwnerTest, TaskRunOnASecondOwnerEndsWithEither) {
    Worker* maker = MakeWorker();
    Worker* host = MakeWorker();
    // The coroutine already belongs to `maker`, and RunOn adds `host`. As `maker` stays alive
    // here, it must be the end of `host` that stops the task.
    maker->TwoWaits(token).RunOn(*host);
    Step(1);
    world().Destroy(host);
    Step(6);
    EXPECT_EQ(maker->written, 0);
    EXPECT_EQ(token.use_count(), 1);
}

TEST_F(TaskOwnerTest, DroppedTaskObjectCancelsItsTask) {
    {
        // The task starts when it is called and is still waiting at the closing brace, where its
        // destructor has to free the frame at once.
        Task<> t = Wait(token, 0.2, &notes, "dropped");
        Step(1);
    }
    EXPECT_EQ(token.use_count(), 1);
    Step(4);
    EXPECT_EQ(notes, Notes{});
}

TEST_F(TaskOwnerTest, UnownedTaskOutlivesTheComponentThatStartedIt) {
    Worker* w = MakeWorker();
    // Nothing ties this free coroutine to `w`, and the notes it writes to belong to the fixture,
    // so destroying the component leaves it unharmed.
    Wait(token, 0.3, &notes, "swap done").RunUnowned();
    world().Destroy(w);
    Step(5);
    EXPECT_EQ(notes, (Notes{"swap done"}));
}

}  // namespace
