#pragma once
// Waiting work of the frame loop: suspended tasks and delayed actions. Everything resumes on the
// main thread in step 5 of World::Step.
#include <coroutine>
#include <functional>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

class World;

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

    // Task plumbing (see Task.h).
    void ResumeNextFrame(std::coroutine_handle<> h);
    // Resumes at this frame's step 5 if it is still to come, else the next frame's.
    void ResumeSoon(std::coroutine_handle<> h);
    void ResumeAt(std::coroutine_handle<> h, double at, bool realtime);
    void ResumeWhen(std::coroutine_handle<> h, std::function<bool()> ready);
    void AddRoot(std::coroutine_handle<> h) { roots_.insert(h.address()); }
    void RemoveRoot(std::coroutine_handle<> h) { roots_.erase(h.address()); }
    bool tearingDown() const { return tearingDown_; }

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
    };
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
    std::unordered_set<void*> roots_;
    bool tearingDown_ = false;
};

}  // namespace Engine
