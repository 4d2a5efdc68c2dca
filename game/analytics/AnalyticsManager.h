#pragma once
// The game's analytics facade: set up once by the start-up chain, listens to the advertisement
// streams, and forwards the game's design and progression events to GameAnalyticsHelper.
#include <string>

#include "game/analytics/IAdAnalyticsEvent.h"
#include "game/foundation/Singleton.h"

namespace VantorLib {

class AnalyticsManager : public Singleton<AnalyticsManager> {
  public:
    // Which of the SDK's three custom dimensions a value goes to.
    enum class kCustomDimensionType : int32_t { ABTestName = 0, UserInfo = 1, Other = 2 };

    // The first call starts the SDK's ad-revenue intake; later calls do nothing.
    void Setup();
    // Sends an advertisement event for every value of the five ad streams of `adAnalyticsEvent`
    // and listens to its revenue stream, for this manager's lifetime. Each call adds a listener
    // set.
    void SetAdImpressionEvent(const IAdAnalyticsEvent& adAnalyticsEvent);
    // Sets the custom dimension `dimensionType` to `key`.
    void AddCustomDimension(const std::string& key, kCustomDimensionType dimensionType);

    // Stage numbers count from 1 (the stage index plus one).
    void GameStart(int stageNo);
    void LevelStart(int stageNo);
    void ClearGame(int stageNo);
    void FailGame(int stageNo);
    void SendWatchInterstitial();
    void SendTestName(const std::string& testName);
    void SendDlVersion(const std::string& version);
    // "collect_item:count_{n}".
    void SendCollectItemEvent(int foundItemCount);
    // "use_glass".
    void SendUseLensEvent();
    // "miss_glass".
    void SendMissLensEvent();
    // "present_glass".
    void SendPresentLensEvent();
    // "watch_popup".
    void SendWatchAdPopupEvent();
    // "claim_popup".
    void SendClaimAdPopupEvent();
    // The revenue stream's listener: the SDK takes revenue by itself, so nothing is sent.
    void SendAdRevenuePaidEvent(const Sdk::AdInfo& adInfo);
    // An attribution custom event `name`.
    void SendCpeEvent(const std::string& name);

    bool alreadySetup() const { return _alreadySetup; }

  private:
    bool _alreadySetup = false;
};

}  // namespace VantorLib
