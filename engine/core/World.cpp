/*
 * Builds a world, runs its frames and tears it down; the state sits in WorldInternal, and much of
 * a frame's work goes to the services held there. Destroy only queues a handle, and
 * CarryOutDestroys does the removal later, so an object stays findable until then. The
 * constructor, Step and the destructor each point the thread's current world at this one, so that
 * handlers going through World::Current() reach the world that is running them. Searches walk the
 * object list in creation order and skip the null holes that a running destroy leaves until the
 * list is compacted.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <iostream>
#include <random>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/WorldInternal.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tween/Tween.h"

namespace Engine {

namespace {
// Per thread: a world belongs to the thread that made it, and worlds on two threads never meet.
thread_local World* g_current = nullptr;
// Worlds alive, oldest first: the current world falls back to the newest when its own goes, so it
// never names a destroyed one whatever order worlds are destroyed in.
std::vector<World*>& LiveWorlds() {
    thread_local std::vector<World*> worlds;
    return worlds;
}
}  // namespace

World* World::Current() { return g_current; }

World::World(WorldOptions options)
    : internal_(std::make_unique<WorldInternal>(*this, std::move(options))) {
    WorldInternal& w = *internal_;
    w.slots.log = &w.log;
    // Tests whether a seed was given, not its value, so a given 0 counts. Otherwise two device
    // draws fill the high and low 32 bits.
    w.seed = w.options.seed ? *w.options.seed
                            : (uint64_t{std::random_device{}()} << 32) | std::random_device{}();
    w.random.Seed(w.seed);
    LiveWorlds().push_back(this);
    g_current = this;
    if (w.options.resourceDir.empty()) w.options.resourceDir = MARROWBY_RESOURCE_DIR;
    w.platform.persistentDataPath = w.options.persistentDataPath;
    w.platform.world_ = this;
    if (w.options.echoLog)
        w.log.sink = [](const LogLine& l) {
            const char* tag = l.level == LogLevel::Error     ? "[error] "
                              : l.level == LogLevel::Warning ? "[warn] "
                                                             : "";
            std::cerr << tag << l.text << "\n";
        };
    if (!w.options.persistentDataPath.empty()) {
        std::string error;
        bool writable = false;
        // Three outcomes: no store, where the error is logged and the memory store below steps in;
        // a store with an error, which is used and the error logged; a store without one.
        // preferencesKept follows writable, not the mere presence of a store.
        w.prefs = OpenSqlitePreferenceStore(w.options.persistentDataPath + "/prefs.db", &error,
                                            &writable);
        if (!w.prefs)
            w.log.Error("progress will not be kept: " + error);
        else if (!error.empty())
            w.log.Error(error);
        w.preferencesKept = writable;
    }
    if (!w.prefs) w.prefs = MakeMemoryPreferenceStore();
    w.scheduler = std::make_unique<Scheduler>(*this);
    w.tweens = std::make_unique<TweenManager>();
    w.resources = std::make_unique<Resources>(*this, w.options.resourceDir);
    w.scenes = std::make_unique<SceneManager>(*this);
}

World::~World() {
    WorldInternal& w = *internal_;
    World* before = g_current;
    // Destroy handlers run below and may use the statics, so this world is current while it goes,
    // even when another was.
    g_current = this;
    w.scenes->DestroyAll();
    // Must come before the scheduler is torn down: the destroy handlers stop each component's
    // tasks through it.
    w.CarryOutDestroys();
    w.scheduler->DestroyAll();
    w.tweens->Clear();
    w.http.reset();
    for (GameObject* o : w.objects) delete o;
    w.objects.clear();
    // The services that came later may use the earlier ones until they go.
    for (auto it = w.services.rbegin(); it != w.services.rend(); ++it) it->reset();
    std::erase(LiveWorlds(), this);
    // With A made before B, destroying A while B is current leaves B current; destroying B first
    // falls back to A.
    g_current = before != this ? before : LiveWorlds().empty() ? nullptr : LiveWorlds().back();
}

void World::Step(float dt) {
    WorldInternal& w = *internal_;
    // Kept so that a world stepped from inside another's frame, or while another is current, hands
    // the place back at the end.
    World* outer = g_current;
    g_current = this;
    // Destroys asked for between frames belong to the frame that ended before them.
    w.CarryOutDestroys();
    w.inStep = true;
    w.tweens->BeginFrame();
    ++w.frameCount;
    w.unscaledDeltaTime = dt;
    w.deltaTime = dt * timeScale;
    w.realTime += dt;
    w.gameTime += w.deltaTime;

    // Polled on real time, so replies keep arriving when timeScale is 0.
    if (w.http) w.http->Poll(w.realTime);
    w.scenes->DeliverPending();
    w.RunStarts();
    w.RunUpdates(false);
    w.scheduler->Run();
    w.tweens->Update(w.deltaTime, w.unscaledDeltaTime);
    w.RunUpdates(true);
    w.CarryOutDestroys();
    // The two lists trade places each frame, so queuing a callback allocates nothing.
    auto post = std::exchange(w.postFrameSpare, {});
    post.swap(w.postFrame);
    // A callback queued by one of these goes into postFrame, not the list being walked, and so
    // runs at the end of the next frame.
    for (auto& fn : post) fn();
    post.clear();
    w.postFrameSpare = std::move(post);
    w.tweens->EndFrame();
    w.inStep = false;
    g_current = outer ? outer : this;
}

void World::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void World::StepSeconds(float seconds, float dt) {
    // The margin absorbs rounding in the summed dt: 7 seconds in steps of 0.7f add up to about
    // 6.9999999 after ten frames, which must not cost an eleventh. dt has to be positive for the
    // loop to end.
    double end = internal_->realTime + seconds - 1e-6;
    while (internal_->realTime < end) Step(dt);
}

double World::time() const { return internal_->gameTime; }
double World::realtimeSinceStartup() const { return internal_->realTime; }
float World::deltaTime() const { return internal_->deltaTime; }
float World::unscaledDeltaTime() const { return internal_->unscaledDeltaTime; }
long World::frameCount() const { return internal_->frameCount; }

GameObject* World::CreateObject(const std::string& name, Scene* scene) {
    // The world owns the object from its registration on; a null scene means the active one.
    auto* o = new GameObject(*this, name, scene ? scene : internal_->scenes->GetActiveScene());
    internal_->RegisterObject(o);
    return o;
}

void World::Destroy(GameObject* obj) {
    if (!obj || obj->destroying_) return;
    // The object is not marked yet, so asking twice in a frame queues it twice; the second entry
    // does nothing when its turn comes.
    internal_->pendingDestroy.push_back(Ref<Object>(obj));
}

void World::Destroy(Component* c) {
    if (!c || c->lifecycle_ == Lifecycle::Destroying) return;
    internal_->pendingDestroy.push_back(Ref<Object>(c));
}

void World::CarryOutDestroys() { internal_->CarryOutDestroys(); }

Component* World::FindFirstComponent(bool (*matches)(const Component*)) const {
    for (GameObject* o : internal_->objects)
        if (o && !o->destroying() && o->activeInHierarchy())
            for (auto& c : o->components_)
                if (c->lifecycle_ != Lifecycle::Destroying && matches(c.get())) return c.get();
    return nullptr;
}

std::vector<Component*> World::FindComponents(bool (*matches)(const Component*)) const {
    std::vector<Component*> out;
    for (GameObject* o : internal_->objects)
        if (o && !o->destroying() && o->activeInHierarchy())
            for (auto& c : o->components_)
                if (c->lifecycle_ != Lifecycle::Destroying && matches(c.get()))
                    out.push_back(c.get());
    return out;
}

HttpClient& World::http() {
    if (!internal_->http) {
        internal_->http = std::make_unique<HttpClient>();
        // A client first asked for 12 seconds into the run starts at 12, not at 0, in step with
        // the times Poll gives it.
        internal_->http->SetNow(internal_->realTime);
    }
    return *internal_->http;
}

void World::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // Scenes are changed for whole hierarchies, so a child passed in takes its root and siblings
    // along.
    GameObject* root = obj;
    while (root->parent_) root = root->parent_;
    root->MoveToScene(internal_->scenes->persistentScene());
}

GameObject* World::FindObjectByName(const std::string& name) const {
    for (GameObject* o : internal_->objects)
        if (o && !o->destroying() && o->activeInHierarchy() && o->name() == name) return o;
    return nullptr;
}

std::vector<GameObject*> World::FindAllRoots() const {
    std::vector<GameObject*> out;
    for (GameObject* o : internal_->objects)
        if (o && !o->destroying() && !o->parent()) out.push_back(o);
    return out;
}

size_t World::objectCount() const {
    return std::count_if(internal_->objects.begin(), internal_->objects.end(),
                         [](GameObject* o) { return o && !o->destroying(); });
}

void World::Pause(bool paused) {
    // Handles are gathered first because a handler may create or destroy objects, which changes
    // the lists walked here. Each is checked again at its turn, so a component that an earlier
    // handler disabled is skipped.
    std::vector<Ref<Component>> all;
    for (GameObject* o : internal_->objects)
        if (o && o->activeInHierarchy())
            for (auto& c : o->components_) all.push_back(c.get());
    for (auto& r : all)
        if (Component* c = r.get();
            c && c->lifecycle_ != Lifecycle::Created && c->isActiveAndEnabled())
            c->OnApplicationPause(paused);
}

void World::Quit() {
    if (internal_->quitting) return;
    // Set before the handlers run, so a Quit called from one of them returns at once.
    internal_->quitting = true;
    // Unlike Pause, this takes in inactive objects and disabled components, as long as they have
    // awoken.
    std::vector<Ref<Component>> all;
    for (GameObject* o : internal_->objects)
        if (o)
            for (auto& c : o->components_) all.push_back(c.get());
    for (auto& r : all)
        if (Component* c = r.get();
            c && c->lifecycle_ != Lifecycle::Created && c->lifecycle_ != Lifecycle::Destroying)
            c->OnApplicationQuit();
    internal_->scenes->DestroyAll();
    // From inside a frame (a quit button) the frame end carries them out, like any destroy: the
    // update loop is still walking these components.
    if (!internal_->inStep) CarryOutDestroys();
    // Comes after the quit handlers, so preferences they set are part of what is saved.
    internal_->prefs->Save();
}

bool World::quitting() const { return internal_->quitting; }
Log& World::log() { return internal_->log; }
Platform& World::platform() { return internal_->platform; }
PreferenceStore& World::prefs() { return *internal_->prefs; }
bool World::preferencesKept() const { return internal_->preferencesKept; }
void World::SetPreferenceStore(std::unique_ptr<PreferenceStore> store) {
    // Frees the previous store, ending references taken from prefs(). The new one must not be
    // null, since prefs() and Quit dereference it.
    internal_->prefs = std::move(store);
}
SceneManager& World::scenes() { return *internal_->scenes; }
Scheduler& World::scheduler() { return *internal_->scheduler; }
TweenManager& World::tweens() { return *internal_->tweens; }
Resources& World::resources() { return *internal_->resources; }
RandomStream& World::random() { return internal_->random; }
uint64_t World::seed() const { return internal_->seed; }
uint64_t World::transformEpoch() const { return internal_->transformEpoch; }
size_t World::liveHandles() const { return internal_->slots.live(); }

std::shared_ptr<void>& World::ServiceSlot(size_t typeId) {
    auto& services = internal_->services;
    // Type numbers are shared by all worlds, so slots can stay empty here: asking for 5 with two
    // slots grows the list to six, and 2 to 5 start out null.
    if (typeId >= services.size()) services.resize(typeId + 1);
    return services[typeId];
}

}  // namespace Engine
