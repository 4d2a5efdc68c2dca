/*
 * Tracks the stage scene by its handle through load and unload. The load methods only start an
 * additive load; OnStageSceneLoaded later records the handle, makes the scene active and lowers
 * the cleared flag. ClearStage uses that handle and raises the flag again, so it must finish
 * before the next stage is requested.
 */
#include "game/flow/StageManager.h"

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Scene.h"
#include "game/data/GameSettings.h"

ENGINE_REGISTER_COMPONENT(StageManager, "StageManager");

void StageManager::BindFields(Engine::FieldReader& r) { r("settings", settings); }

void StageManager::Start() {
    world().scenes().sceneLoaded().Subscribe(
        this, [this](const std::pair<Engine::Scene*, Engine::LoadSceneMode>& e) {
            OnStageSceneLoaded(e.first, e.second);
        });
}

void StageManager::LoadPlayStage() {
    if (!settings) {
        world().log().Error("StageManager: no GameSettings set");
        return;
    }
    LoadPlayStage(settings->GetStageSceneName(settings->CurStageIndex));
}

void StageManager::LoadPlayStage(const std::string& sceneName) {
    curStageName_ = sceneName;
    world().scenes().LoadSceneAsync(sceneName, Engine::LoadSceneMode::Additive);
}

void StageManager::LoadStageListScene() {
    curStageName_ = "StageListForCreative";
    world().scenes().LoadSceneAsync(curStageName_, Engine::LoadSceneMode::Additive);
}

Engine::Task<> StageManager::ClearStage() {
    if (_isCurPlayStageCleared) co_return;
    Engine::SceneManager& scenes = world().scenes();
    // Only the scene this manager loaded is ever unloaded here, whatever scene is active.
    if (Engine::Scene* stage = scenes.GetSceneByHandle(loadedStage_)) {
        // Zeroed before the wait, so a second call made during the unload does not find the same
        // scene and unload it twice.
        loadedStage_ = 0;
        if (auto op = scenes.UnloadSceneAsync(stage)) co_await op;
    }
    // Runs after the unload has finished, since the stage's assets count as used while its scene
    // is loaded.
    co_await scenes.UnloadUnusedAssets();
    _isCurPlayStageCleared = true;
}

void StageManager::OnStageSceneLoaded(Engine::Scene* scene, Engine::LoadSceneMode) {
    _isCurPlayStageCleared = false;
    loadedStage_ = scene->handle();
    world().scenes().SetActiveScene(scene);
}
