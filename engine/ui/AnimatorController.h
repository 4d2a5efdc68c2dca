#pragma once
// The states an animator plays, as data (an asset of type "AnimatorController"):
//   {"type": "AnimatorController", "fields": {"defaultState": "Idle", "states": [
//     {"name": "Idle"},
//     {"name": "Flip", "trigger": "Flip", "length": 0.3, "next": "Idle",
//      "events": [{"time": 0.15, "function": "OnFlipFrameEvent"}]}]}}
// Parameters, in the order they are declared: "parameters": [{"name": "StartOffset", "type":
// "Float"}, {"name": "Idle2", "type": "Trigger"}] (types Float, Int, Bool, Trigger). Every trigger
// a state names is a trigger parameter, declared or not (undeclared ones come after, in state
// order).
// A trigger enters the state that names it, from any state (again from the start when it already
// plays it). A state's "scale" curve (ScaleCurve.h) is the look a renderer gives it. A state plays
// for `length` seconds of game time, firing each event as its time is reached; then it loops when
// `loop` is set, goes on to `next` when one is named, or holds.
#include <string>
#include <vector>

#include "engine/scene/Resources.h"
#include "engine/ui/ScaleCurve.h"

namespace Engine {

struct AnimationEvent {
    float time = 0;        // seconds into the state
    std::string function;  // the handler name called on the animator's object
};

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    int nameHash = 0;  // Animator::StringToHash(name)
};

struct AnimatorState {
    std::string name;
    std::string trigger;  // "" when no trigger enters it
    float length = 0;     // seconds
    bool loop = false;
    std::string next;                    // "" to hold at the end
    std::vector<AnimationEvent> events;  // by time
    ScaleCurve scale;                    // how the animated widget is scaled (see ScaleCurve.h)
};

class AnimatorController : public Asset {
  public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorParameter> parameters;  // declared order
    std::string defaultState;                   // "" for the first state

    // The state of that name; null when there is none.
    const AnimatorState* Find(const std::string& name) const;
    // The state a trigger enters; null when none does.
    const AnimatorState* ForTrigger(const std::string& trigger) const;
    // The parameter of that id; null when there is none.
    const AnimatorParameter* Parameter(int nameHash) const;
    // The state an animator starts in; null without states.
    const AnimatorState* Initial() const;

    void BindFields(FieldReader& r) override;
};

}  // namespace Engine
