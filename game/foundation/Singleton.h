#pragma once
// Base of the game's manager components: one live instance per type, found in a loaded scene or
// created on first use, kept across scene loads; a later duplicate removes its own scene object.
#include <string>
#include <typeindex>

#include "engine/core/World.h"
#include "engine/scene/Registry.h"

template <class T>
class Singleton : public Engine::Component {
  public:
    // The one T, or none once an instance of T was destroyed through the base's destroy handler.
    static T* Instance() {
        Engine::World* world = Engine::World::Current();
        if (!world) return nullptr;
        Engine::SingletonState& s = State(*world);
        if (s.isApplicationQuitting) return nullptr;
        T* instance = static_cast<T*>(s.instance.get());
        if (!instance) {
            instance = world->FindFirstObjectByType<T>();
            s.instance = instance;
        }
        if (!instance) {
            Engine::GameObject* go = world->CreateObject(TypeFullName() + "(Singleton)");
            instance = go->AddComponent<T>();
            s.instance = instance;
        }
        return instance;
    }

  protected:
    void Awake() override {
        Engine::SingletonState& s = State(world());
        if (s.alreadyCreated) {
            duplicate_ = true;
            world().Destroy(&gameObject());
            return;
        }
        world().DontDestroyOnLoad(&gameObject());
        s.alreadyCreated = true;
    }

    // Only the kept instance's end marks the type as quitting: a destroyed duplicate must not make
    // Instance give none while the kept one lives.
    void OnDestroy() override {
        if (!duplicate_) State(world()).isApplicationQuitting = true;
    }

    static Engine::SingletonState& State(Engine::World& world) {
        return world.singletonState(typeid(T));
    }

  private:
    bool duplicate_ = false;

    static std::string TypeFullName() {
        std::string name = Engine::ComponentRegistry::NameOf<T>();
        return name.empty() ? typeid(T).name() : name;
    }
};
