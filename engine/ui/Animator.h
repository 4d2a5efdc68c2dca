#pragma once
// Plays an AnimatorController's states on game time, after the frame's updates, tasks and tweens
// (in its late update). A trigger set during a frame is taken in that frame's late update: the
// state it enters starts and advances by the frame's delta at once. Animation events call the
// handlers registered under their function name by components of the animator's own object.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/AnimatorController.h"

namespace Engine {

class Animator : public Component {
  public:
    Animator() { SetUpdates(Updates::LateUpdate); }
    std::shared_ptr<AnimatorController> controller;  // scene field "controller": {"asset": ...}

    // The id of a parameter name, the same in every run and for every animator.
    static int StringToHash(const std::string& name);
    // The controller's parameters in declared order (none without a controller).
    const std::vector<AnimatorParameter>& parameters() const;
    // The same by parameter id; an id the controller does not declare is ignored.
    void SetTrigger(int id);
    void SetFloat(int id, float value);

    // Sets a trigger: it stays set until a state takes it (or ResetTrigger). Every call is logged.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    // Plain parameters, kept for whoever reads them (no state depends on them).
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;

    // The latest SetTrigger calls (at least the last kRecentRecordSize), in order.
    const std::vector<std::string>& triggerLog() const { return triggerLog_; }
    // The state playing ("" before any) and the seconds since it was entered.
    const std::string& stateName() const { return stateName_; }
    float stateTime() const { return elapsed_; }

    // Calls `handler` for each animation event named `function`. The receiver must be on this
    // animator's object (else nothing is registered and false is returned); the handler ends
    // with the receiver.
    bool AddEventHandler(Component* receiver, const std::string& function,
                         std::function<void()> handler);

    void BindFields(FieldReader& r) override;

  protected:
    void LateUpdate() override;

  private:
    struct Handler {
        std::string function;
        Ref<Component> receiver;
        std::function<void()> fn;
    };
    void Enter(const AnimatorState* s);
    void Advance(float dt);
    void Fire(const std::string& function);

    std::string stateName_;
    float elapsed_ = 0;
    bool justEntered_ = false;  // events at time 0 fire with the first advance
    std::vector<std::string> pending_;
    std::vector<std::string> triggerLog_;
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::vector<Handler> handlers_;
};

}  // namespace Engine
