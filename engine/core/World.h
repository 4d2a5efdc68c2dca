#pragma once
// The frame loop and everything it owns. The host (a test, the headless run, a window) calls
// Step(dt) once per frame; nothing in the loop reads the wall clock or sleeps.
//
// Order inside one Step:
//   1. time advances (game time by dt * timeScale, real time by dt), frameCount + 1
//   2. HTTP replies and finished scene loads, unloads and asset releases are delivered
//   3. Start of every component created before this frame that has not started
//   4. Update of every started, active and enabled component, in creation order
//   5. waiting tasks and delayed actions whose time has come resume
//   6. tweens advance (one played earlier in this frame, or later, starts in the next frame's)
//   7. LateUpdate
//   8. destroys requested during the frame are carried out (those requested between frames are
//      carried out before step 1 of the next)
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Random.h"
#include "engine/core/TypeId.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/storage/PreferenceStore.h"

namespace Engine {

class GameObject;
class HttpClient;
class Resources;
class Scene;
class SceneManager;
class Scheduler;
class TweenManager;
class WorldInternal;

struct WorldOptions {
    std::string resourceDir;         // empty: the bundled resources/ folder
    std::string persistentDataPath;  // empty: preferences stay in memory
    bool echoLog = false;            // copy log lines to stderr
    // The one seed every random stream of the run derives from; none: one from the device.
    std::optional<uint64_t> seed;
};

class World {
  public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world whose frame is running, else the one made last on this thread that is still
    // alive; none when there is none. Only calls that have no object to ask go through it (the
    // engine's and the game's statics); everything they reach belongs to that world.
    static World* Current();

    // Advances one frame by dt seconds of real time (usually 1/60; 0 runs a frame in which no time
    // passes; game time advances by dt * timeScale).
    void Step(float dt);
    // Steps `frames` frames of dt each.
    void StepFrames(int frames, float dt);
    // Steps frames of dt until `seconds` of real time have passed.
    void StepSeconds(float seconds, float dt);

    // --- time (seconds) ---
    double time() const;                  // scaled game time since start
    double realtimeSinceStartup() const;  // the sum of every Step's dt
    float deltaTime() const;              // this frame's dt * timeScale
    float unscaledDeltaTime() const;      // this frame's dt
    float timeScale = 1.0f;               // 1: game time runs with real time; 0 stops it
    long frameCount() const;              // frames stepped so far

    // --- objects ---
    // A new object in the active scene (or in `scene`).
    GameObject* CreateObject(const std::string& name, Scene* scene = nullptr);
    // Destroys an object (with its children and components) or one component at the end of the
    // frame.
    void Destroy(GameObject* obj);
    void Destroy(Component* c);
    // Moves an object's root to the persistent scene that survives scene loads.
    void DontDestroyOnLoad(GameObject* obj);
    // First component of type T on an active object in the loaded scenes, in creation order.
    template <class T>
    T* FindFirstObjectByType() const {
        return ComponentCast<T>(FindFirstComponent(&IsA<T>));
    }
    // Every component of type T on active objects in the loaded scenes, in creation order.
    template <class T>
    std::vector<T*> FindObjectsByType() const {
        std::vector<T*> out;
        for (Component* c : FindComponents(&IsA<T>)) out.push_back(ComponentCast<T>(c));
        return out;
    }
    // The first (or every) component for which `matches` holds on an active object in the loaded
    // scenes, in creation order; what the two above are made of.
    Component* FindFirstComponent(bool (*matches)(const Component*)) const;
    std::vector<Component*> FindComponents(bool (*matches)(const Component*)) const;
    // The first object named `name` (exactly) that is active in its hierarchy, in creation order;
    // inactive objects are never found. Null when none.
    GameObject* FindObjectByName(const std::string& name) const;
    // Every root object of every scene, inactive ones included, in creation order.
    std::vector<GameObject*> FindAllRoots() const;
    // Objects alive and not being destroyed, inactive ones included.
    size_t objectCount() const;

    // --- application events ---
    void Pause(bool paused);  // OnApplicationPause to every active component
    void Quit();              // OnApplicationQuit, then everything is destroyed (at the frame end
                              // when called inside one)
    bool quitting() const;

    // --- services ---
    Log& log();
    Platform& platform();
    PreferenceStore& prefs();
    // Whether the preferences go to a file in the persistent folder (false: memory only).
    bool preferencesKept() const;
    void SetPreferenceStore(std::unique_ptr<PreferenceStore> store);
    SceneManager& scenes();
    Scheduler& scheduler();
    TweenManager& tweens();
    Resources& resources();
    // The world's HTTP client, made on first use; its replies arrive inside Step.
    HttpClient& http();
    // This world's random numbers (what the static Random calls draw from while it is current),
    // seeded from seed().
    RandomStream& random();
    // The seed of this run (WorldOptions::seed, or the one drawn from the device).
    uint64_t seed() const;
    // The engine service of type T (physics, input, audio...): one per world, made from the world
    // on first use and kept until the world goes.
    template <class T>
    T& service() {
        if (void* made = ServiceSlot(TypeId<T>()).get()) return *static_cast<T*>(made);
        auto made = std::make_shared<T>(*this);
        ServiceSlot(TypeId<T>()) = made;  // looked up again: making T may have made others
        return *made;
    }

    // The count of transform changes in this world so far; equal values mean nothing moved.
    uint64_t transformEpoch() const;
    // Slots of handles in use: one per live object and component.
    size_t liveHandles() const;
    // Carries out the destroys requested so far at once, not at the frame end.
    void CarryOutDestroys();

    // Internal: the engine's own sources reach the world's private side through this (its type is
    // in engine/core/WorldInternal.h).
    WorldInternal& internal() { return *internal_; }

  private:
    template <class T>
    static bool IsA(const Component* c) {
        return ComponentCast<T>(c) != nullptr;
    }
    // The slot of the service with this TypeId; valid until another slot is first asked for.
    std::shared_ptr<void>& ServiceSlot(size_t typeId);

    std::unique_ptr<WorldInternal> internal_;
};

}  // namespace Engine
