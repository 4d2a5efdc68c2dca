#pragma once
// Builds the game's analytics event texts and sends them to the product-analytics SDK.
#include <string>
#include <vector>

#include "game/analytics/AnalyticsManager.h"
#include "sdk/product_analytics/ProductAnalytics.h"

namespace VantorLib::Helper {

class GameAnalyticsHelper {
  public:
    // Lets the SDK take impression-level ad revenue from the ad-mediation SDK by itself.
    static void Initialize();
    // ABTestName sets dimension 01, UserInfo 02, anything else 03.
    static void AddCustomDimension(const std::string& key,
                                   AnalyticsManager::kCustomDimensionType dimensionType);

    // "game_start:stage_no_{n}".
    static void GameStart(int stageNo);
    // Progression start "stage_{n}", then "level_start:stage_no_{n}".
    static void LevelStart(int stageNo);
    // Progression complete "stage_{n}", then "level_complete:stage_no_{n}".
    static void ClearGame(int stageNo);
    // Progression fail "stage_{n}".
    static void FailGame(int stageNo);
    // "watch_interstitial".
    static void SendWatchInterstitial();
    // "test_name:{testName}".
    static void SendTestName(const std::string& testName);
    // "dl_version:{version}".
    static void SendDlVersion(const std::string& version);
    // "watch_reward:{place}".
    static void SendWatchReward(const std::string& place);

    // The parts joined by ":" (no colon before the first non-empty text), as one design event.
    static void SendDesignEvent(const std::vector<std::string>& values);
    // The same, carrying `eventValue`.
    static void SendDesignEvent(const std::vector<std::string>& events, float eventValue);
    // The join that SendDesignEvent sends.
    static std::string JoinDesignEvent(const std::vector<std::string>& values);
    // A progression event with the id "stage_{stageNo}".
    static void SendProgressionEvent(Sdk::ProgressionStatus status, int stageNo);
    // A Google Play purchase ("NonConsumable" item in a "ShopCart").
    static void SendBusinessEvent(const std::string& productId, const std::string& currencyCode,
                                  int amount, const std::string& receipt,
                                  const std::string& signature);

    // The five advertisement events, one each.
    static void SendClickBanner(const std::string& networkName, const std::string& placement);
    static void SendShowInterstitial(const std::string& networkName, const std::string& placement);
    static void SendClickInterstitial(const std::string& networkName, const std::string& placement);
    static void SendShowRewarded(const std::string& networkName, const std::string& placement);
    static void SendEarnRewarded(const std::string& networkName, const std::string& placement);
    // One advertisement event.
    static void SendAdEvent(Sdk::AdAction action, Sdk::AdType type, const std::string& networkName,
                            const std::string& placement);
};

}  // namespace VantorLib::Helper
