#pragma once
// The ad-mediation SDK as the game sees it. The SDK start and the consent switches come first;
// the advertisement formats (banner, medium rectangle, interstitial, rewarded) are declared in
// their own section below, added by the advertisement code.
#include <functional>
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/reactive/Subject.h"

namespace Sdk {

// --- advertisement formats ---

enum class AdFormat { Banner = 0, MRec = 1, Interstitial = 2, Rewarded = 3 };
// What a format reports. Banner and medium rectangle: Loaded, LoadFailed, Clicked, Expanded,
// Collapsed, RevenuePaid. Interstitial: Loaded, LoadFailed, Displayed, DisplayFailed, Hidden,
// Clicked, RevenuePaid. Rewarded: the interstitial's and RewardReceived.
enum class AdEvent {
    Loaded,
    LoadFailed,
    Clicked,
    Displayed,
    DisplayFailed,
    Hidden,
    Expanded,
    Collapsed,
    RewardReceived,
    RevenuePaid
};
enum class AdViewPosition { BottomCenter };
// The SDK's own error codes.
enum class AdErrorCode : int {
    NoFill = 1,
    NetworkError = 2,
    NetworkTimeout = 3,
    NotReady = 4,
    AlreadyShowing = 5,
    DisplayFailed = 6
};
// The name of `code` in AdErrorCode ("NoFill"), or its number ("-7") when it has none.
std::string AdErrorCodeName(int code);
// "banner", "mrec", "interstitial", "rewarded".
const char* ToString(AdFormat format);
// "loaded", "load_failed", ...
const char* ToString(AdEvent event);

// The SDK's record of one advertisement.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;  // ToString of its format
    std::string networkName;
    std::string placement;  // the show call's placement name; the game gives none
    double revenue = 0.0;   // of this impression, in dollars
};
struct AdError {
    int code = 0;  // an AdErrorCode, or another number
    std::string message;
};
struct AdReward {
    std::string label;
    int amount = 0;
};
using AdInfoHandler = std::function<void(const std::string& adUnitId, const AdInfo& adInfo)>;
using AdErrorHandler = std::function<void(const std::string& adUnitId, const AdError& error)>;
using AdDisplayFailedHandler =
    std::function<void(const std::string& adUnitId, const AdError& error, const AdInfo& adInfo)>;
using AdRewardHandler =
    std::function<void(const std::string& adUnitId, const AdReward& reward, const AdInfo& adInfo)>;

class AdMediation {
  public:
    virtual ~AdMediation() = default;

    // --- start-up and consent ---

    // The SDK key of the application; set before InitializeSdk.
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    // Starts the SDK; `adUnitIds` may be empty. The initialised event follows later, from
    // Update(), never from within this call; a call after initialisation reports it again.
    virtual void InitializeSdk(const std::vector<std::string>& adUnitIds = {}) = 0;
    // Whether the SDK has reported its initialisation.
    virtual bool IsInitialized() const = 0;
    // Listens to the initialised event; disposing the subscription stops listening.
    [[nodiscard]] virtual Engine::Subscription SubscribeSdkInitialized(
        std::function<void()> listener) = 0;
    // The user's "do not sell my data" choice (true: do not sell).
    virtual void SetDoNotSell(bool doNotSell) = 0;
    // Whether the user consented to personalised advertising.
    virtual void SetHasUserConsent(bool hasUserConsent) = 0;

    // --- advertisement formats ---

    // Every handler is called from Update(), never from within the call that caused it, and is
    // kept for the rest of the run: the lists are global to the application.

    // Adds `handler` to `format`'s list of `event`, one of the events that carry only the
    // ad-information record.
    virtual void AddInfoHandler(AdFormat format, AdEvent event, AdInfoHandler handler) = 0;
    // Adds a handler of `format`'s failed loads.
    virtual void AddLoadFailedHandler(AdFormat format, AdErrorHandler handler) = 0;
    // Adds a handler of failed displays (interstitial and rewarded).
    virtual void AddDisplayFailedHandler(AdFormat format, AdDisplayFailedHandler handler) = 0;
    // Adds a handler of rewards granted by the rewarded advertisement.
    virtual void AddRewardHandler(AdRewardHandler handler) = 0;
    // Hands `value` under `key` to the networks of `adUnitId`; set before creating or loading.
    virtual void SetLocalExtraParameter(AdFormat format, const std::string& adUnitId,
                                        const std::string& key,
                                        const nlohmann::ordered_json& value) = 0;
    // Creates the banner or medium-rectangle view of `adUnitId`, hidden; it loads by itself.
    virtual void CreateAdView(AdFormat format, const std::string& adUnitId,
                              AdViewPosition position) = 0;
    // The banner's background colour (rgba, 0 to 1).
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, const glm::vec4& rgba) = 0;
    virtual void ShowAdView(AdFormat format, const std::string& adUnitId) = 0;
    virtual void HideAdView(AdFormat format, const std::string& adUnitId) = 0;
    // Loads the interstitial or rewarded advertisement of `adUnitId`.
    virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
    // Whether a loaded advertisement of `adUnitId` waits to be shown.
    virtual bool IsReady(AdFormat format, const std::string& adUnitId) const = 0;
    // Shows it full screen; without one ready the display fails (NotReady).
    virtual void Show(AdFormat format, const std::string& adUnitId) = 0;

    // Delivers the SDK's own callbacks that have come due; the host calls it once a frame.
    virtual void Update() {}
};

}  // namespace Sdk
