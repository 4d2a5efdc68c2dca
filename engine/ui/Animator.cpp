/*
 * Runs the states of a controller. The setters only store parameters and queue triggers;
 * LateUpdate then picks the initial state if none plays, lets queued triggers enter states, and
 * advances time once. The current state is kept by name and looked up again at each step, so no
 * state pointer is held between frames. Advance collects the events it reaches and passes their
 * names to Fire, which calls the registered handlers. A trigger set by such a handler waits for
 * the next late update.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RecentRecord.h"
#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(Animator, "Animator");

namespace {
// Bounds the work of one frame when a long frame meets short looping or chained states.
constexpr int kMaxStepsPerFrame = 256;
}  // namespace

void Animator::BindFields(FieldReader& r) { r("controller", controller); }

void Animator::SetTrigger(const std::string& name) {
    AppendRecent(triggerLog_, name);
    // The log takes every call but the queue holds a name once, so setting a trigger twice in a
    // frame enters its state once.
    if (std::find(pending_.begin(), pending_.end(), name) == pending_.end())
        pending_.push_back(name);
}

int Animator::StringToHash(const std::string& name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return static_cast<int>(h);
}

const std::vector<AnimatorParameter>& Animator::parameters() const {
    static const std::vector<AnimatorParameter> kNone;
    return controller ? controller->parameters : kNone;
}

void Animator::SetTrigger(int id) {
    if (const AnimatorParameter* p = controller ? controller->Parameter(id) : nullptr)
        SetTrigger(p->name);
}

void Animator::SetFloat(int id, float value) {
    if (const AnimatorParameter* p = controller ? controller->Parameter(id) : nullptr)
        SetFloat(p->name, value);
}

void Animator::ResetTrigger(const std::string& name) { std::erase(pending_, name); }

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Animator::AddEventHandler(Component* receiver, const std::string& function,
                               std::function<void()> handler) {
    if (!receiver || &receiver->gameObject() != &gameObject()) return false;
    handlers_.push_back({function, receiver, std::move(handler)});
    return true;
}

// A null state clears the name, which makes the next LateUpdate start again from the initial
// state.
void Animator::Enter(const AnimatorState* s) {
    stateName_ = s ? s->name : "";
    elapsed_ = 0;
    justEntered_ = true;
}

void Animator::LateUpdate() {
    if (!controller) return;
    if (stateName_.empty()) Enter(controller->Initial());
    // The queue is moved out so that unclaimed names can go back into it during the walk. When two
    // triggers are accepted, the later one wins: the first state is left before Advance runs, so
    // none of its events fire.
    std::vector<std::string> pending = std::move(pending_);
    pending_.clear();
    for (const std::string& t : pending)
        if (const AnimatorState* s = controller->ForTrigger(t))
            Enter(s);
        else
            pending_.push_back(t);  // no state takes it: it stays set
    Advance(world().deltaTime());
}

void Animator::Advance(float dt) {
    // Each step plays one state. States of length 0 that lead to each other use up no time, so
    // only the step limit ends such a chain.
    for (int step = 0; step < kMaxStepsPerFrame && controller; ++step) {
        const AnimatorState* s = controller->Find(stateName_);
        if (!s) return;
        const float from = elapsed_, to = elapsed_ + dt;
        const bool first = justEntered_;
        justEntered_ = false;
        const bool loops = s->loop && s->length > 0;
        // Events of each pass through the clip that this advance reaches, in time order.
        const float len = loops ? s->length : INFINITY;
        // Elapsed time is not wrapped in a loop. With length 0.5, from 0.4 and to 1.1, passes 0 to
        // 2 are tried; an event at 0.2 falls at 0.2, 0.7 and 1.2, and only 0.7 is due.
        const long firstPass = loops ? static_cast<long>(std::floor(from / len)) : 0;
        const long lastPass =
            loops ? std::min(static_cast<long>(std::floor(to / len)), firstPass + kMaxStepsPerFrame)
                  : 0;
        std::vector<std::string> due;
        for (long pass = firstPass; pass <= lastPass; ++pass)
            for (const AnimationEvent& e : s->events) {
                float at = (loops ? static_cast<float>(pass) * len : 0.0f) + e.time;
                if (!loops && e.time > s->length) continue;
                // After the first advance the start is excluded, because the previous advance
                // already included that instant as its end; otherwise an event landing exactly
                // there would fire twice.
                if ((first ? at >= from : at > from) && at <= to) due.push_back(e.function);
            }
        elapsed_ = to;
        if (!due.empty()) {
            const std::string name = s->name;  // a handler may replace the controller
            for (const std::string& f : due) {
                Fire(f);
                if (stateName_ != name || elapsed_ != to) return;  // a handler changed the state
            }
        }
        // With length 0.3, elapsed 0.25 and a delta of 0.1, the state ends at 0.35 and the next
        // one receives the remaining 0.05.
        if (loops || s->next.empty() || to < s->length) return;
        // Finished: go on to the next state with the time left over.
        dt = to - s->length;
        Enter(controller->Find(s->next));
    }
}

void Animator::Fire(const std::string& function) {
    // Matching handlers are copied because a call may register more and reallocate the list. Each
    // receiver is tested again before its call, as an earlier handler may have ended it.
    std::vector<Handler> handlers;
    std::erase_if(handlers_, [](const Handler& h) { return !h.receiver; });
    for (const Handler& h : handlers_)
        if (h.function == function) handlers.push_back(h);
    if (handlers.empty()) {
        world().log().Warning("animation event '" + function + "' on '" + gameObject().Path() +
                              "' has no handler");
        return;
    }
    for (const Handler& h : handlers)
        if (h.receiver) h.fn();
}

}  // namespace Engine
