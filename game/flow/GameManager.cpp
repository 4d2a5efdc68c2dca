/*
 * Holds the run's game state and turns each SetState call into its effects: scene work through the
 * UI and stage managers, saved progress through SaveDataUtil, and events for listeners. Stage
 * choice goes through CurStageIndex in the shared settings, which a win both reads, to mark the
 * stage cleared, and then moves on to the next recommendation. Awake applies the frame-rate and
 * log settings, and the pause and quit callbacks save the preferences.
 */
#include "game/flow/GameManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "game/data/GameSettings.h"
#include "game/data/SaveDataUtil.h"
#include "game/flow/StageManager.h"
#include "game/flow/UIManager.h"
#include "game/screens/LoadingUIPresenter.h"

ENGINE_REGISTER_COMPONENT(GameManager, "GameManager");

void GameManager::BindFields(Engine::FieldReader& r) {
    r("settings", settings);
    r("loadingPresenter", loadingPresenter);
}

void GameManager::Awake() {
    Singleton<GameManager>::Awake();
    SetHighFramerate();
    world().log().enabled = world().platform().isDevelopmentBuild;
}

void GameManager::SetHighFramerate() {
    world().platform().vSyncCount = 0;
    world().platform().targetFrameRate = 60;
}

Marrowby::Data::GameSettings& GameManager::Settings() {
    // Loaded on first need when neither the scene nor SetSettings supplied one, then reused.
    if (!settings) settings = Marrowby::Data::GameSettings::LoadShared(world());
    return *settings;
}

void GameManager::SetState(GameState value) {
    // Stored before the effects run, so listeners to the events below already read the new state.
    state = value;
    switch (value) {
        case GameState::Play:
            if (UIManager* ui = UIManager::Instance())
                ui->FadeAndReload(StageManager::StageType::Play);
            onPlay.OnNext({});
            break;
        case GameState::Win: {
            Marrowby::Data::GameSettings& s = Settings();
            // A stage played from outside the list (the movie build's footage stage) is none of
            // the listed ones, whatever the index says.
            const auto* stages = world().FindFirstObjectByType<StageManager>();
            // Empty when there is no stage manager; the win then falls through to the index check
            // alone.
            const std::string played = stages ? stages->curStageName() : std::string();
            const bool listed = std::any_of(
                s.stageInfos.begin(), s.stageInfos.end(),
                [&](const Marrowby::Data::StageInfo& i) { return i.SceneName == played; });
            if (!played.empty() && !listed)
                world().log().Info("GameManager: won " + played +
                                   ", a stage outside the stage list; no stage is marked cleared");
            // An index outside the list would mark a stage that does not exist.
            else if (s.IsValidStageIndex(s.CurStageIndex))
                SaveDataUtil::SetStageCleared(s.CurStageIndex);
            else
                world().log().Error("GameManager: won stage " + std::to_string(s.CurStageIndex) +
                                    " is not in the stage list; no stage is marked cleared");
            // Has to follow the marking above: it changes CurStageIndex, and running it first
            // would mark the recommended stage as cleared instead of the one just won. Listeners
            // to onWin then find the next stage already chosen.
            SetRecommendedStageData();
            onWin.OnNext({});
            break;
        }
        case GameState::StageList:
            if (StageManager* stages = StageManager::Instance()) stages->LoadStageListScene();
            break;
        case GameState::Tutorial:
        case GameState::Matched:
            break;
    }
}

void GameManager::SetRecommendedStageData() {
    Marrowby::Data::GameSettings& s = Settings();
    const int count = s.GetStageCount();
    // The lowest uncleared index wins, even behind later cleared ones: with 0, 1 and 3 cleared out
    // of five, stage 2 is chosen. With all five cleared the loop ends and the index becomes 4.
    for (int i = 0; i < count; ++i)
        if (!SaveDataUtil::IsStageCleared(i)) {
            s.CurStageIndex = i;
            return;
        }
    s.CurStageIndex = count - 1;
}

void GameManager::NoAdsAvailable() { onNoAdsAvailable.OnNext({}); }

// The store must be durable by the time the system may end the process.
void GameManager::OnApplicationPause(bool paused) {
    // Resuming saves nothing.
    if (paused) world().prefs().Save();
}

void GameManager::OnApplicationQuit() { world().prefs().Save(); }
