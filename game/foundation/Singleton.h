#pragma once
// Base of the game's manager components: one live instance per type, found in a loaded scene or
// created on first use, kept across scene loads; a later duplicate removes its own scene object.
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeId.h"
#include "engine/scene/Registry.h"

namespace Engine {
class World;
}

// Per-type state of the singleton base, kept per world so each test starts afresh.
struct SingletonState {
    Engine::Ref<Engine::Component> instance;
    bool alreadyCreated = false;
    bool isApplicationQuitting = false;
};

// The state of the type with `typeId` (Engine::TypeId) in `world`; also for a manager that keeps
// its one instance by hand.
SingletonState& SingletonStateOf(Engine::World& world, size_t typeId);

// What Singleton does without knowing its type, out of line.
class SingletonBase : public Engine::Component {
  protected:
    explicit SingletonBase(size_t typeId) : typeId_(typeId) {}

    // The instance of `type` in the current world: the kept one, else the first active component
    // that `isA` in the loaded scenes, else one that `make` adds to a new object named `name()`
    // + "(Singleton)". None without a world or once the kept instance was destroyed.
    static Engine::Component* InstanceOf(size_t typeId, bool (*isA)(const Engine::Component*),
                                         Engine::Component* (*make)(Engine::GameObject&),
                                         std::string (*name)());

    void Awake() override;
    // Only the kept instance's end marks the type as quitting: a destroyed duplicate must not make
    // Instance give none while the kept one lives.
    void OnDestroy() override;

  private:
    size_t typeId_;
    bool duplicate_ = false;
};

template <class T>
class Singleton : public SingletonBase {
  public:
    // The one T, or none once an instance of T was destroyed through the base's destroy handler.
    static T* Instance() {
        return static_cast<T*>(InstanceOf(Engine::TypeId<T>(), &IsA, &Make, &TypeFullName));
    }

  protected:
    Singleton() : SingletonBase(Engine::TypeId<T>()) {}

  private:
    static bool IsA(const Engine::Component* c) { return Engine::ComponentCast<T>(c) != nullptr; }
    static Engine::Component* Make(Engine::GameObject& go) { return go.AddComponent<T>(); }
    static std::string TypeFullName() {
        std::string name = Engine::ComponentRegistry::NameOf<T>();
        return name.empty() ? typeid(T).name() : name;
    }
};
