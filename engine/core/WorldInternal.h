#pragma once
// The world's private side, for the engine's own sources only: the slots behind handles, the
// transform epoch, the object and update lists, the clocks and the services it owns. World.h is
// the public side; what changes here rebuilds the engine, not the game and its tests.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/storage/PreferenceStore.h"

namespace Engine {

class WorldInternal {
  public:
    WorldInternal(World& owner, WorldOptions worldOptions);
    ~WorldInternal();
    WorldInternal(const WorldInternal&) = delete;
    WorldInternal& operator=(const WorldInternal&) = delete;

    // Called by GameObject and the scene loader.
    void RegisterObject(GameObject* o);
    // Runs the creation handler of a component that has none yet, then its enable handler when
    // it is enabled on an active object.
    void RunAwake(Component* c);
    void OnActivated(GameObject* o);
    // A component turned enabled on an active object: one that never started is queued for it.
    void OnEnabled(Component* c);
    void OnDeactivated(GameObject* o);
    void OnSubtreeDeactivated();
    // Runs `fn` at the end of this frame, after its destroys.
    void PostFrameCallback(std::function<void()> fn) { postFrame.push_back(std::move(fn)); }
    // Deletes objects at once that no handler has run on yet (what a failed scene build made).
    void DiscardUnawoken(const std::vector<GameObject*>& objs);
    // For Transform: counts one more change and gives the new epoch.
    uint64_t NextTransformEpoch() { return ++transformEpoch; }
    // The objects whose transforms changed since the epoch `since`, each once, so that the casts
    // need not search for them; past `kMax` only `overflowed` is kept (search everywhere).
    struct TransformChanges {
        static constexpr size_t kMax = 1024;
        uint64_t since = 0;
        std::vector<GameObject*> objects;  // may have gone since: compare, never read through
        bool overflowed = false;
        // For Transform: `o` changes; `lastVersion` is the epoch of its change before this one.
        void Note(GameObject* o, uint64_t lastVersion) {
            if (lastVersion > since) return;  // noted already
            if (objects.size() < kMax)
                objects.push_back(o);
            else
                overflowed = true;
        }
        // Starts afresh from epoch `now`.
        void Restart(uint64_t now) {
            since = now;
            objects.clear();
            overflowed = false;
        }
    };
    TransformChanges transformChanges;

    // Steps of World::Step.
    void RunStarts();
    void RunUpdates(bool late);
    void CarryOutDestroys();

    World& world;
    // First, so it outlives everything that holds a handle.
    SlotTable slots;
    uint64_t transformEpoch = 0;
    WorldOptions options;
    uint64_t seed = 0;
    RandomStream random;
    Log log;
    Platform platform;
    std::unique_ptr<PreferenceStore> prefs;
    bool preferencesKept = false;
    std::unique_ptr<SceneManager> scenes;
    std::unique_ptr<Scheduler> scheduler;
    std::unique_ptr<TweenManager> tweens;
    std::unique_ptr<Resources> resources;
    std::unique_ptr<HttpClient> http;
    std::vector<std::shared_ptr<void>> services;  // by TypeId

    std::vector<GameObject*> objects;  // owned; creation order, nulls compacted at frame end
    std::vector<Component*> updaters;
    std::vector<Component*> lateUpdaters;
    std::vector<Ref<Component>> pendingStart;
    std::vector<Ref<Object>> pendingDestroy;
    std::vector<std::function<void()>> postFrame;
    std::vector<std::function<void()>> postFrameSpare;  // the last run's list, kept for its room
    bool needsCompact = false;
    uint64_t objectsMade = 0;
    uint64_t componentsAwoken = 0;

    double gameTime = 0;
    double realTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    long frameCount = 0;
    bool inStep = false;
    bool quitting = false;

  private:
    // Puts a started component into the update lists at its place in awake order.
    void List(Component* c);
    void DestroyNow(GameObject* o);
    static void MarkDestroying(GameObject* o, std::vector<GameObject*>& out);
    void DestroyComponentNow(Component* c);
    void RunDestroyHandlers(Component* c);
    void Compact();
};

}  // namespace Engine
