/*
 * Parses a controller's states and parameters from scene data and answers the lookups an Animator
 * makes while playing. BindFields reads all states first, then checks the names they refer to,
 * then completes the parameter list with the triggers the states use, and hashes the names last.
 * Any malformed entry is reported through the reader with its position, such as
 * "states[1].events[0].time". Lookups scan in list order, so the first match wins, and the
 * pointers they return hold only until the lists change.
 */
#include "engine/ui/AnimatorController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Animator.h"

namespace Engine {

ENGINE_REGISTER_ASSET(AnimatorController, "AnimatorController");

namespace {

// Reads one state entry; `where` names it in errors.
AnimatorState ReadState(const Json& j, FieldReader& r, const std::string& where) {
    if (!j.is_object()) r.Fail(where + ": expected an object");
    AnimatorState s;
    // An absent key leaves the member at its default; a key that is present must hold a string.
    auto str = [&](const char* key, std::string& out) {
        if (!j.contains(key)) return;
        if (!j[key].is_string()) r.Fail(where + "." + key + ": expected a string");
        out = j[key].get<std::string>();
    };
    // Shared by the state length and the event times, so neither can be negative.
    auto num = [&](const Json& v, const std::string& what) {
        if (!v.is_number() || v.get<float>() < 0)
            r.Fail(what + ": expected a number of seconds, 0 or more");
        return v.get<float>();
    };
    // Unknown keys are refused, so a misspelt field such as "lenght" is reported instead of
    // quietly leaving the default. A new state field has to be added to this list as well.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "name" && it.key() != "trigger" && it.key() != "length" &&
            it.key() != "loop" && it.key() != "next" && it.key() != "events" && it.key() != "scale")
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
    if (j.contains("scale")) {
        std::string error;
        std::optional<ScaleCurve> curve = ReadScaleCurve(j["scale"], error);
        if (!curve) r.Fail(where + ".scale: " + error);
        s.scale = std::move(*curve);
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
        // Animator::Advance collects due events in list order, so they must be sorted by time. The
        // stable sort keeps events with equal times in the order the data gives them.
        std::stable_sort(
            s.events.begin(), s.events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    return s;
}

AnimatorParameter ReadParameter(const Json& j, FieldReader& r, const std::string& where) {
    static const std::pair<const char*, AnimatorParameterType> kTypes[] = {
        {"Float", AnimatorParameterType::Float},
        {"Int", AnimatorParameterType::Int},
        {"Bool", AnimatorParameterType::Bool},
        {"Trigger", AnimatorParameterType::Trigger}};
    // The size check allows exactly the two keys, so an extra field is an error too.
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string() || !j.contains("type") ||
        !j["type"].is_string() || j.size() != 2)
        r.Fail(where + ": expected {\"name\": name, \"type\": Float, Int, Bool or Trigger}");
    AnimatorParameter p;
    p.name = j["name"].get<std::string>();
    if (p.name.empty()) r.Fail(where + ": a parameter needs a name");
    const std::string type = j["type"].get<std::string>();
    const auto* match = std::find_if(std::begin(kTypes), std::end(kTypes),
                                     [&](const auto& t) { return type == t.first; });
    if (match == std::end(kTypes)) r.Fail(where + ".type: unknown type '" + type + "'");
    p.type = match->second;
    return p;
}

}  // namespace

const AnimatorParameter* AnimatorController::Parameter(int nameHash) const {
    for (const AnimatorParameter& p : parameters)
        if (p.nameHash == nameHash) return &p;
    return nullptr;
}

void AnimatorController::BindFields(FieldReader& r) {
    r("defaultState", defaultState);
    Json list;
    r("states", list);
    if (!list.is_null() && !list.is_array()) r.Fail("expected an array of states");
    // A null list leaves the present states alone, while an array, even an empty one, replaces
    // them.
    if (list.is_array()) {
        states.clear();
        for (size_t i = 0; i < list.size(); ++i)
            states.push_back(ReadState(list[i], r, "states[" + std::to_string(i) + "]"));
    }
    // This check waits until every state is read, because "next" may name a state listed further
    // down, or the state itself.
    for (const AnimatorState& s : states)
        if (!s.next.empty() && !Find(s.next))
            r.Fail("state '" + s.name + "' goes on to unknown state '" + s.next + "'");
    if (!defaultState.empty() && !Find(defaultState))
        r.Fail("unknown default state '" + defaultState + "'");
    Json declared;
    r("parameters", declared);
    parameters.clear();
    if (!declared.is_null() && !declared.is_array()) r.Fail("expected an array of parameters");
    if (declared.is_array())
        for (size_t i = 0; i < declared.size(); ++i)
            parameters.push_back(
                ReadParameter(declared[i], r, "parameters[" + std::to_string(i) + "]"));
    // The scan covers names added by this same loop, so two states sharing an undeclared trigger
    // add it once. With "Idle2" declared and states using "Flip" and "Idle2", the list becomes
    // Idle2, Flip. The hash of 0 is only a placeholder until the next loop.
    for (const AnimatorState& s : states)
        if (!s.trigger.empty() &&
            std::none_of(parameters.begin(), parameters.end(),
                         [&](const AnimatorParameter& p) { return p.name == s.trigger; }))
            parameters.push_back({s.trigger, AnimatorParameterType::Trigger, 0});
    // Hashes are filled in once the list is complete, so declared and added parameters are treated
    // alike. Each name is compared with those before it; since added triggers are unique already,
    // a repeat can only come from the declared ones.
    for (size_t i = 0; i < parameters.size(); ++i) {
        parameters[i].nameHash = Animator::StringToHash(parameters[i].name);
        for (size_t k = 0; k < i; ++k)
            if (parameters[k].name == parameters[i].name)
                r.Fail("parameter '" + parameters[i].name + "' is declared twice");
    }
}

const AnimatorState* AnimatorController::Find(const std::string& name) const {
    for (const AnimatorState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

// An empty trigger never matches, so states without one cannot be entered this way.
const AnimatorState* AnimatorController::ForTrigger(const std::string& trigger) const {
    for (const AnimatorState& s : states)
        if (!s.trigger.empty() && s.trigger == trigger) return &s;
    return nullptr;
}

// A named default takes precedence over list order; BindFields has already checked that it exists.
const AnimatorState* AnimatorController::Initial() const {
    if (!defaultState.empty()) return Find(defaultState);
    return states.empty() ? nullptr : &states.front();
}

}  // namespace Engine
