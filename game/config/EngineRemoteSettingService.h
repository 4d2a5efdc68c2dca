#pragma once
// A keyed reader of the engine's remote-settings service: asks it to refresh when made, tells its
// owner each time a refresh has ended, and reads seven settings with built-in defaults. A plain
// class owned by whoever makes it; its listening ends with it.
#include <functional>
#include <string>

#include "engine/reactive/Subject.h"
#include "sdk/engine_services/EngineAnalytics.h"

namespace Hollowmere {

class EngineRemoteSettingService {
  public:
    struct RemoteSettingKey {
        static constexpr const char* InterstitialIntervalSecond = "interstitial_interval_second";
        static constexpr const char* InterstitialStartSecond = "interstitial_start_second";
        static constexpr const char* TestName = "test_name";
        static constexpr const char* SheetName = "sheet_name";
        static constexpr const char* ReviewViewStageName = "review_view_stage";
        static constexpr const char* IdleGameTutorial = "Idle_game_tutorial";
        static constexpr const char* HintPhotoOn = "hint_photo_on";
    };
    struct DefaultValue {
        static constexpr int InterstitialIntervalSecond = 30;
        static constexpr int InterstitialStartSecond = 30;
        static constexpr const char* TestName = "none";
        static constexpr const char* SheetName = "a";
        static constexpr int ReviewViewStageName = 3;
        static constexpr bool IdleGameTutorial = true;
        static constexpr bool HintPhotoOn = true;
    };

    // Listens to the end of every refresh of the current SDK registry's service, then asks it to
    // refresh now. `remoteSettingLoaded` (may be empty) runs at each end, possibly within this
    // call.
    explicit EngineRemoteSettingService(std::function<void()> remoteSettingLoaded);
    EngineRemoteSettingService(const EngineRemoteSettingService&) = delete;
    EngineRemoteSettingService& operator=(const EngineRemoteSettingService&) = delete;

    // The end of a refresh: logs the server's response code when it came from the server, then
    // runs the owner's callback. `settingsChanged` is not looked at.
    void OnRemoteSettingCompleted(bool wasUpdatedFromServer, bool settingsChanged,
                                  int serverResponse);
    // Runs the owner's callback.
    void OnRemoteSettingUpdated();

    // Seconds between interstitials (default 30).
    int GetInterstitialIntervalSecond() const;
    // Seconds before the first interstitial (default 30).
    int GetInterstitialStartSecond() const;
    // The A/B test name (default "none").
    std::string GetTestName() const;
    // The sheet name (default "a").
    std::string GetSheetName() const;
    // The stage at which the review shows (default 3).
    int GetReviewViewStage() const;
    // Whether the idle-game tutorial is on (default true).
    bool GetIsIdleGameTutorialOn() const;
    // Whether the hint photo is on (default true).
    bool GetHintPhotoOn() const;

    // A new object of the interval, the start and the test name, in that order.
    Sdk::EventData GetAllSettings() const;

  private:
    std::function<void()> _remoteSettingLoaded;
    Engine::Subscription subscription_;
};

}  // namespace Hollowmere
