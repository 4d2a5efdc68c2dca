#pragma once
// Scenes: loaded sets of root objects. Loads and unloads are asynchronous and finish in a later
// frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/reactive/Subject.h"

namespace Engine {

class GameObject;
class World;

class Scene {
  public:
    Scene(int handle, std::string name, std::string path)
        : handle_(handle), name_(std::move(name)), path_(std::move(path)) {}
    // A number unique among the world's scenes; the name and resource path it was loaded from;
    // whether its load has completed and it is not unloaded.
    int handle() const { return handle_; }
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    bool isLoaded() const { return loaded_; }
    // Root objects in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;

  private:
    friend class SceneManager;
    friend class World;
    int handle_;
    std::string name_;
    std::string path_;
    bool loaded_ = false;
    bool unloading_ = false;
    World* world_ = nullptr;
};

enum class LoadSceneMode { Single, Additive };

// A scene load, unload or asset release in flight. Awaitable from a task (see engine/tasks).
class AsyncOperation {
  public:
    // Whether the operation has ended; whether it ended failing, and then the one line why.
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    // Called once when the operation finishes (at once when it already has).
    void OnCompleted(std::function<void()> fn);

    // Internal.
    void Finish(bool failed = false, std::string error = {});

  private:
    bool done_ = false;
    bool failed_ = false;
    std::string error_;
    std::vector<std::function<void()>> callbacks_;
};
using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

class SceneManager {
  public:
    explicit SceneManager(World& world);
    ~SceneManager();

    // Starts loading resources/scenes/<name>.json; it finishes in the next frame's delivery step.
    AsyncOperationPtr LoadSceneAsync(const std::string& name,
                                     LoadSceneMode mode = LoadSceneMode::Additive);
    // Loads at once, outside the frame (test set-up, the first scene of a run). Null on failure.
    Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Destroys the scene's objects at this frame's end; finishes in the next frame. Refused (null)
    // for the last loaded scene, for the persistent scene and for one already unloading.
    AsyncOperationPtr UnloadSceneAsync(Scene* scene);
    // Releases cached assets nothing else holds; finishes in the next frame.
    AsyncOperationPtr UnloadUnusedAssets();

    // The active scene (new objects go there), null when none is loaded.
    Scene* GetActiveScene() const { return active_; }
    // Makes a loaded scene the active one; false (nothing changes) for null, a scene not loaded
    // or being unloaded, and the persistent scene.
    bool SetActiveScene(Scene* scene);
    // The first loaded scene called `name`, or null.
    Scene* GetSceneByName(const std::string& name) const;
    // The loaded scene with that handle (handles are never reused), else null.
    Scene* GetSceneByHandle(int handle) const;
    int sceneCount() const;  // loaded scenes, the persistent one not counted
    Scene* GetSceneAt(int i) const;
    Scene* persistentScene() const { return persistent_.get(); }
    bool IsValid(const Scene* s) const;
    // Loads that failed so far, at once or in a frame's delivery (each logs "Scene load failed").
    int failedLoads() const { return failedLoads_; }

    // Raised after a loaded scene's creation handlers and before its starts.
    Observable<std::pair<Scene*, LoadSceneMode>> sceneLoaded() {
        return sceneLoaded_.AsObservable();
    }
    Observable<Scene*> sceneUnloaded() { return sceneUnloaded_.AsObservable(); }

    // Frames a load takes before it finishes (1: the next frame). Tests may raise it.
    int loadFrames = 1;

    // Internal: step 2 of the frame.
    void DeliverPending();
    void DestroyAll();

  private:
    struct Pending {
        enum Kind { Load, Unload, ReleaseAssets } kind;
        std::string name;
        LoadSceneMode mode;
        Scene* scene = nullptr;
        AsyncOperationPtr op;
        int framesLeft;
    };
    Scene* DoLoad(const std::string& name, LoadSceneMode mode, std::string* error);
    void FinishUnload(Scene* s);
    Scene* FirstLoaded() const;  // first loaded scene not on its way out
    // Drops the scene object once the frame that destroys its objects has ended.
    void ForgetAfterFrame(Scene* s);

    World& world_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::vector<Pending> pending_;
    int nextHandle_ = 1;
    int failedLoads_ = 0;
    Subject<std::pair<Scene*, LoadSceneMode>> sceneLoaded_;
    Subject<Scene*> sceneUnloaded_;
};

}  // namespace Engine
