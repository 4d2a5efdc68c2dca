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
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/storage/PreferenceStore.h"

namespace Engine {

class SceneManager;
class Scheduler;
class TweenManager;
class Resources;
class HttpClient;

struct WorldOptions {
    std::string resourceDir;         // empty: the bundled resources/ folder
    std::string persistentDataPath;  // empty: preferences stay in memory
    bool echoLog = false;            // copy log lines to stderr
    // The one seed every random stream of the run derives from; none: one from the device.
    std::optional<uint64_t> seed;
};

// Per-type state of the game's singleton base, kept per world so each test starts afresh.
struct SingletonState {
    Ref<Component> instance;
    bool alreadyCreated = false;
    bool isApplicationQuitting = false;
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
    double time() const { return gameTime_; }                       // scaled game time since start
    double realtimeSinceStartup() const { return realTime_; }       // the sum of every Step's dt
    float deltaTime() const { return deltaTime_; }                  // this frame's dt * timeScale
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }  // this frame's dt
    float timeScale = 1.0f;                          // 1: game time runs with real time; 0 stops it
    long frameCount() const { return frameCount_; }  // frames stepped so far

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
        for (GameObject* o : objects_)
            if (o && !o->destroying() && o->activeInHierarchy())
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // Every component of type T on active objects in the loaded scenes, in creation order.
    template <class T>
    std::vector<T*> FindObjectsByType() const {
        std::vector<T*> out;
        for (GameObject* o : objects_)
            if (o && !o->destroying() && o->activeInHierarchy())
                for (T* t : o->GetComponents<T>()) out.push_back(t);
        return out;
    }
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
    bool quitting() const { return quitting_; }

    // --- services ---
    Log& log() { return log_; }
    Platform& platform() { return platform_; }
    PreferenceStore& prefs() { return *prefs_; }
    // Whether the preferences go to a file in the persistent folder (false: memory only).
    bool preferencesKept() const { return preferencesKept_; }
    void SetPreferenceStore(std::unique_ptr<PreferenceStore> store) { prefs_ = std::move(store); }
    SceneManager& scenes() { return *scenes_; }
    Scheduler& scheduler() { return *scheduler_; }
    TweenManager& tweens() { return *tweens_; }
    Resources& resources() { return *resources_; }
    // The world's HTTP client, made on first use; its replies arrive inside Step.
    HttpClient& http();
    // This world's random numbers (what the static Random calls draw from while it is current),
    // seeded from seed().
    RandomStream& random() { return random_; }
    // The seed of this run (WorldOptions::seed, or the one drawn from the device).
    uint64_t seed() const { return seed_; }
    SingletonState& singletonState(std::type_index t) { return singletons_[t]; }
    // The engine service of type T (physics, input, audio...): one per world, made from the world
    // on first use and kept until the world goes.
    template <class T>
    T& service() {
        auto& slot = services_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>(*this);
        return *static_cast<T*>(slot.get());
    }

    // Internal: the slots behind this world's handles.
    SlotTable& slots() { return slots_; }
    // The count of transform changes in this world so far; equal values mean nothing moved.
    uint64_t transformEpoch() const { return transformEpoch_; }
    // Internal, for Transform: counts one more change and gives the new epoch.
    uint64_t NextTransformEpoch() { return ++transformEpoch_; }

    // Internal: called by GameObject and the scene loader.
    void RegisterObject(GameObject* o);
    void OnComponentAwake(Component* c);
    void RunAwake(Component* c);
    void OnActivated(GameObject* o);
    // A component turned enabled on an active object: one that never started is queued for it.
    void OnEnabled(Component* c);
    void OnDeactivated(GameObject* o);
    void OnSubtreeDeactivated();
    void PostFrameCallback(std::function<void()> fn) { postFrame_.push_back(std::move(fn)); }
    bool inStep() const { return inStep_; }
    void CarryOutDestroys();
    // Deletes objects at once that no handler has run on yet (what a failed scene build made).
    void DiscardUnawoken(const std::vector<GameObject*>& objs);

  private:
    friend class SceneManager;
    void RunStarts();
    void RunUpdates(bool late);
    // Puts a started component into the update lists at its place in awake order.
    void List(Component* c);
    void DestroyNow(GameObject* o);
    static void MarkDestroying(GameObject* o, std::vector<GameObject*>& out);
    void DestroyComponentNow(Component* c);
    void RunDestroyHandlers(Component* c);
    void Compact();

    // First, so it outlives everything that holds a handle.
    SlotTable slots_;
    uint64_t transformEpoch_ = 0;
    WorldOptions options_;
    uint64_t seed_ = 0;
    RandomStream random_;
    Log log_;
    Platform platform_;
    std::unique_ptr<PreferenceStore> prefs_;
    bool preferencesKept_ = false;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<HttpClient> http_;
    std::unordered_map<std::type_index, SingletonState> singletons_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;

    std::vector<GameObject*> objects_;  // owned; creation order, nulls compacted at frame end
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<std::function<void()>> postFrame_;
    bool needsCompact_ = false;
    uint64_t objectsMade_ = 0;
    uint64_t componentsAwoken_ = 0;

    double gameTime_ = 0;
    double realTime_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    long frameCount_ = 0;
    bool inStep_ = false;
    bool quitting_ = false;
};

}  // namespace Engine
