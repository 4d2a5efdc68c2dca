#pragma once
// The header-bidding SDK as the game sees it: a bid request per slot, made here, given custom
// targets and handlers by the game, then loaded; its answer comes later, from Update().
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Sdk {

// What a slot bids for: a display banner of a size, or a full-screen video.
enum class BidRequestKind { Banner, Video };

// The ad-mediation platform the bids are passed on to.
enum class MediationNetwork { AdMediation };

// What a bid answers, handed to the ad-mediation SDK unchanged: sdk/header_bidding/BidResult.h.
struct BidResponse;
struct BidError;

class BidRequest {
  public:
    virtual ~BidRequest() = default;

    virtual BidRequestKind kind() const = 0;
    virtual const std::string& slotUuid() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;

    // Sets a custom target sent with the bid, replacing an earlier value of `key`.
    virtual void PutCustomTarget(const std::string& key, const std::string& value) = 0;
    // The custom targets set so far, by key.
    virtual const std::map<std::string, std::string>& customTargets() const = 0;

    // Adds a handler for a winning bid (called from Update, never from within LoadAd).
    virtual void AddSuccessHandler(std::function<void(const BidResponse&)> handler) = 0;
    // Adds a handler for a failed bid.
    virtual void AddFailureHandler(std::function<void(const BidError&)> handler) = 0;
    // Sends the request.
    virtual void LoadAd() = 0;
    // Stops the request's fetching: no answer is delivered after this.
    virtual void DestroyFetchManager() = 0;
};

class HeaderBidding {
  public:
    virtual ~HeaderBidding() = default;

    // Starts the SDK for the application `appId`.
    virtual void Initialize(const std::string& appId) = 0;
    // Tells the SDK which mediation platform its bids go to.
    virtual void SetMediationNetworkInfo(MediationNetwork network) = 0;
    // A new, unsent banner request of `width` x `height` (e.g. 320 x 50) for `slotUuid`.
    virtual std::shared_ptr<BidRequest> CreateBannerRequest(const std::string& slotUuid, int width,
                                                            int height) = 0;
    // A new, unsent video request of `width` x `height` for `slotUuid`.
    virtual std::shared_ptr<BidRequest> CreateVideoRequest(const std::string& slotUuid, int width,
                                                           int height) = 0;

    // Delivers the SDK's own callbacks that have come due; the host calls it once a frame.
    virtual void Update() {}
};

}  // namespace Sdk
