#pragma once
// Coroutine tasks on the frame loop. A task starts at once and runs until its first wait; it is
// resumed only inside World::Step.
//
// Owners. A member coroutine of a component (or a coroutine whose first parameter is a component
// reference) is owned by that component from its first line: once the component is destroyed,
// or stops its tasks, the task and every task awaiting it are never resumed again and their
// frames are freed. No fault is reported for them. A task that nobody awaits is run explicitly:
//   Foo().RunOn(*this);   // owned by a component (in addition to the owner it was made with)
//   Foo().RunUnowned();   // owned by nothing but its own: must check its handles after waits
// A Task object dropped while its task still runs cancels it. A fault in a task that nobody
// awaits is written to the log as an unobserved fault and ends only that task. Awaiting a task
// rethrows its fault.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/tasks/Scheduler.h"

namespace Engine {

namespace detail {
// The current world, or null.
World* CurrentWorldOrNull();
// The current world; throws std::logic_error when none is current.
World& CurrentWorld();
// The current world's scheduler, or null when no world is current.
Scheduler* CurrentScheduler();
// The current world's scheduler; throws std::logic_error when no world is current (a wait
// outside a world).
Scheduler& RequireScheduler();
// Logs a fault nobody awaited to the current world's log; dropped when no world is current.
void ReportUnobserved(std::exception_ptr e);

struct PromiseBase {
    PromiseBase();
    ~PromiseBase();
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;

    Scheduler* scheduler = nullptr;  // knows every live task, for Component::StopTasks
    std::coroutine_handle<> self;
    std::coroutine_handle<> continuation;
    PromiseBase* parent = nullptr;  // the task awaiting this one
    std::exception_ptr error;
    // Expires with the frame, so a wait queued for a cancelled task is dropped, never resumed.
    std::shared_ptr<char> life = std::make_shared<char>();
    bool detached = false;
    bool observed = false;  // someone awaited the result
    bool owned = false;
    bool cancelled = false;
    Ref<Component> owner;
    std::optional<Ref<Component>> extraOwner;

    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
    // The outermost task of the chain this one runs in.
    PromiseBase& Root() {
        PromiseBase* p = this;
        while (p->parent) p = p->parent;
        return *p;
    }
    // True once the chain may not run on: the owner of one of its tasks is gone, or one was
    // stopped. (An awaiting task can never go on without the task it awaits.)
    bool Ended() const {
        for (const PromiseBase* p = this; p; p = p->parent)
            if (p->cancelled || (p->owned && !p->owner) || (p->extraOwner && !*p->extraOwner))
                return true;
        return false;
    }
    void OwnBy(Component& c) {
        owned = true;
        owner = Ref<Component>(&c);
    }
    // A member coroutine of a component gets it as its first argument.
    template <class First>
    void OwnByFirst(First& first) {
        if constexpr (std::is_base_of_v<Component, std::remove_cvref_t<First>>) OwnBy(first);
    }
};

template <class P>
PromiseBase* BaseOf(std::coroutine_handle<P> h) {
    if constexpr (std::is_base_of_v<PromiseBase, P>)
        return &h.promise();
    else
        return nullptr;
}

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
    TaskPromise() = default;
    template <class First, class... Rest>
    explicit TaskPromise(First& first, Rest&...) {
        OwnByFirst(first);
    }
    std::optional<T> value;
    Task<T> get_return_object();
    detail::FinalAwaiter<TaskPromise> final_suspend() noexcept { return {}; }
    void return_value(T v) { value = std::move(v); }
};
template <>
struct TaskPromise<void> : detail::PromiseBase {
    TaskPromise() = default;
    template <class First, class... Rest>
    explicit TaskPromise(First& first, Rest&...) {
        OwnByFirst(first);
    }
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

    // True once the task has ended (or this object holds none); faulted: it ended by throwing.
    bool done() const { return !h_ || h_.done(); }
    bool faulted() const { return h_ && h_.done() && h_.promise().error; }
    // Runs on by itself, owned by `owner`: once the owner is destroyed (or stops its tasks) the
    // task is never resumed again. A fault is logged as unobserved.
    void RunOn(Component& owner) {
        if (!h_) return;
        if (!h_.promise().owned) {
            h_.promise().OwnBy(owner);
        } else if (h_.promise().owner.get() != &owner) {
            // Owned by two: the task made on one component runs on another as well.
            h_.promise().extraOwner = Ref<Component>(&owner);
        }
        Detach();
    }
    // Runs on by itself, owned by nothing: it must check its own handles after each wait.
    void RunUnowned() { Detach(); }
    // Internal: ties a task not yet awaited to the task that will await it.
    void SetParent(detail::PromiseBase* parent) {
        if (h_) h_.promise().parent = parent;
    }

    bool await_ready() const { return done(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> awaiting) {
        h_.promise().continuation = awaiting;
        h_.promise().parent = detail::BaseOf(awaiting);
    }
    T await_resume() {
        auto& p = h_.promise();
        p.observed = true;
        if (p.error) std::rethrow_exception(p.error);
        if constexpr (!std::is_void_v<T>) return std::move(*p.value);
    }

  private:
    void Detach() {
        if (h_.done()) {
            Release();
            return;
        }
        if (Scheduler* s = detail::CurrentScheduler(); s && !s->tearingDown()) {
            h_.promise().detached = true;
            s->AddRoot(h_, &h_.promise());
        } else {
            h_.destroy();
        }
        h_ = {};
    }
    // A task still running when its Task object goes is cancelled with it.
    void Release() {
        if (!h_) return;
        if (h_.done() && h_.promise().error && !h_.promise().observed)
            detail::ReportUnobserved(h_.promise().error);
        h_.destroy();
        h_ = {};
    }
    Handle h_;
};

template <class T>
Task<T> TaskPromise<T>::get_return_object() {
    auto h = std::coroutine_handle<TaskPromise<T>>::from_promise(*this);
    self = h;
    return Task<T>(h);
}
inline Task<void> TaskPromise<void>::get_return_object() {
    auto h = std::coroutine_handle<TaskPromise<void>>::from_promise(*this);
    self = h;
    return Task<void>(h);
}

// co_await NextFrame{}: resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        detail::RequireScheduler().ResumeNextFrame(h, detail::BaseOf(h));
    }
    void await_resume() const noexcept {}
};

// co_await WaitSeconds{s}: resumes in the first frame at which s seconds of game time
// (or real time) have passed.
struct WaitSeconds {
    double seconds;
    bool realtime = false;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        Park(h, detail::BaseOf(h));
    }
    void await_resume() const noexcept {}

  private:
    void Park(std::coroutine_handle<> h, detail::PromiseBase* p) const;
};

// co_await WaitUntil{pred}: resumes in the first frame at which pred() is true. Name the awaiter
// (`WaitUntil w{...}; co_await w;`) when the predicate captures anything with a destructor:
// GCC 12 destroys a closure made inside a co_await expression twice.
struct WaitUntil {
    std::function<bool()> ready;
    bool await_ready() const { return ready(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        detail::RequireScheduler().ResumeWhen(h, detail::BaseOf(h), ready);
    }
    void await_resume() const noexcept {}
};

// co_await op: waits for a scene load, unload or asset release.
struct AwaitOperation {
    AsyncOperationPtr op;
    bool await_ready() const noexcept { return !op || op->isDone(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        detail::PromiseBase* p = detail::BaseOf(h);
        std::weak_ptr<char> life;
        if (p) life = p->life;
        op->OnCompleted([h, p, life] {
            if (p && life.expired()) return;  // cancelled while the operation ran
            if (Scheduler* s = detail::CurrentScheduler()) s->ResumeSoon(h, p);
        });
    }
    void await_resume() const noexcept {}
};
inline AwaitOperation operator co_await(AsyncOperationPtr op) {
    return AwaitOperation{std::move(op)};
}

// Waits for every task; rethrows the first fault after all have ended.
Task<void> WhenAll(std::vector<Task<void>> tasks);

}  // namespace Engine
