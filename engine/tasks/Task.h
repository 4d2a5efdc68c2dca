#pragma once
// Coroutine tasks on the frame loop. A task starts at once and runs until its first wait; it is
// resumed only inside World::Step. A task nobody awaits is fire-and-forget: a fault in it is
// written to the log as an unobserved fault and ends only that task. Awaiting a task rethrows its
// fault.
#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/tasks/Scheduler.h"

namespace Engine {

namespace detail {
World* CurrentWorldOrNull();
World& CurrentWorld();
Scheduler* CurrentScheduler();
void ReportUnobserved(std::exception_ptr e);

struct PromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    bool detached = false;
    bool observed = false;  // someone awaited the result

    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

template <class P>
struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
        auto& p = h.promise();
        if (p.continuation) return p.continuation;
        if (p.detached) {
            if (p.error) ReportUnobserved(p.error);
            if (Scheduler* s = CurrentScheduler()) s->RemoveRoot(h);
            h.destroy();
        }
        return std::noop_coroutine();
    }
    void await_resume() noexcept {}
};
}  // namespace detail

template <class T = void>
class [[nodiscard]] Task;

template <class T>
struct TaskPromise : detail::PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object();
    detail::FinalAwaiter<TaskPromise> final_suspend() noexcept { return {}; }
    void return_value(T v) { value = std::move(v); }
};
template <>
struct TaskPromise<void> : detail::PromiseBase {
    Task<void> get_return_object();
    detail::FinalAwaiter<TaskPromise> final_suspend() noexcept { return {}; }
    void return_void() {}
};

template <class T>
class [[nodiscard]] Task {
  public:
    using promise_type = TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Release();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Task() { Release(); }

    bool done() const { return !h_ || h_.done(); }
    bool faulted() const { return h_ && h_.done() && h_.promise().error; }
    // Lets the task run on by itself; a fault is then logged as unobserved.
    void Forget() { Release(); }

    bool await_ready() const { return done(); }
    void await_suspend(std::coroutine_handle<> awaiting) { h_.promise().continuation = awaiting; }
    T await_resume() {
        auto& p = h_.promise();
        p.observed = true;
        if (p.error) std::rethrow_exception(p.error);
        if constexpr (!std::is_void_v<T>) return std::move(*p.value);
    }

  private:
    void Release() {
        if (!h_) return;
        if (h_.done()) {
            if (h_.promise().error && !h_.promise().observed)
                detail::ReportUnobserved(h_.promise().error);
            h_.destroy();
        } else if (Scheduler* s = detail::CurrentScheduler(); !s || s->tearingDown()) {
            h_.destroy();
        } else {
            h_.promise().detached = true;
            s->AddRoot(h_);
        }
        h_ = {};
    }
    Handle h_;
};

template <class T>
Task<T> TaskPromise<T>::get_return_object() {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

// co_await NextFrame{}: resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::CurrentScheduler()->ResumeNextFrame(h);
    }
    void await_resume() const noexcept {}
};

// co_await WaitSeconds{s}: resumes in the first frame at which s seconds of game time
// (or real time) have passed.
struct WaitSeconds {
    double seconds;
    bool realtime = false;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// co_await WaitUntil{pred}: resumes in the first frame at which pred() is true. Name the awaiter
// (`WaitUntil w{...}; co_await w;`) when the predicate captures anything with a destructor:
// GCC 12 destroys a closure made inside a co_await expression twice.
struct WaitUntil {
    std::function<bool()> ready;
    bool await_ready() const { return ready(); }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::CurrentScheduler()->ResumeWhen(h, ready);
    }
    void await_resume() const noexcept {}
};

// co_await op: waits for a scene load, unload or asset release.
struct AwaitOperation {
    AsyncOperationPtr op;
    bool await_ready() const noexcept { return !op || op->isDone(); }
    void await_suspend(std::coroutine_handle<> h) const {
        op->OnCompleted([h] { detail::CurrentScheduler()->ResumeSoon(h); });
    }
    void await_resume() const noexcept {}
};
inline AwaitOperation operator co_await(AsyncOperationPtr op) {
    return AwaitOperation{std::move(op)};
}

// Waits for every task; rethrows the first fault after all have ended.
Task<void> WhenAll(std::vector<Task<void>> tasks);

}  // namespace Engine
