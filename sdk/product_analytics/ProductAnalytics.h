#pragma once
// The product-analytics SDK as the game sees it: events, custom dimensions, remote configs.
#include <functional>
#include <string>

#include "engine/reactive/Subject.h"

namespace Sdk {

enum class ProgressionStatus { Start, Complete, Fail };
enum class AdAction { Clicked, Show, RewardReceived };
enum class AdType { Banner, Interstitial, RewardedVideo };
enum class CustomDimension { Dimension01 = 1, Dimension02 = 2, Dimension03 = 3 };

// A purchase on the Google Play store, as the SDK's business event takes it.
struct GooglePlayBusinessEvent {
    std::string currency;
    int amount = 0;
    std::string itemType;
    std::string itemId;
    std::string cartType;
    std::string receipt;
    std::string signature;
};

class ProductAnalytics {
  public:
    virtual ~ProductAnalytics() = default;

    // Starts the SDK; `onInitialized` (may be empty) runs once initialisation has completed, at
    // once when it already has. A second call starts nothing new.
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    // Whether initialisation has completed.
    virtual bool IsInitialized() const = 0;
    // Switches the sending of events on (consent given) or off.
    virtual void SetEnabledEventSubmission(bool enabled) = 0;
    // Lets the SDK take impression-level ad revenue from the ad-mediation SDK by itself.
    virtual void SubscribeAdImpressions() = 0;

    // One design event, e.g. "game_start:stage_no_3".
    virtual void AddDesignEvent(const std::string& eventId) = 0;
    // One design event carrying a number.
    virtual void AddDesignEventWithValue(const std::string& eventId, double value) = 0;
    // One progression event, e.g. (Start, "stage_1").
    virtual void AddProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;
    // One ad event; `placement` is where the ad showed (the game passes the ad unit identifier).
    virtual void AddAdEvent(AdAction action, AdType type, const std::string& network,
                            const std::string& placement) = 0;
    // One purchase.
    virtual void AddBusinessEvent(const GooglePlayBusinessEvent& event) = 0;
    // Sets one of the three custom dimensions that later events carry.
    virtual void SetCustomDimension(CustomDimension dimension, const std::string& value) = 0;

    // Whether the remote configs have arrived from the SDK's server.
    virtual bool IsRemoteConfigsReady() const = 0;
    // The remote config of `key` as text; `defaultValue` when there is none (or none yet).
    virtual std::string GetRemoteConfigsValueAsString(const std::string& key,
                                                      const std::string& defaultValue) = 0;
    // Listens to the remote-configs-updated event; disposing the subscription stops listening.
    [[nodiscard]] virtual Engine::Subscription SubscribeRemoteConfigsUpdated(
        std::function<void()> listener) = 0;
    // Raises the remote-configs-updated event to every listener (the SDK also raises it itself
    // when the configs arrive).
    virtual void RaiseRemoteConfigsUpdated() = 0;

    // Delivers the SDK's own callbacks that have come due; the host calls it once a frame.
    virtual void Update() {}
};

}  // namespace Sdk
