/*
 * Builds colon-separated event texts and progression ids from stage numbers and names, and passes
 * them with purchases and advertisement events to the product-analytics SDK. The game-level
 * methods go through SendDesignEvent and SendProgressionEvent, and the five advertisement methods
 * through SendAdEvent, so the SDK is reached in few places. Each of those looks the SDK up again
 * through Analytics and does nothing when it gets null. The class holds no state, and an event
 * dropped this way is not queued.
 */
#include "game/analytics/GameAnalyticsHelper.h"

#include "sdk/common/Services.h"

namespace VantorLib::Helper {

namespace {
// Without a registry (a tool run without SDKs) events go nowhere.
Sdk::ProductAnalytics* Analytics() {
    Sdk::Services* services = Sdk::Services::Current();
    return services ? &services->productAnalytics() : nullptr;
}

// Used in design events only: stage 7 gives "stage_no_7" here, while the progression id of the
// same stage is "stage_7". Reports that match the two must allow for the different prefixes.
std::string StageNo(int stageNo) { return "stage_no_" + std::to_string(stageNo); }
}  // namespace

// If the registry does not exist yet, the subscription is skipped and nothing here tries again
// later, so the call has to come after the services are up.
void GameAnalyticsHelper::Initialize() {
    if (auto* sdk = Analytics()) sdk->SubscribeAdImpressions();
}

void GameAnalyticsHelper::AddCustomDimension(const std::string& key,
                                             AnalyticsManager::kCustomDimensionType dimensionType) {
    auto* sdk = Analytics();
    if (!sdk) return;
    // The numbers do not follow the order of the cases: UserInfo goes to 02 and ABTestName to 01.
    // Swapping them would mix the two kinds of value in one dimension.
    switch (dimensionType) {
        case AnalyticsManager::kCustomDimensionType::UserInfo:
            sdk->SetCustomDimension(Sdk::CustomDimension::Dimension02, key);
            break;
        case AnalyticsManager::kCustomDimensionType::ABTestName:
            sdk->SetCustomDimension(Sdk::CustomDimension::Dimension01, key);
            break;
        // Also catches enum values added later, which would then share dimension 03 and replace
        // each other's text there.
        default:
            sdk->SetCustomDimension(Sdk::CustomDimension::Dimension03, key);
            break;
    }
}

void GameAnalyticsHelper::GameStart(int stageNo) {
    SendDesignEvent({"game_start", StageNo(stageNo)});
}

// One call produces two separate SDK events. For stage 7 they are a Start progression with the id
// "stage_7" and the design event "level_start:stage_no_7".
void GameAnalyticsHelper::LevelStart(int stageNo) {
    SendProgressionEvent(Sdk::ProgressionStatus::Start, stageNo);
    SendDesignEvent({"level_start", StageNo(stageNo)});
}

void GameAnalyticsHelper::ClearGame(int stageNo) {
    SendProgressionEvent(Sdk::ProgressionStatus::Complete, stageNo);
    SendDesignEvent({"level_complete", StageNo(stageNo)});
}

// Unlike start and completion, a failure has no design event beside the progression event.
void GameAnalyticsHelper::FailGame(int stageNo) {
    SendProgressionEvent(Sdk::ProgressionStatus::Fail, stageNo);
}

void GameAnalyticsHelper::SendWatchInterstitial() { SendDesignEvent({"watch_interstitial"}); }

void GameAnalyticsHelper::SendTestName(const std::string& testName) {
    SendDesignEvent({"test_name", testName});
}

void GameAnalyticsHelper::SendDlVersion(const std::string& version) {
    SendDesignEvent({"dl_version", version});
}

void GameAnalyticsHelper::SendWatchReward(const std::string& place) {
    SendDesignEvent({"watch_reward", place});
}

// Joins {"level_start", "stage_no_7"} to "level_start:stage_no_7". Parts are not escaped, so a
// colon inside a test name or place adds a further level to the event text.
std::string GameAnalyticsHelper::JoinDesignEvent(const std::vector<std::string>& values) {
    std::string text;
    for (const std::string& part : values) {
        // Tests the text so far, not the position, so leading empty parts vanish while later ones
        // keep their colon: {"", "a"} gives "a", but {"a", "", "b"} gives "a::b". An empty list
        // gives an empty text.
        if (!text.empty()) text += ":";
        text += part;
    }
    return text;
}

void GameAnalyticsHelper::SendDesignEvent(const std::vector<std::string>& values) {
    if (auto* sdk = Analytics()) sdk->AddDesignEvent(JoinDesignEvent(values));
}

void GameAnalyticsHelper::SendDesignEvent(const std::vector<std::string>& events,
                                          float eventValue) {
    if (auto* sdk = Analytics()) sdk->AddDesignEventWithValue(JoinDesignEvent(events), eventValue);
}

void GameAnalyticsHelper::SendProgressionEvent(Sdk::ProgressionStatus status, int stageNo) {
    if (auto* sdk = Analytics())
        sdk->AddProgressionEvent(status, "stage_" + std::to_string(stageNo));
}

// The amount is forwarded as the integer received, without any conversion between currency units,
// so the caller must already supply it in the unit the SDK expects.
void GameAnalyticsHelper::SendBusinessEvent(const std::string& productId,
                                            const std::string& currencyCode, int amount,
                                            const std::string& receipt,
                                            const std::string& signature) {
    auto* sdk = Analytics();
    if (!sdk) return;
    Sdk::GooglePlayBusinessEvent event;
    event.currency = currencyCode;
    event.amount = amount;
    // Item type and cart type are the same for every product id; only the item id tells products
    // apart.
    event.itemType = "NonConsumable";
    event.itemId = productId;
    event.cartType = "ShopCart";
    event.receipt = receipt;
    event.signature = signature;
    sdk->AddBusinessEvent(event);
}

void GameAnalyticsHelper::SendAdEvent(Sdk::AdAction action, Sdk::AdType type,
                                      const std::string& networkName,
                                      const std::string& placement) {
    if (auto* sdk = Analytics()) sdk->AddAdEvent(action, type, networkName, placement);
}

void GameAnalyticsHelper::SendClickBanner(const std::string& networkName,
                                          const std::string& placement) {
    SendAdEvent(Sdk::AdAction::Clicked, Sdk::AdType::Banner, networkName, placement);
}

void GameAnalyticsHelper::SendShowInterstitial(const std::string& networkName,
                                               const std::string& placement) {
    SendAdEvent(Sdk::AdAction::Show, Sdk::AdType::Interstitial, networkName, placement);
}

void GameAnalyticsHelper::SendClickInterstitial(const std::string& networkName,
                                                const std::string& placement) {
    SendAdEvent(Sdk::AdAction::Clicked, Sdk::AdType::Interstitial, networkName, placement);
}

void GameAnalyticsHelper::SendShowRewarded(const std::string& networkName,
                                           const std::string& placement) {
    SendAdEvent(Sdk::AdAction::Show, Sdk::AdType::RewardedVideo, networkName, placement);
}

// Reports the granted reward, not the showing, so one rewarded advertisement can lead to both this
// event and the one from SendShowRewarded.
void GameAnalyticsHelper::SendEarnRewarded(const std::string& networkName,
                                           const std::string& placement) {
    SendAdEvent(Sdk::AdAction::RewardReceived, Sdk::AdType::RewardedVideo, networkName, placement);
}

}  // namespace VantorLib::Helper
