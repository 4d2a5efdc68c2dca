#pragma once
// Waiting work of the frame loop: suspended tasks and delayed actions. Everything resumes on the
// main thread in step 5 of World::Step.
#include <coroutine>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

class World;
namespace detail {
struct PromiseBase;
}

class Scheduler {
  public:
    explicit Scheduler(World& world) : world_(world) {}
    ~Scheduler();

    // Runs `action` after `seconds` of game time, owned by `owner`: dropped when the owner is
    // destroyed or its object deactivated first; nothing starts when the object is inactive now.
    void Delay(Component* owner, double seconds, std::function<void()> action);
    // The same, one frame later.
    void NextFrame(Component* owner, std::function<void()> action);
    // Runs `action` after `seconds` of game time, owned by nothing: it must check its own handles.
    void Timer(double seconds, std::function<void()> action);

    // Task plumbing (see Task.h). `p` is the waiting task's promise (null for a coroutine that is
    // not a Task): a wait of a task whose chain has ended is dropped, never resumed.
    void ResumeNextFrame(std::coroutine_handle<> h, detail::PromiseBase* p);
    // Resumes at this frame's step 5 if it is still to come, else the next frame's.
    void ResumeSoon(std::coroutine_handle<> h, detail::PromiseBase* p);
    void ResumeAt(std::coroutine_handle<> h, detail::PromiseBase* p, double at, bool realtime);
    void ResumeWhen(std::coroutine_handle<> h, detail::PromiseBase* p, std::function<bool()> ready);
    void AddRoot(std::coroutine_handle<> h, detail::PromiseBase* p) { roots_[h.address()] = p; }
    void RemoveRoot(std::coroutine_handle<> h) { roots_.erase(h.address()); }
    bool tearingDown() const { return tearingDown_; }

    // Cancels every task owned by `owner` (its frames freed, none resumed again).
    void StopTasksOf(const Component* owner);
    void Track(detail::PromiseBase* p) { live_.insert(p); }
    void Untrack(detail::PromiseBase* p) { live_.erase(p); }
    // Task frames alive now (suspended, running or finished and not yet freed).
    size_t liveTaskCount() const { return live_.size(); }
    // Tasks running on their own (owned or not) that have not ended.
    size_t runningTaskCount() const { return roots_.size(); }

    // Drops delayed actions whose owner is gone or on an inactive object.
    void DropInactiveOwners();
    // Step 5 of the frame.
    void Run();
    // Destroys every suspended task without resuming it (world shutdown).
    void DestroyAll();
    size_t waitingCount() const { return waiters_.size() + actions_.size(); }

  private:
    struct Waiter {
        std::coroutine_handle<> handle;
        enum Kind { Frame, GameTime, RealTime, Predicate } kind;
        long frame = 0;
        double at = 0;
        std::function<bool()> ready;
        detail::PromiseBase* promise = nullptr;
        std::weak_ptr<char> life;  // the promise is valid only while this has not expired
    };
    void Park(Waiter w, detail::PromiseBase* p);
    // False once the waiting task's frame is gone or its chain has ended (then cancelled).
    bool MayResume(const Waiter& w);
    // Destroys the chain's outermost task, unless it is the one running now (then it ends at its
    // next wait).
    void Cancel(detail::PromiseBase& root);
    struct Action {
        bool owned = false;
        Ref<Component> owner;
        bool byFrame = false;
        long frame = 0;
        double at = 0;
        std::function<void()> fn;
    };
    bool Due(const Waiter& w) const;
    static bool OwnerGone(const Action& a);  // owned, and the owner destroyed or inactive

    World& world_;
    std::vector<Waiter> waiters_;
    std::vector<Action> actions_;
    std::vector<Action> firing_;  // due in this Run, not yet run
    std::unordered_map<void*, detail::PromiseBase*> roots_;
    std::unordered_set<detail::PromiseBase*> live_;
    detail::PromiseBase* running_ = nullptr;  // root of the chain being resumed
    bool tearingDown_ = false;
};

}  // namespace Engine
