#pragma once
// Loads stage scenes on top of the main scene, makes each newly loaded scene the active one, and
// unloads the active scene again.
#include <memory>
#include <string>

#include "engine/tasks/Task.h"
#include "game/foundation/Singleton.h"

namespace Marrowby::Data {
class GameSettings;
}

class StageManager : public Singleton<StageManager> {
  public:
    enum class StageType : int32_t { Play = 0 };

    // Loads the stage at settings.CurStageIndex.
    void LoadPlayStage();
    // Adds the named scene to the loaded scenes; the load finishes in a later frame.
    void LoadPlayStage(const std::string& sceneName);
    // Adds the movie-build stage list scene.
    void LoadStageListScene();
    // Unloads the active scene and releases unused assets; does nothing if that already happened
    // since the last scene load.
    Engine::Task<> ClearStage();
    void OnStageSceneLoaded(Engine::Scene* scene, Engine::LoadSceneMode mode);

    const std::string& curStageName() const { return curStageName_; }
    bool isCurPlayStageCleared() const { return _isCurPlayStageCleared; }
    void SetSettings(std::shared_ptr<Marrowby::Data::GameSettings> s) { settings = std::move(s); }
    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Start() override;

  private:
    std::shared_ptr<Marrowby::Data::GameSettings> settings;
    std::string curStageName_;
    bool _isCurPlayStageCleared = false;
    // The scene this manager loaded last; a clear never unloads any other (the main scene above
    // all).
    int loadedStage_ = 0;
};
