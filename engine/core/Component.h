#pragma once
// Base of every behaviour attached to a scene object. The world calls the handlers below at
// fixed points of the frame; see World.h for their order.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"

namespace Engine {

class GameObject;
class Transform;
class World;
class FieldReader;

// Where a component is in its life. It only moves forward, except that a component switched off
// before it started waits in Awoken again.
enum class Lifecycle : uint8_t {
    Created,     // attached; its creation handler has not run (its object was never active)
    Awoken,      // creation handler ran; waits to be enabled on an active object
    Starting,    // enabled on an active object: starts at the next frame's start step
    Started,     // Start ran; the frame calls the updates it asked for
    Destroying,  // destroy handlers ran; gone at the frame end, reads as none to lookups
};

// The per-frame handlers a component asks for (none unless it asks).
enum class Updates : uint8_t { None = 0, Update = 1, LateUpdate = 2, Both = 3 };

class Component : public Object {
  public:
    ~Component() override;

    // Where this component is in its life.
    Lifecycle lifecycle() const { return lifecycle_; }
    // The frame handlers it asked for.
    Updates updates() const { return updates_; }

    // The object it is attached to, its transform and its world; valid for the component's life.
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    // The own enabled flag. Switching it on an active, awoken component runs OnEnable or
    // OnDisable at once; otherwise the flag waits for the object to become active.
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
    // Asks for Update and/or LateUpdate each frame. Call it in the constructor of a component
    // that overrides them: it is read once, when the component starts.
    void SetUpdates(Updates updates) { updates_ = updates; }

    virtual void Awake() {}  // creation handler: at once when added to an active object
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}  // before the first update, at the start of the next frame
    // Called each frame only for a component that asked for them with SetUpdates.
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

  private:
    friend class World;
    friend class WorldInternal;
    friend class GameObject;

    GameObject* owner_ = nullptr;
    Lifecycle lifecycle_ = Lifecycle::Created;
    Updates updates_ = Updates::None;
    bool enabled_ = true;
    bool enableSent_ = false;  // OnEnable ran without a matching OnDisable
    uint64_t awakeOrder_ = 0;
    std::vector<std::function<void()>> disposers_;
};

}  // namespace Engine
