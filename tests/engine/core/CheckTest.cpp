// Misuse of the engine by our own code: a std::logic_error that names what was expected.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Check.h"
#include "engine/core/World.h"
#include "engine/tasks/Task.h"

namespace {

// What the logic_error of `f` said; empty when nothing was thrown.
template <class F>
std::string Broken(F f) {
    try {
        f();
    } catch (const std::logic_error& e) {
        // Other kinds of exception are not caught here and fail the calling test.
        return e.what();
    }
    return "";
}

TEST(Check, NamesTheExpectationAndWhereItBroke) {
    const std::string what = Broken([] { ENGINE_CHECK(1 + 1 == 3, "arithmetic holds"); });
    // rfind with position 0 can match only at the start, so this is a prefix test. It stops after
    // the colon, which leaves the line number free to change.
    EXPECT_EQ(
        what.rfind("broken expectation: arithmetic holds (tests/engine/core/CheckTest.cpp:", 0), 0u)
        << what;
    EXPECT_EQ(Broken([] { ENGINE_CHECK(true, "never said"); }), "");
}

// The catch sits round the co_await inside the coroutine, so the task ends normally and the
// message leaves through the pointer. The string must outlive the task.
Engine::Task<void> WaitOneFrame(std::string* fault) {
    try {
        co_await Engine::NextFrame{};
    } catch (const std::logic_error& e) {
        *fault = e.what();
    }
}

Engine::Task<void> WaitASecond(std::string* fault) {
    try {
        co_await Engine::WaitSeconds{1};
    } catch (const std::logic_error& e) {
        *fault = e.what();
    }
}

TEST(Check, NoWorldIsAMisuseNotACrash) {
    // The rest of the test means something only while no world is current, so it stops here
    // otherwise.
    ASSERT_EQ(Engine::World::Current(), nullptr);
    EXPECT_NE(Broken([] { Engine::detail::CurrentWorld(); }).find("a world is current"),
              std::string::npos);
    for (auto wait : {&WaitOneFrame, &WaitASecond}) {
        std::string fault;
        Engine::Task<void> task = wait(&fault);
        // Nothing steps the task, so being done already shows that the wait failed at once instead
        // of suspending.
        EXPECT_TRUE(task.done());
        EXPECT_NE(fault.find("broken expectation: a world is current"), std::string::npos) << fault;
    }
}

}  // namespace
