#include "game/foundation/Singleton.h"

#include <memory>
#include <vector>

#include "engine/core/World.h"

namespace {

// Every singleton type's state in one world, kept as one of its services.
struct SingletonStates {
    explicit SingletonStates(Engine::World&) {}
    std::vector<std::unique_ptr<SingletonState>> byType;  // by TypeId; each stays where it is
};

}  // namespace

SingletonState& SingletonStateOf(Engine::World& world, size_t typeId) {
    auto& byType = world.service<SingletonStates>().byType;
    if (typeId >= byType.size()) byType.resize(typeId + 1);
    if (!byType[typeId]) byType[typeId] = std::make_unique<SingletonState>();
    return *byType[typeId];
}

Engine::Component* SingletonBase::InstanceOf(size_t typeId, bool (*isA)(const Engine::Component*),
                                             Engine::Component* (*make)(Engine::GameObject&),
                                             std::string (*name)()) {
    Engine::World* world = Engine::World::Current();
    if (!world) return nullptr;
    SingletonState& s = SingletonStateOf(*world, typeId);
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
    SingletonState& s = SingletonStateOf(world(), typeId_);
    if (s.alreadyCreated) {
        duplicate_ = true;
        world().Destroy(&gameObject());
        return;
    }
    world().DontDestroyOnLoad(&gameObject());
    s.alreadyCreated = true;
}

void SingletonBase::OnDestroy() {
    if (!duplicate_) SingletonStateOf(world(), typeId_).isApplicationQuitting = true;
}
