#include "engine/core/World.h"

#include <algorithm>
#include <iostream>
#include <random>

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

World::World(WorldOptions options) : options_(std::move(options)) {
    slots_.log = &log_;
    seed_ = options_.seed ? *options_.seed
                          : (uint64_t{std::random_device{}()} << 32) | std::random_device{}();
    random_.Seed(seed_);
    LiveWorlds().push_back(this);
    g_current = this;
    if (options_.resourceDir.empty()) options_.resourceDir = MARROWBY_RESOURCE_DIR;
    platform_.persistentDataPath = options_.persistentDataPath;
    if (options_.echoLog)
        log_.sink = [](const LogLine& l) {
            const char* tag = l.level == LogLevel::Error     ? "[error] "
                              : l.level == LogLevel::Warning ? "[warn] "
                                                             : "";
            std::cerr << tag << l.text << "\n";
        };
    if (!options_.persistentDataPath.empty()) {
        std::string error;
        prefs_ = OpenSqlitePreferenceStore(options_.persistentDataPath + "/prefs.db", &error);
        if (!prefs_)
            log_.Error("progress will not be kept: " + error);
        else if (!error.empty())
            log_.Error(error);
        preferencesKept_ = prefs_ != nullptr;
    }
    if (!prefs_) prefs_ = MakeMemoryPreferenceStore();
    scheduler_ = std::make_unique<Scheduler>(*this);
    tweens_ = std::make_unique<TweenManager>();
    resources_ = std::make_unique<Resources>(*this, options_.resourceDir);
    scenes_ = std::make_unique<SceneManager>(*this);
}

World::~World() {
    World* before = g_current;
    g_current = this;
    scenes_->DestroyAll();
    CarryOutDestroys();
    scheduler_->DestroyAll();
    tweens_->Clear();
    http_.reset();
    for (GameObject* o : objects_) delete o;
    objects_.clear();
    std::erase(LiveWorlds(), this);
    g_current = before != this ? before : LiveWorlds().empty() ? nullptr : LiveWorlds().back();
}

void World::Step(float dt) {
    World* outer = g_current;
    g_current = this;
    // Destroys asked for between frames belong to the frame that ended before them.
    CarryOutDestroys();
    inStep_ = true;
    tweens_->BeginFrame();
    ++frameCount_;
    unscaledDeltaTime_ = dt;
    deltaTime_ = dt * timeScale;
    realTime_ += dt;
    gameTime_ += deltaTime_;

    if (http_) http_->Poll(realTime_);
    scenes_->DeliverPending();
    RunStarts();
    RunUpdates(false);
    scheduler_->Run();
    tweens_->Update(deltaTime_, unscaledDeltaTime_);
    RunUpdates(true);
    CarryOutDestroys();
    auto post = std::move(postFrame_);
    postFrame_.clear();
    for (auto& fn : post) fn();
    tweens_->EndFrame();
    inStep_ = false;
    g_current = outer ? outer : this;
}

void World::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void World::StepSeconds(float seconds, float dt) {
    double end = realTime_ + seconds - 1e-6;
    while (realTime_ < end) Step(dt);
}

GameObject* World::CreateObject(const std::string& name, Scene* scene) {
    auto* o = new GameObject(*this, name, scene ? scene : scenes_->GetActiveScene());
    RegisterObject(o);
    return o;
}

void World::RegisterObject(GameObject* o) {
    o->creationOrder_ = ++objectsMade_;
    objects_.push_back(o);
}

void World::RunAwake(Component* c) {
    if (c->lifecycle_ != Lifecycle::Created) return;
    c->lifecycle_ = Lifecycle::Awoken;
    c->awakeOrder_ = ++componentsAwoken_;
    c->Awake();
    if (c->lifecycle_ == Lifecycle::Destroying) return;
    // Disabled from creation (outlines, say), it stays Awoken: the frame does not look at it
    // until it is enabled.
    if (c->enabled_ && c->owner_->activeInHierarchy() && !c->enableSent_) {
        c->enableSent_ = true;
        OnEnabled(c);
        c->OnEnable();
    }
}

void World::OnEnabled(Component* c) {
    if (c->lifecycle_ != Lifecycle::Awoken) return;
    c->lifecycle_ = Lifecycle::Starting;
    pendingStart_.push_back(c);
}

void World::List(Component* c) {
    // Lists stay in awake order; a component starting late goes to its place in them.
    auto before = [](Component* a, Component* b) { return a->awakeOrder_ < b->awakeOrder_; };
    const auto wants = static_cast<uint8_t>(c->updates_);
    if (wants & static_cast<uint8_t>(Updates::Update))
        updaters_.insert(std::upper_bound(updaters_.begin(), updaters_.end(), c, before), c);
    if (wants & static_cast<uint8_t>(Updates::LateUpdate))
        lateUpdaters_.insert(
            std::upper_bound(lateUpdaters_.begin(), lateUpdaters_.end(), c, before), c);
}

void World::OnComponentAwake(Component* c) { RunAwake(c); }

void World::OnActivated(GameObject* o) {
    // Copy: a creation handler may add components.
    std::vector<Component*> comps;
    for (auto& c : o->components_) comps.push_back(c.get());
    for (Component* c : comps) {
        if (!o->activeInHierarchy()) break;
        if (c->lifecycle_ == Lifecycle::Created)
            RunAwake(c);
        else if (c->enabled_ && !c->enableSent_ && c->lifecycle_ != Lifecycle::Destroying) {
            c->enableSent_ = true;
            OnEnabled(c);
            c->OnEnable();
        }
    }
}

void World::OnDeactivated(GameObject* o) {
    for (auto& c : o->components_)
        if (c->enableSent_) {
            c->enableSent_ = false;
            c->OnDisable();
        }
}

// Delayed work owned by components of inactive objects is dropped now, not at its due time:
// once per switched-off subtree, after all of it reads inactive.
void World::OnSubtreeDeactivated() { scheduler_->DropInactiveOwners(); }

void World::RunStarts() {
    std::vector<Ref<Component>> pending;
    pending.swap(pendingStart_);
    for (auto& r : pending) {
        Component* c = r.get();
        if (!c || c->lifecycle_ != Lifecycle::Starting) continue;
        if (!c->isActiveAndEnabled()) {
            c->lifecycle_ = Lifecycle::Awoken;  // queued again once it is enabled
            continue;
        }
        c->lifecycle_ = Lifecycle::Started;
        List(c);
        c->Start();
    }
}

void World::RunUpdates(bool late) {
    auto& list = late ? lateUpdaters_ : updaters_;
    // Only starts add to the lists and only destroys at the frame end remove from them, so the
    // list holds still while it is walked.
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        if (c->lifecycle_ != Lifecycle::Started || !c->enabled_ || !c->owner_->activeInHierarchy())
            continue;
        if (late)
            c->LateUpdate();
        else
            c->Update();
    }
}

void World::Destroy(GameObject* obj) {
    if (!obj || obj->destroying_) return;
    pendingDestroy_.push_back(Ref<Object>(obj));
}

void World::Destroy(Component* c) {
    if (!c || c->lifecycle_ == Lifecycle::Destroying) return;
    pendingDestroy_.push_back(Ref<Object>(c));
}

void World::CarryOutDestroys() {
    // Handlers may destroy more; go on until nothing is left.
    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& r : batch) {
            Object* o = r.get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyNow(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(c);
        }
    }
    Compact();
}

void World::MarkDestroying(GameObject* o, std::vector<GameObject*>& out) {
    o->destroying_ = true;
    out.push_back(o);
    for (GameObject* ch : o->children_) MarkDestroying(ch, out);
}

void World::RunDestroyHandlers(Component* c) {
    const bool awoken = c->lifecycle_ != Lifecycle::Created;
    c->lifecycle_ = Lifecycle::Destroying;
    if (c->enableSent_) {
        c->enableSent_ = false;
        c->OnDisable();
    }
    if (awoken) c->OnDestroy();
    auto disposers = std::move(c->disposers_);
    for (auto& d : disposers) d();
    scheduler_->StopTasksOf(c);  // frames freed now, not at their next wait
}

void World::DestroyNow(GameObject* root) {
    if (root->destroying_) return;
    std::vector<GameObject*> doomed;
    MarkDestroying(root, doomed);
    for (GameObject* o : doomed)
        for (auto& c : o->components_)
            if (c->lifecycle_ != Lifecycle::Destroying) RunDestroyHandlers(c.get());
    root->transform_.MarkChanged();  // its parents lose a subtree
    if (root->parent_) std::erase(root->parent_->children_, root);
    root->parent_ = nullptr;
    auto gone = [](Component* c) { return c->lifecycle_ == Lifecycle::Destroying; };
    std::erase_if(updaters_, gone);
    std::erase_if(lateUpdaters_, gone);
    for (GameObject* o : doomed) {
        auto it = std::find(objects_.begin(), objects_.end(), o);
        if (it != objects_.end()) *it = nullptr;
    }
    needsCompact_ = true;
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) delete *it;
}

void World::DestroyComponentNow(Component* c) {
    if (c->lifecycle_ == Lifecycle::Destroying) return;
    RunDestroyHandlers(c);
    std::erase(updaters_, c);
    std::erase(lateUpdaters_, c);
    auto& comps = c->owner_->components_;
    std::erase_if(comps, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
}

void World::DiscardUnawoken(const std::vector<GameObject*>& objs) {
    for (GameObject* o : objs) {
        if (o->parent_ && std::find(objs.begin(), objs.end(), o->parent_) == objs.end())
            std::erase(o->parent_->children_, o);
        auto it = std::find(objects_.begin(), objects_.end(), o);
        if (it != objects_.end()) *it = nullptr;
    }
    needsCompact_ = true;
    for (GameObject* o : objs) delete o;
}

void World::Compact() {
    if (!needsCompact_) return;
    std::erase(objects_, nullptr);
    needsCompact_ = false;
}

HttpClient& World::http() {
    if (!http_) {
        http_ = std::make_unique<HttpClient>();
        http_->SetNow(realTime_);
    }
    return *http_;
}

void World::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    GameObject* root = obj;
    while (root->parent_) root = root->parent_;
    root->MoveToScene(scenes_->persistentScene());
}

GameObject* World::FindObjectByName(const std::string& name) const {
    for (GameObject* o : objects_)
        if (o && !o->destroying() && o->activeInHierarchy() && o->name() == name) return o;
    return nullptr;
}

std::vector<GameObject*> World::FindAllRoots() const {
    std::vector<GameObject*> out;
    for (GameObject* o : objects_)
        if (o && !o->destroying() && !o->parent()) out.push_back(o);
    return out;
}

size_t World::objectCount() const {
    return std::count_if(objects_.begin(), objects_.end(),
                         [](GameObject* o) { return o && !o->destroying(); });
}

void World::Pause(bool paused) {
    std::vector<Ref<Component>> all;
    for (GameObject* o : objects_)
        if (o && o->activeInHierarchy())
            for (auto& c : o->components_) all.push_back(c.get());
    for (auto& r : all)
        if (Component* c = r.get();
            c && c->lifecycle_ != Lifecycle::Created && c->isActiveAndEnabled())
            c->OnApplicationPause(paused);
}

void World::Quit() {
    if (quitting_) return;
    quitting_ = true;
    std::vector<Ref<Component>> all;
    for (GameObject* o : objects_)
        if (o)
            for (auto& c : o->components_) all.push_back(c.get());
    for (auto& r : all)
        if (Component* c = r.get();
            c && c->lifecycle_ != Lifecycle::Created && c->lifecycle_ != Lifecycle::Destroying)
            c->OnApplicationQuit();
    scenes_->DestroyAll();
    // From inside a frame (a quit button) the frame end carries them out, like any destroy: the
    // update loop is still walking these components.
    if (!inStep_) CarryOutDestroys();
    prefs_->Save();
}

}  // namespace Engine
