/*
 * Finds, creates and guards one component per type through a state record kept in the world.
 * InstanceOf fills the record's instance on demand, Awake lets the first component through and
 * destroys the objects of later ones, and OnDestroy closes the type for good.
 */
#include "game/foundation/Singleton.h"

#include <typeindex>
#include <unordered_map>

#include "engine/core/World.h"

namespace {

// Every singleton type's state in one world, kept as one of its services.
struct SingletonStates {
    explicit SingletonStates(Engine::World&) {}
    std::unordered_map<std::type_index, SingletonState> byType;
};

}  // namespace

// The first request for a type makes an empty entry. References to unordered_map values survive
// later insertions, so InstanceOf can hold its state while `make` adds other types.
SingletonState& SingletonStateOf(Engine::World& world, const std::type_info& type) {
    return world.service<SingletonStates>().byType[std::type_index(type)];
}

Engine::Component* SingletonBase::InstanceOf(const std::type_info& type,
                                             bool (*isA)(const Engine::Component*),
                                             Engine::Component* (*make)(Engine::GameObject&),
                                             std::string (*name)()) {
    Engine::World* world = Engine::World::Current();
    if (!world) return nullptr;
    SingletonState& s = SingletonStateOf(*world, type);
    // Tested before the search, so a late call during teardown cannot create a new object.
    if (s.isApplicationQuitting) return nullptr;
    Engine::Component* instance = s.instance.get();
    if (!instance) {
        instance = world->FindFirstComponent(isA);
        s.instance = instance;
    }
    if (!instance) {
        Engine::GameObject* go = world->CreateObject(name() + "(Singleton)");
        instance = make(*go);
        s.instance = instance;
    }
    return instance;
}

void SingletonBase::Awake() {
    SingletonState& s = SingletonStateOf(world(), type_);
    if (s.alreadyCreated) {
        duplicate_ = true;
        world().Destroy(&gameObject());
        return;
    }
    world().DontDestroyOnLoad(&gameObject());
    s.alreadyCreated = true;
}

void SingletonBase::OnDestroy() {
    if (!duplicate_) SingletonStateOf(world(), type_).isApplicationQuitting = true;
}
