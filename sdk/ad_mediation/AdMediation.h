#pragma once
// The ad-mediation SDK as the game sees it. The SDK start and the consent switches come first;
// the advertisement formats (banner, medium rectangle, interstitial, rewarded) are declared in
// their own section below, added by the advertisement code.
#include <functional>
#include <string>
#include <vector>

#include "engine/reactive/Subject.h"

namespace Sdk {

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

    // Delivers the SDK's own callbacks that have come due; the host calls it once a frame.
    virtual void Update() {}
};

}  // namespace Sdk
