/*
 * Ties task coroutines to the current world: promises register with its scheduler while they live,
 * timed waits park there and unobserved faults reach its log. WhenAll awaits its tasks one after
 * another inside a single coroutine.
 */
#include "engine/tasks/Task.h"

#include "engine/core/Check.h"
#include "engine/core/World.h"

namespace Engine {
namespace detail {

World* CurrentWorldOrNull() { return World::Current(); }
World& CurrentWorld() {
    World* w = World::Current();
    ENGINE_CHECK(w, "a world is current (tasks and their waits run inside one)");
    return *w;
}
Scheduler& RequireScheduler() { return CurrentWorld().scheduler(); }
Scheduler* CurrentScheduler() {
    World* w = World::Current();
    return w ? &w->scheduler() : nullptr;
}

PromiseBase::PromiseBase() : scheduler(CurrentScheduler()) {
    if (scheduler) scheduler->Track(this);
}

PromiseBase::~PromiseBase() {
    // Null also when the scheduler went first: its destructor clears this pointer in promises that
    // outlive it.
    if (scheduler) scheduler->Untrack(this);
}

void ReportUnobserved(std::exception_ptr e) {
    World* w = World::Current();
    if (!w) return;
    try {
        std::rethrow_exception(std::move(e));
    } catch (const std::exception& ex) {
        w->log().Error(std::string("Unobserved task fault: ") + ex.what());
    } catch (...) {
        w->log().Error("Unobserved task fault: unknown");
    }
}

}  // namespace detail

void WaitSeconds::Park(std::coroutine_handle<> h, detail::PromiseBase* p) const {
    World& w = detail::CurrentWorld();
    // The deadline is fixed at suspension: 2 s awaited at time 10 is due at 12 on the same clock.
    double base = realtime ? w.realtimeSinceStartup() : w.time();
    w.scheduler().ResumeAt(h, p, base + seconds, realtime);
}

namespace {
// Makes the awaiting WhenAll the parent of every task it waits for, so the tasks it has not
// reached yet end with it too.
struct AdoptAll {
    std::vector<Task<void>>* tasks;
    bool await_ready() const noexcept { return false; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) const {
        for (auto& t : *tasks) t.SetParent(&h.promise());
        // False resumes WhenAll at once; the suspension only gives access to its promise.
        return false;
    }
    void await_resume() const noexcept {}
};
}  // namespace

Task<void> WhenAll(std::vector<Task<void>> tasks) {
    co_await AdoptAll{&tasks};
    std::exception_ptr first;
    for (auto& t : tasks) {
        try {
            // Tasks run from creation, so waits of 1 s and 3 s take 3 s together, not 4.
            co_await t;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    // Throwing earlier would destroy `tasks` and cancel those still running; the fault kept is the
    // first in list order.
    if (first) std::rethrow_exception(first);
}

}  // namespace Engine
