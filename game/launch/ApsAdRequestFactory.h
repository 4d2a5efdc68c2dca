#pragma once
// The header-bidding slot requests of the four advertisement formats, each carrying the privacy
// string of the stored consent under the custom target "aps_privacy": "1--" while the consent
// question is open, else "1YN" (approved) or "1YY" (refused).
#include <memory>
#include <string>

#include "sdk/header_bidding/HeaderBidding.h"

namespace Zu::Kesh {

class ApsAdRequestFactory {
  public:
    static inline const std::string PrivacyKey = "aps_privacy";

    ApsAdRequestFactory() = delete;

    // An unsent banner request of `width` x `height` (320 x 50) for `slotUuid`; null when no
    // SDK registry is alive.
    static std::shared_ptr<Sdk::BidRequest> CreateBannerAdRequest(const std::string& slotUuid,
                                                                  int width, int height);
    // The same kind of request for the medium rectangle (300 x 250).
    static std::shared_ptr<Sdk::BidRequest> CreateRectangleAdRequest(const std::string& slotUuid,
                                                                     int width, int height);
    // An unsent 320 x 480 video request for `slotUuid`, whatever the screen.
    static std::shared_ptr<Sdk::BidRequest> CreateInterstitialAdRequest(
        const std::string& slotUuid);
    // The same for the rewarded advertisement.
    static std::shared_ptr<Sdk::BidRequest> CreateRewardedAdRequest(const std::string& slotUuid);

  private:
    static std::shared_ptr<Sdk::BidRequest> WithPrivacy(std::shared_ptr<Sdk::BidRequest> request);
    static std::string GetPrivacyString();
    static bool Approve();
};

}  // namespace Zu::Kesh
