/*
 * Loads, activates and unloads the scenes of one world. Asynchronous requests wait in pending_
 * until DeliverPending has counted down their frames, then finish their AsyncOperation; LoadScene
 * runs the same DoLoad at once. An unload goes in stages: the scene is flagged unloading_ and its
 * roots are destroyed, FinishUnload marks it not loaded and tells subscribers, and
 * ForgetAfterFrame frees the Scene after the frame. The lookups read these flags, so a scene can
 * still exist while some of them no longer return it.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/core/WorldInternal.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"

namespace Engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (GameObject* o : world_->FindAllRoots())
        if (o->scene() == this) out.push_back(o);
    return out;
}

// On an operation that is already done, `fn` runs inside this call.
void AsyncOperation::OnCompleted(std::function<void()> fn) {
    if (done_)
        fn();
    else
        callbacks_.push_back(std::move(fn));
}

// Only the first call counts. done_ is set and the list moved out before the callbacks run, so one
// that calls OnCompleted again is run at once and does not disturb the loop.
void AsyncOperation::Finish(bool failed, std::string error) {
    if (done_) return;
    done_ = true;
    failed_ = failed;
    error_ = std::move(error);
    auto cbs = std::move(callbacks_);
    for (auto& cb : cbs) cb();
}

// The persistent scene has handle 0 and stays out of scenes_, so counting and the lookups by name,
// handle or index pass over it; IsValid checks it separately.
SceneManager::SceneManager(World& world) : world_(world) {
    persistent_ = std::make_unique<Scene>(0, "DontDestroyOnLoad", "");
    persistent_->loaded_ = true;
    persistent_->world_ = &world;
}

SceneManager::~SceneManager() = default;

AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    // DeliverPending decrements before it tests, so a count of 1 is due at its next call and 2 at
    // the one after.
    pending_.push_back({Pending::Load, name, mode, nullptr, op, loadFrames});
    return op;
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    std::string error;
    Scene* s = DoLoad(name, mode, &error);
    if (!s) {
        ++failedLoads_;
        world_.log().Error("Scene load failed: " + error);
    }
    return s;
}

Scene* SceneManager::DoLoad(const std::string& name, LoadSceneMode mode, std::string* error) {
    std::string file = "scenes/" + name + ".json";
    std::string invalid;
    const std::shared_ptr<const Json> parsed = world_.resources().LoadJson(file, &invalid);
    if (!parsed) {
        *error = invalid.empty() ? file + ": scene '" + name + "' not found"
                                 : file + ": not valid JSON: " + invalid;
        return nullptr;
    }
    const Json& j = *parsed;
    if (!j.is_object() || !j.contains("objects")) {
        *error = file + ": a scene needs an \"objects\" array";
        return nullptr;
    }
    auto scene = std::make_unique<Scene>(nextHandle_++, name, file);
    scene->world_ = &world_;
    Scene* raw = scene.get();
    // Listed before its objects are built, so IsValid already accepts it, while loaded_ is still
    // false and the lookups skip it. A failed build takes it out again.
    scenes_.push_back(std::move(scene));
    LoadedObjects loaded;
    try {
        loaded = BuildObjects(world_, j["objects"], file, raw, nullptr);
    } catch (const ContentError& e) {
        *error = e.what();
        std::erase_if(scenes_, [raw](const std::unique_ptr<Scene>& s) { return s.get() == raw; });
        return nullptr;
    }
    raw->loaded_ = true;
    // Only a scene that built replaces the others: bad content leaves what was loaded alone.
    if (mode == LoadSceneMode::Single) {
        // Collected first because FinishUnload calls subscribers, which may change scenes_ while
        // this loop runs.
        std::vector<Scene*> old;
        for (auto& s : scenes_)
            if (s.get() != raw && s->loaded_ && !s->unloading_) old.push_back(s.get());
        for (Scene* s : old) {
            s->unloading_ = true;
            for (GameObject* o : s->GetRootGameObjects()) world_.Destroy(o);
            FinishUnload(s);
            ForgetAfterFrame(s);
        }
        active_ = raw;
    }
    // The first scene becomes active even when loaded additively; a later additive load leaves the
    // active one as it is.
    if (!active_ || !IsValid(active_)) active_ = raw;
    // Awake runs after the old scenes are marked unloaded and active_ is settled, and sceneLoaded_
    // subscribers come after Awake.
    AwakeObjects(world_, loaded);
    sceneLoaded_.OnNext({raw, mode});
    return raw;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene* scene) {
    // Each refusal gives the same warning and null. A scene already unloading is not counted, so
    // with two scenes and one on its way out, the other cannot be unloaded.
    if (!scene || !IsValid(scene) || scene == persistent_.get() || scene->unloading_ ||
        sceneCount() <= 1) {
        world_.log().Warning("Unloading the last loaded scene is not supported");
        return nullptr;
    }
    // Set before FirstLoaded is asked below, which would otherwise be able to pick this same scene
    // again.
    scene->unloading_ = true;
    for (GameObject* o : scene->GetRootGameObjects()) world_.Destroy(o);
    if (active_ == scene) active_ = FirstLoaded();  // what is made from now on must not go with it
    auto op = std::make_shared<AsyncOperation>();
    pending_.push_back({Pending::Unload, scene->name(), LoadSceneMode::Additive, scene, op, 1});
    return op;
}

AsyncOperationPtr SceneManager::UnloadUnusedAssets() {
    auto op = std::make_shared<AsyncOperation>();
    pending_.push_back({Pending::ReleaseAssets, "", LoadSceneMode::Additive, nullptr, op, 1});
    return op;
}

Scene* SceneManager::FirstLoaded() const {
    for (auto& s : scenes_)
        if (s->loaded_ && !s->unloading_) return s.get();
    return nullptr;
}

void SceneManager::FinishUnload(Scene* s) {
    // Cleared first so that FirstLoaded passes over it; the Scene itself still exists when
    // subscribers receive the pointer.
    s->loaded_ = false;
    if (active_ == s) active_ = FirstLoaded();
    sceneUnloaded_.OnNext(s);
}

void SceneManager::ForgetAfterFrame(Scene* s) {
    // Its objects are destroyed at the frame end; until then they still point at it.
    world_.internal().PostFrameCallback([this, s] {
        if (!IsValid(s)) return;
        for (GameObject* o : s->GetRootGameObjects()) world_.Destroy(o);  // made into it meanwhile
        // Carried out now, not left for later, so that no object still points at the Scene when
        // the next line frees it.
        world_.CarryOutDestroys();
        std::erase_if(scenes_, [s](const std::unique_ptr<Scene>& p) { return p.get() == s; });
    });
}

void SceneManager::DeliverPending() {
    // Due entries are moved out before any runs: a load or callback may queue new requests, which
    // then wait for a later call. Requests due together run in the order they were made.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (--it->framesLeft <= 0) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : due) {
        switch (p.kind) {
            case Pending::Load: {
                std::string error;
                Scene* s = DoLoad(p.name, p.mode, &error);
                if (!s) {
                    ++failedLoads_;
                    world_.log().Error("Scene load failed: " + error);
                }
                // Finished on failure too, with the error text; on success, the callbacks come
                // after Awake and sceneLoaded_.
                p.op->Finish(s == nullptr, error);
                break;
            }
            case Pending::Unload:
                FinishUnload(p.scene);
                ForgetAfterFrame(p.scene);
                p.op->Finish();
                break;
            case Pending::ReleaseAssets:
                world_.resources().ReleaseUnused();
                p.op->Finish();
                break;
        }
    }
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !IsValid(scene) || !scene->loaded_ || scene->unloading_) return false;
    if (scene == persistent_.get()) return false;
    active_ = scene;
    return true;
}

// Names may repeat: the earliest loaded match wins. Unlike the lookups by handle and index, this
// one still returns a scene that is unloading, until FinishUnload.
Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (auto& s : scenes_)
        if (s->loaded_ && s->name() == name) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByHandle(int handle) const {
    for (auto& s : scenes_)
        if (s->loaded_ && !s->unloading_ && s->handle() == handle) return s.get();
    return nullptr;
}

int SceneManager::sceneCount() const {
    return static_cast<int>(std::count_if(
        scenes_.begin(), scenes_.end(),
        [](const std::unique_ptr<Scene>& s) { return s->loaded_ && !s->unloading_; }));
}

Scene* SceneManager::GetSceneAt(int i) const {
    // `i` drops only for scenes that count: with A unloading and B and C loaded, 0 gives B and 1
    // gives C. A negative or too large index gives null.
    for (auto& s : scenes_)
        if (s->loaded_ && !s->unloading_ && i-- == 0) return s.get();
    return nullptr;
}

// Compares addresses without reading through `s`, so a pointer to a Scene already freed may be
// passed.
bool SceneManager::IsValid(const Scene* s) const {
    if (s == persistent_.get()) return true;
    return std::any_of(scenes_.begin(), scenes_.end(),
                       [s](const std::unique_ptr<Scene>& p) { return p.get() == s; });
}

void SceneManager::DestroyAll() {
    for (GameObject* o : world_.FindAllRoots()) world_.Destroy(o);
    // Queued operations are dropped unfinished, so their callbacks do not run from here.
    pending_.clear();
}

}  // namespace Engine
