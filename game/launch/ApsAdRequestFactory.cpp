/*
 * Builds bid requests through the current SDK registry and stamps them with the privacy string
 * before handing them out. The four public methods come down to two SDK calls, banner and video,
 * whose results both pass through WithPrivacy. The string is worked out anew for each request, so
 * a changed answer shows in the next request but is not written into one already built.
 */
#include "game/launch/ApsAdRequestFactory.h"

#include "game/launch/AttRequiredChecker.h"
#include "game/launch/AttStatusChecker.h"
#include "game/launch/PrivacyTrackingConsentPrefs.h"
#include "sdk/common/Services.h"

namespace Zu::Kesh {
namespace {

constexpr int kVideoWidth = 320;
constexpr int kVideoHeight = 480;

// Asks Current and tests it, unlike SdkServices, which throws without a registry; the create
// methods pass the null on.
Sdk::HeaderBidding* HeaderBiddingSdk() {
    Sdk::Services* services = Sdk::Services::Current();
    return services ? &services->headerBidding() : nullptr;
}

}  // namespace

std::shared_ptr<Sdk::BidRequest> ApsAdRequestFactory::CreateBannerAdRequest(
    const std::string& slotUuid, int width, int height) {
    Sdk::HeaderBidding* sdk = HeaderBiddingSdk();
    return sdk ? WithPrivacy(sdk->CreateBannerRequest(slotUuid, width, height)) : nullptr;
}

std::shared_ptr<Sdk::BidRequest> ApsAdRequestFactory::CreateRectangleAdRequest(
    const std::string& slotUuid, int width, int height) {
    return CreateBannerAdRequest(slotUuid, width, height);
}

std::shared_ptr<Sdk::BidRequest> ApsAdRequestFactory::CreateInterstitialAdRequest(
    const std::string& slotUuid) {
    Sdk::HeaderBidding* sdk = HeaderBiddingSdk();
    return sdk ? WithPrivacy(sdk->CreateVideoRequest(slotUuid, kVideoWidth, kVideoHeight))
               : nullptr;
}

std::shared_ptr<Sdk::BidRequest> ApsAdRequestFactory::CreateRewardedAdRequest(
    const std::string& slotUuid) {
    return CreateInterstitialAdRequest(slotUuid);
}

std::shared_ptr<Sdk::BidRequest> ApsAdRequestFactory::WithPrivacy(
    std::shared_ptr<Sdk::BidRequest> request) {
    if (request) request->PutCustomTarget(PrivacyKey, GetPrivacyString());
    return request;
}

std::string ApsAdRequestFactory::GetPrivacyString() {
    // Tested first, so "1--" wins while the question is open, even if the platform has already
    // authorised tracking.
    if (!PrivacyTrackingConsentPrefs::ConsentDialogShown()) return "1--";
    return Approve() ? "1YN" : "1YY";
}

// Where the platform requires its prompt, its authorisation alone decides and the stored answer is
// not read: a stored approval with the prompt denied gives false, and so "1YY".
bool ApsAdRequestFactory::Approve() {
    if (ATT::AttRequiredChecker::AttRequired()) return ATT::AttStatusChecker::AttApproved();
    return PrivacyTrackingConsentPrefs::TrackingApproved();
}

}  // namespace Zu::Kesh
