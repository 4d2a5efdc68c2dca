#include "engine/tasks/Task.h"

#include "engine/core/World.h"

namespace Engine {
namespace detail {

World* CurrentWorldOrNull() { return World::Current(); }
World& CurrentWorld() { return *World::Current(); }
Scheduler* CurrentScheduler() {
    World* w = World::Current();
    return w ? &w->scheduler() : nullptr;
}

void ReportUnobserved(std::exception_ptr e) {
    World* w = World::Current();
    if (!w) return;
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        w->log().Error(std::string("Unobserved task fault: ") + ex.what());
    } catch (...) {
        w->log().Error("Unobserved task fault: unknown");
    }
}

}  // namespace detail

void WaitSeconds::await_suspend(std::coroutine_handle<> h) const {
    World& w = detail::CurrentWorld();
    double base = realtime ? w.realtimeSinceStartup() : w.time();
    w.scheduler().ResumeAt(h, base + seconds, realtime);
}

Task<void> WhenAll(std::vector<Task<void>> tasks) {
    std::exception_ptr first;
    for (auto& t : tasks) {
        try {
            co_await t;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

}  // namespace Engine
