/*
 * Checks in which frame an awaiting coroutine resumes, how results and faults reach the awaiting
 * code, and when suspended frames are freed. A coroutine runs at once up to its first unfinished
 * wait, and the helpers then append the current frame number to a vector the test owns. They take
 * the world and their outputs as bare pointers, which must stay valid for as long as the coroutine
 * can still resume. The teardown test makes its own World instead of using the fixture, so that it
 * can count the frames left after that world is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/tasks/Task.h"
#include "support/TestWorld.h"

namespace {

using Engine::Task;
using Frames = std::vector<long>;

struct TaskTest : TestSupport::TestWorld {};

Task<> NextFrames(Engine::World* w, int count, Frames* out) {
    for (int i = 0; i < count; ++i) {
        co_await Engine::NextFrame{};
        out->push_back(w->frameCount());
    }
}

Task<> Seconds(Engine::World* w, double s, bool realtime, Frames* out) {
    co_await Engine::WaitSeconds{s, realtime};
    out->push_back(w->frameCount());
}

Task<> Until(Engine::World* w, const bool* flag, Frames* out) {
    // The condition reads the caller's bool through a pointer, so later changes are seen and the
    // bool must outlive the wait.
    Engine::WaitUntil until{[flag] { return *flag; }};
    co_await until;
    out->push_back(w->frameCount());
}

Task<> FailAfterFrames(int frames, const char* what) {
    // With zero frames there is no wait, so the throw happens during the call itself and the fault
    // is already stored in the task that is returned.
    for (int i = 0; i < frames; ++i) co_await Engine::NextFrame{};
    throw std::runtime_error(what);
}

Task<int> Answer() {
    co_await Engine::NextFrame{};
    co_return 42;
}

TEST_F(TaskTest, NextFrameResumesInTheFollowingFrameOnly) {
    Frames outside, inside;
    NextFrames(&world(), 2, &outside).RunUnowned();
    MakeRecorder("starter", {{"Update", [&](TestSupport::Recorder& r) {
                                  // Started during the update of frame 3, the task must not resume
                                  // later in that same frame, so it records 4.
                                  if (r.world().frameCount() == 3)
                                      NextFrames(&r.world(), 1, &inside).RunUnowned();
                              }}});
    Step(5);
    EXPECT_EQ(outside, (Frames{1, 2}));
    EXPECT_EQ(inside, (Frames{4}));
}

TEST_F(TaskTest, WaitSecondsResumesAtTheFirstFrameItsTimeHasPassed) {
    // At time scale 0.5 a 0.1 s frame adds 0.05 s of game time, so 0.2 s takes 4 frames. The
    // realtime wait ignores the scale and takes 2.
    struct Case {
        float dt;
        float timeScale;
        bool realtime;
        long frame;
    } cases[] = {{0.1f, 1, false, 2},
                 {0.05f, 1, false, 4},
                 {0.1f, 0.5f, false, 4},
                 {0.1f, 0.5f, true, 2},
                 // five float steps of 0.04 add up to a hair under 0.2
                 {0.04f, 1, false, 5},
                 {0.04f, 1, true, 5}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << k.dt << " x" << k.timeScale << (k.realtime ? " real" : ""));
        Remake({});
        dt = k.dt;
        world().timeScale = k.timeScale;
        Frames at;
        Seconds(&world(), 0.2, k.realtime, &at).RunUnowned();
        Step(8);
        EXPECT_EQ(at, (Frames{k.frame}));
    }
}

TEST_F(TaskTest, WaitUntilResumesInTheFrameItsConditionHolds) {
    bool flag = false;
    Frames at;
    Until(&world(), &flag, &at).RunUnowned();
    Step(2);
    // Set between frames 2 and 3, so frame 3 is the first that can see it.
    flag = true;
    Step(2);
    EXPECT_EQ(at, (Frames{3}));

    Task<> already = Until(&world(), &flag, &at);  // true at once: no wait at all
    EXPECT_TRUE(already.done());
    EXPECT_EQ(at, (Frames{3, 4}));
}

// The name is taken by value because the callers' temporary string is gone by the time the
// coroutine resumes. A reference would dangle after the first wait.
Task<> LoadThenNote(Engine::World* w, std::string name, std::vector<std::string>* notes) {
    Engine::AsyncOperationPtr op =
        w->scenes().LoadSceneAsync(name, Engine::LoadSceneMode::Additive);
    co_await op;
    // The scene is looked up after the wait, so the note tells whether it was really there and
    // loaded at the moment of resuming.
    Engine::Scene* s = w->scenes().GetSceneByName(name);
    notes->push_back("frame " + std::to_string(w->frameCount()) +
                     (s && s->isLoaded() ? " loaded" : " missing"));
}

TEST_F(TaskTest, AwaitingASceneLoadResumesOnceItHasFinished) {
    world().scenes().LoadScene("test/Empty");
    world().scenes().loadFrames = 2;
    std::vector<std::string> notes;
    LoadThenNote(&world(), "test/Order", &notes).RunUnowned();
    Step(4);
    EXPECT_EQ(notes, std::vector<std::string>{"frame 2 loaded"});
}

Task<> All(std::vector<Task<>> tasks, Engine::World* w, std::vector<std::string>* notes) {
    try {
        co_await Engine::WhenAll(std::move(tasks));
        notes->push_back("all done at " + std::to_string(w->frameCount()));
    } catch (const std::exception& e) {
        notes->push_back(std::string(e.what()) + " at " + std::to_string(w->frameCount()));
    }
}

TEST_F(TaskTest, WhenAllEndsAfterTheLastTaskAndRethrowsTheFirstFault) {
    Frames a, b;
    std::vector<std::string> notes;
    std::vector<Task<>> ok;
    ok.push_back(NextFrames(&world(), 1, &a));
    ok.push_back(NextFrames(&world(), 3, &b));
    All(std::move(ok), &world(), &notes).RunUnowned();
    // The three tasks end in frames 2, 4 and 3. The first fault is kept until the slowest task is
    // done, so it is caught in frame 4 and not in frame 2.
    std::vector<Task<>> failing;
    failing.push_back(FailAfterFrames(2, "first"));
    failing.push_back(NextFrames(&world(), 4, &b));
    failing.push_back(FailAfterFrames(3, "second"));
    All(std::move(failing), &world(), &notes).RunUnowned();
    Step(6);
    EXPECT_EQ(notes, (std::vector<std::string>{"all done at 3", "first at 4"}));
    // The second fault is dropped without a log entry, because WhenAll has taken charge of these
    // tasks.
    EXPECT_EQ(Logged("Unobserved task fault"), 0u);
}

TEST_F(TaskTest, UnobservedFaultIsLoggedAndEndsOnlyThatTask) {
    Frames survivor;
    FailAfterFrames(1, "boom").RunUnowned();
    // This task has already failed when RunUnowned is called on it, and its fault must still be
    // logged exactly once.
    FailAfterFrames(0, "at once").RunUnowned();
    NextFrames(&world(), 3, &survivor).RunUnowned();
    Step(4);
    EXPECT_EQ(Logged("Unobserved task fault: boom"), 1u);
    EXPECT_EQ(Logged("Unobserved task fault: at once"), 1u);
    EXPECT_EQ(survivor, (Frames{1, 2, 3}));
}

Task<> AwaitFault(std::vector<std::string>* notes) {
    notes->push_back("answer " + std::to_string(co_await Answer()));
    try {
        // The fault is rethrown at the co_await, so an ordinary try block around it catches it and
        // nothing is left to log.
        co_await FailAfterFrames(1, "inner");
    } catch (const std::runtime_error& e) {
        notes->push_back(std::string("caught ") + e.what());
    }
}

TEST_F(TaskTest, AwaitedTaskGivesItsValueOrRethrowsItsFault) {
    std::vector<std::string> notes;
    AwaitFault(&notes).RunUnowned();
    Step(3);
    EXPECT_EQ(notes, (std::vector<std::string>{"answer 42", "caught inner"}));
    EXPECT_EQ(Logged("Unobserved"), 0u);
}

// Keeps `token` in its frame and never ends, so the count of tokens shows which frames live.
Task<> Hold(std::shared_ptr<int> token) {
    co_await Engine::WaitUntil{[] { return false; }};
    (void)token;
}

// The inner task is a parameter and so lives in this frame: freeing the outer frame frees the
// inner one too.
Task<> HoldAfter(std::shared_ptr<int> token, Task<> inner) {
    co_await inner;
    co_await Hold(token);
}

// Keeps a task in a component, so that the task object is destroyed along with the component when
// the world goes.
struct TaskOwner : Engine::Component {
    Task<> task;
};

TEST(TaskTeardown, SuspendedTasksAreFreedWithTheirWorld) {
    auto token = std::make_shared<int>(0);
    bool never = false;
    Frames sink;
    // Declared outside the block so that the task object is still there after its world has been
    // destroyed.
    Task<> outlivesWorld;
    {
        Engine::World world;
        HoldAfter(token, Until(&world, &never, &sink)).RunUnowned();  // suspended in the inner task
        HoldAfter(token, NextFrames(&world, 1, &sink)).RunUnowned();  // suspended in the outer one
        std::vector<Task<>> many;
        many.push_back(Hold(token));
        many.push_back(Until(&world, &never, &sink));
        Engine::WhenAll(std::move(many)).RunUnowned();
        world.CreateObject("owner")->AddComponent<TaskOwner>()->task = Hold(token);
        outlivesWorld = Hold(token);
        world.scenes().LoadSceneAsync("test/Empty");
        // The steps let NextFrames finish, which moves the second HoldAfter on to its own Hold and
        // so creates one more token copy.
        world.StepFrames(2, 0.1f);
        // The test's own copy is 1, the two HoldAfter frames make 3, the Hold inside the second
        // makes 4, the one under WhenAll 5, the component's 6 and `outlivesWorld` 7.
        EXPECT_EQ(token.use_count(), 7);
    }
    EXPECT_EQ(token.use_count(), 2);  // the test's own and the task it still holds
    // Frees a suspended frame whose world no longer exists, so letting go of a task must not
    // depend on that world.
    outlivesWorld = {};
    EXPECT_EQ(token.use_count(), 1);
}

}  // namespace
