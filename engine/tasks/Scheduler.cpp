#include "engine/tasks/Scheduler.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tasks/Task.h"

namespace Engine {

namespace {
constexpr double kTimeEpsilon = 1e-6;  // steps of 0.1 s must add up to 0.2 s
}

bool Scheduler::OwnerGone(const Action& a) {
    if (!a.owned) return false;
    Component* c = a.owner.get();
    return !c || !c->gameObject().activeInHierarchy();
}

Scheduler::~Scheduler() {
    DestroyAll();
    for (detail::PromiseBase* p : live_) p->scheduler = nullptr;
}

void Scheduler::Delay(Component* owner, double seconds, std::function<void()> action) {
    if (!owner || !owner->gameObject().activeInHierarchy()) return;
    actions_.push_back({true, owner, false, 0, world_.time() + seconds, std::move(action)});
}

void Scheduler::NextFrame(Component* owner, std::function<void()> action) {
    if (!owner || !owner->gameObject().activeInHierarchy()) return;
    actions_.push_back({true, owner, true, world_.frameCount() + 1, 0, std::move(action)});
}

void Scheduler::Timer(double seconds, std::function<void()> action) {
    actions_.push_back({false, nullptr, false, 0, world_.time() + seconds, std::move(action)});
}

void Scheduler::Park(Waiter w, detail::PromiseBase* p) {
    w.promise = p;
    if (p) w.life = p->life;
    waiters_.push_back(std::move(w));
}

void Scheduler::ResumeNextFrame(std::coroutine_handle<> h, detail::PromiseBase* p) {
    Park({h, Waiter::Frame, world_.frameCount() + 1, 0, {}}, p);
}

void Scheduler::ResumeSoon(std::coroutine_handle<> h, detail::PromiseBase* p) {
    Park({h, Waiter::Frame, world_.frameCount(), 0, {}}, p);
}

void Scheduler::ResumeAt(std::coroutine_handle<> h, detail::PromiseBase* p, double at,
                         bool realtime) {
    Park({h, realtime ? Waiter::RealTime : Waiter::GameTime, 0, at, {}}, p);
}

void Scheduler::ResumeWhen(std::coroutine_handle<> h, detail::PromiseBase* p,
                           std::function<bool()> ready) {
    Park({h, Waiter::Predicate, 0, 0, std::move(ready)}, p);
}

bool Scheduler::MayResume(const Waiter& w) {
    if (!w.promise) return true;
    if (w.life.expired()) return false;
    if (!w.promise->Ended()) return true;
    Cancel(w.promise->Root());
    return false;
}

void Scheduler::Cancel(detail::PromiseBase& root) {
    root.cancelled = true;
    if (&root == running_ || !root.detached) return;
    roots_.erase(root.self.address());
    // Destroying the root frame destroys the Task objects of the tasks it awaits, and so them.
    root.self.destroy();
}

void Scheduler::StopTasksOf(const Component* owner) {
    std::vector<detail::PromiseBase*> roots;
    for (detail::PromiseBase* p : live_) {
        bool mine = (p->owned && p->owner.get() == owner) ||
                    (p->extraOwner && p->extraOwner->get() == owner);
        if (!mine) continue;
        p->cancelled = true;
        roots.push_back(&p->Root());
    }
    // Freeing one chain can free another that lived in its frame: look each up again.
    for (detail::PromiseBase* r : roots)
        if (live_.contains(r)) Cancel(*r);
}

bool Scheduler::Due(const Waiter& w) const {
    switch (w.kind) {
        case Waiter::Frame:
            return world_.frameCount() >= w.frame;
        case Waiter::GameTime:
            return world_.time() + kTimeEpsilon >= w.at;
        case Waiter::RealTime:
            return world_.realtimeSinceStartup() + kTimeEpsilon >= w.at;
        case Waiter::Predicate:
            return w.ready();
    }
    return false;
}

void Scheduler::Run() {
    // Work added while running waits for the next frame, so a wait of one frame is one frame.
    std::vector<Waiter> waiting;
    waiting.swap(waiters_);
    std::vector<Waiter> due;
    for (auto& w : waiting) {
        if (!MayResume(w)) continue;
        if (Due(w))
            due.push_back(std::move(w));
        else
            waiters_.push_back(std::move(w));
    }
    // A resumed task may end another one that is due: check each again just before it runs.
    for (auto& w : due) {
        if (!MayResume(w)) continue;
        running_ = w.promise ? &w.promise->Root() : nullptr;
        w.handle.resume();
        running_ = nullptr;
    }

    std::vector<Action> actions;
    actions.swap(actions_);
    for (auto& a : actions) {
        if (OwnerGone(a)) continue;  // dropped with its owner
        bool fires =
            a.byFrame ? world_.frameCount() >= a.frame : world_.time() + kTimeEpsilon >= a.at;
        if (fires)
            firing_.push_back(std::move(a));
        else
            actions_.push_back(std::move(a));
    }
    // Kept where DropInactiveOwners sees them: an earlier action may switch off a later owner.
    for (size_t i = 0; i < firing_.size(); ++i)
        if (auto fn = std::move(firing_[i].fn)) fn();
    firing_.clear();
}

void Scheduler::DropInactiveOwners() {
    std::erase_if(actions_, OwnerGone);
    for (auto& a : firing_)
        if (OwnerGone(a)) a.fn = nullptr;
}

void Scheduler::DestroyAll() {
    tearingDown_ = true;
    auto roots = roots_;
    roots_.clear();
    for (auto& [address, p] : roots) std::coroutine_handle<>::from_address(address).destroy();
    waiters_.clear();
    actions_.clear();
    tearingDown_ = false;
}

}  // namespace Engine
