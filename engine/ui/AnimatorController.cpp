#include "engine/ui/AnimatorController.h"

#include <algorithm>

#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

namespace Engine {

ENGINE_REGISTER_ASSET(AnimatorController, "AnimatorController");

namespace {

// Reads one state entry; `where` names it in errors.
AnimatorState ReadState(const Json& j, FieldReader& r, const std::string& where) {
    if (!j.is_object()) r.Fail(where + ": expected an object");
    AnimatorState s;
    auto str = [&](const char* key, std::string& out) {
        if (!j.contains(key)) return;
        if (!j[key].is_string()) r.Fail(where + "." + key + ": expected a string");
        out = j[key].get<std::string>();
    };
    auto num = [&](const Json& v, const std::string& what) {
        if (!v.is_number() || v.get<float>() < 0)
            r.Fail(what + ": expected a number of seconds, 0 or more");
        return v.get<float>();
    };
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "name" && it.key() != "trigger" && it.key() != "length" &&
            it.key() != "loop" && it.key() != "next" && it.key() != "events")
            r.Fail(where + "." + it.key() + ": unknown field");
    str("name", s.name);
    if (s.name.empty()) r.Fail(where + ": a state needs a name");
    str("trigger", s.trigger);
    str("next", s.next);
    if (j.contains("length")) s.length = num(j["length"], where + ".length");
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) r.Fail(where + ".loop: expected true or false");
        s.loop = j["loop"].get<bool>();
    }
    if (j.contains("events")) {
        if (!j["events"].is_array()) r.Fail(where + ".events: expected an array");
        for (size_t i = 0; i < j["events"].size(); ++i) {
            const Json& e = j["events"][i];
            std::string at = where + ".events[" + std::to_string(i) + "]";
            if (!e.is_object() || !e.contains("function") || !e["function"].is_string())
                r.Fail(at + ": expected {\"time\": seconds, \"function\": name}");
            s.events.push_back({e.contains("time") ? num(e["time"], at + ".time") : 0.0f,
                                e["function"].get<std::string>()});
        }
        std::stable_sort(
            s.events.begin(), s.events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    return s;
}

}  // namespace

void AnimatorController::BindFields(FieldReader& r) {
    r("defaultState", defaultState);
    Json list;
    r("states", list);
    if (list.is_null()) return;
    if (!list.is_array()) r.Fail("expected an array of states");
    states.clear();
    for (size_t i = 0; i < list.size(); ++i)
        states.push_back(ReadState(list[i], r, "states[" + std::to_string(i) + "]"));
    for (const AnimatorState& s : states)
        if (!s.next.empty() && !Find(s.next))
            r.Fail("state '" + s.name + "' goes on to unknown state '" + s.next + "'");
    if (!defaultState.empty() && !Find(defaultState))
        r.Fail("unknown default state '" + defaultState + "'");
}

const AnimatorState* AnimatorController::Find(const std::string& name) const {
    for (const AnimatorState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimatorState* AnimatorController::ForTrigger(const std::string& trigger) const {
    for (const AnimatorState& s : states)
        if (!s.trigger.empty() && s.trigger == trigger) return &s;
    return nullptr;
}

const AnimatorState* AnimatorController::Initial() const {
    if (!defaultState.empty()) return Find(defaultState);
    return states.empty() ? nullptr : &states.front();
}

}  // namespace Engine
