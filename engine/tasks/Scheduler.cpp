#include "engine/tasks/Scheduler.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
constexpr double kTimeEpsilon = 1e-6;  // steps of 0.1 s must add up to 0.2 s
}

bool Scheduler::OwnerGone(const Action& a) {
    if (!a.owned) return false;
    Component* c = a.owner.get();
    return !c || !c->gameObject().activeInHierarchy();
}

Scheduler::~Scheduler() { DestroyAll(); }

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

void Scheduler::ResumeNextFrame(std::coroutine_handle<> h) {
    waiters_.push_back({h, Waiter::Frame, world_.frameCount() + 1, 0, {}});
}

void Scheduler::ResumeSoon(std::coroutine_handle<> h) {
    waiters_.push_back({h, Waiter::Frame, world_.frameCount(), 0, {}});
}

void Scheduler::ResumeAt(std::coroutine_handle<> h, double at, bool realtime) {
    waiters_.push_back({h, realtime ? Waiter::RealTime : Waiter::GameTime, 0, at, {}});
}

void Scheduler::ResumeWhen(std::coroutine_handle<> h, std::function<bool()> ready) {
    waiters_.push_back({h, Waiter::Predicate, 0, 0, std::move(ready)});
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
    std::vector<std::coroutine_handle<>> due;
    for (auto& w : waiting) {
        if (Due(w))
            due.push_back(w.handle);
        else
            waiters_.push_back(std::move(w));
    }
    for (auto h : due) h.resume();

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
    for (void* r : roots) std::coroutine_handle<>::from_address(r).destroy();
    waiters_.clear();
    actions_.clear();
    tearingDown_ = false;
}

}  // namespace Engine
