#pragma once
// Base of every behaviour attached to a scene object. The world calls the handlers below at
// fixed points of the frame; see World.h for their order.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"

namespace Engine {

class GameObject;
class Transform;
class World;
class FieldReader;

class Component : public Object {
  public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and on an object active in its hierarchy.
    bool isActiveAndEnabled() const;

    // Runs `undo` when this component is destroyed (subscriptions that end with their owner).
    void AddDisposer(std::function<void()> undo) { disposers_.push_back(std::move(undo)); }

    // Cancels every task running on this component (see Task::RunOn); none is resumed again.
    void StopTasks();

    // Reads the editor fields of this component from scene data; see engine/scene/FieldReader.h.
    virtual void BindFields(FieldReader&) {}
    // Runs once every component of the same file is bound, for checks that read other
    // components' fields; fails through FieldReader::FailField like a bad field.
    virtual void CheckContent(FieldReader&) {}
    // Editor hook: the editor calls it after loading the component and after each change of its
    // fields; the game never does.
    virtual void OnValidate() {}

  protected:
    Component() = default;

    virtual void Awake() {}  // creation handler: at once when added to an active object
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}  // before the first update, at the start of the next frame
    // The defaults mark the component as not updating, so the loop stops calling them.
    virtual void Update() { updates_ = false; }
    virtual void LateUpdate() { lateUpdates_ = false; }
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

  private:
    friend class World;
    friend class GameObject;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroying_ = false;
    bool updates_ = true;
    bool lateUpdates_ = true;
    // Not started and not enabled on an active object: out of the frame's lists until it is.
    bool dormant_ = false;
    bool listed_ = false;  // in the update lists
    uint64_t awakeOrder_ = 0;
    std::vector<std::function<void()>> disposers_;
};

}  // namespace Engine
