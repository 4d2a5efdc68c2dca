#pragma once
// The advertisement streams that analytics listens to, so it never needs the ad manager itself.
// All are hot streams: a subscriber sees only what is published after it subscribed.
#include "engine/reactive/Subject.h"
#include "game/analytics/AdAnalyticsEventArg.h"

namespace Sdk {
struct AdInfo;  // the ad-mediation SDK's record of a shown advertisement
}

namespace VantorLib {

class IAdAnalyticsEvent {
  public:
    virtual ~IAdAnalyticsEvent() = default;

    // The banner or the medium rectangle was clicked.
    virtual Engine::Observable<AdAnalyticsEventArg> ObservableOnClickBanner() const = 0;
    // An interstitial has been displayed.
    virtual Engine::Observable<AdAnalyticsEventArg> ObservableOnShowInterstitial() const = 0;
    // An interstitial was clicked.
    virtual Engine::Observable<AdAnalyticsEventArg> ObservableOnClickInterstitial() const = 0;
    // A rewarded advertisement has closed.
    virtual Engine::Observable<AdAnalyticsEventArg> ObservableOnShowRewarded() const = 0;
    // The reward of a rewarded advertisement was granted.
    virtual Engine::Observable<AdAnalyticsEventArg> ObservableOnEarnRewarded() const = 0;
    // The ad-mediation SDK reported revenue; its record is passed on unchanged.
    virtual Engine::Observable<Sdk::AdInfo> ObservableOnAdRevenuePaidEvent() const = 0;
};

}  // namespace VantorLib
