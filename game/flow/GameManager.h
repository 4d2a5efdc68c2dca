#pragma once
// The one game state of the run and the work its changes set off: a faded stage reload on Play,
// the cleared mark, the next recommended stage and the win event on Win, the movie-build stage
// list on StageList. Also makes the frame-rate and log settings when it is created, and flushes
// the preference store when the application pauses or quits.
#include <cstdint>
#include <memory>

#include "engine/reactive/Subject.h"
#include "engine/tasks/Task.h"
#include "game/foundation/Singleton.h"

namespace Marrowby::Data {
class GameSettings;
}
namespace Marrowby::UI {
class LoadingUIPresenter;
}

class GameManager : public Singleton<GameManager> {
  public:
    // The order matters: callers read a value below Win as Play or Tutorial.
    enum class GameState : int32_t { Play = 0, Tutorial = 1, Win = 2, StageList = 3, Matched = 4 };

    // The current state (Play until something else is written).
    GameState State() const { return state; }
    // Stores `value`, then runs its effects, also when it equals the current state:
    // Play starts the fade that reloads the stage at CurStageIndex and raises OnPlay at once;
    // Win marks the stage cleared, picks the next recommended stage, then raises OnWin;
    // StageList loads the movie-build stage list; Tutorial and Matched do nothing more.
    void SetState(GameState value);
    // Stores `value` and raises nothing.
    void ChangeStateWithoutEvent(GameState value) { state = value; }

    // Raised when Win is written through SetState.
    Engine::Observable<Engine::Unit> OnWin() const { return onWin.AsObservable(); }
    // Raised when Play is written through SetState, at the start of the fade.
    Engine::Observable<Engine::Unit> OnPlay() const { return onPlay.AsObservable(); }
    // Raised by NoAdsAvailable.
    Engine::Observable<Engine::Unit> OnNoAdsAvailable() const {
        return onNoAdsAvailable.AsObservable();
    }
    // Tells listeners that no rewarded advertisement is ready.
    void NoAdsAvailable();

    // Sets CurStageIndex to the first stage not yet cleared, or the last stage when all are
    // (-1 for an empty stage list).
    void SetRecommendedStageData();
    // Vertical sync off, 60 frames per second.
    void SetHighFramerate();

    // The shared settings asset (normally set by the main scene; else the shipped one is loaded).
    void SetSettings(std::shared_ptr<Marrowby::Data::GameSettings> s) { settings = std::move(s); }
    void BindFields(Engine::FieldReader& r) override;

    // Start-up chain (GameManagerStartup.cpp).
    // Starts the remote-config wait, or shows the offline dialog with itself as the retry.
    void FetchRemoteSettings();
    // The remote-config wait's continuation: second analytics service, analytics, tuning download.
    Engine::Task<> DidFetchRemoteSettings();
    // Analytics set-up; on the first run stores the app version and sends the first-download event.
    void SetupAnalytics();
    // Downloads the tuning file; a failure shows the offline dialog with itself as the retry.
    void RequestConfigData();
    // Everything that needs the tuning values, then the first stage (or the movie-build list).
    void DidLoadRequestConfigData();

  protected:
    void Awake() override;
    // When the main scene starts: registers the chain's continuation, then fetches remote configs.
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    // The settings set in the scene, else the shipped asset (or a default one), loaded once.
    Marrowby::Data::GameSettings& Settings();

    std::shared_ptr<Marrowby::Data::GameSettings> settings;
    Engine::Ref<Marrowby::UI::LoadingUIPresenter> loadingPresenter;  // the boot loading gauge
    GameState state = GameState::Play;
    Engine::Subject<Engine::Unit> onWin;
    Engine::Subject<Engine::Unit> onPlay;
    Engine::Subject<Engine::Unit> onNoAdsAvailable;
};
