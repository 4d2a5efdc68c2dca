#pragma once
// The header-bidding SDK played locally: every call goes to the event log (the application id as
// "***"), each request is kept for a test to read back, and a test scripts each slot's answer
// (success or error, after how long, or never). Answers are delivered by Update(), on game time.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/common/Clock.h"
#include "sdk/common/EventLog.h"
#include "sdk/header_bidding/BidResult.h"
#include "sdk/header_bidding/HeaderBidding.h"

namespace Sdk {

struct BidOutcome {
    bool success = true;
    // Game seconds from LoadAd to the answer: 0 at the next Update, none never.
    std::optional<double> delay = 0.0;
    int errorCode = 204;  // no bid
};

struct HeaderBiddingScript {
    BidOutcome outcome;                        // every slot not listed below
    std::map<std::string, BidOutcome> bySlot;  // by slot uuid
};

class LocalBidRequest;

class LocalHeaderBidding : public HeaderBidding {
  public:
    static constexpr const char* kName = "header_bidding";

    // Records to `log`, which must outlive this; `gameTime` gives engine game seconds.
    LocalHeaderBidding(EventLog& log, Clock gameTime, HeaderBiddingScript script = {});
    ~LocalHeaderBidding() override;

    void Initialize(const std::string& appId) override;
    void SetMediationNetworkInfo(MediationNetwork network) override;
    std::shared_ptr<BidRequest> CreateBannerRequest(const std::string& slotUuid, int width,
                                                    int height) override;
    std::shared_ptr<BidRequest> CreateVideoRequest(const std::string& slotUuid, int width,
                                                   int height) override;
    void Update() override;

    bool initialized() const { return initialized_; }
    // Every request made so far, oldest first.
    const std::vector<std::shared_ptr<LocalBidRequest>>& requests() const { return requests_; }

  private:
    friend class LocalBidRequest;
    std::shared_ptr<BidRequest> Create(BidRequestKind kind, const std::string& slotUuid, int width,
                                       int height);
    const BidOutcome& OutcomeOf(const std::string& slotUuid) const;
    void Record(std::string_view call, const std::vector<LogArg>& args = {}) {
        log_.Record(kName, call, args);
    }

    EventLog& log_;
    Clock gameTime_;
    HeaderBiddingScript script_;
    bool initialized_ = false;
    std::vector<std::shared_ptr<LocalBidRequest>> requests_;
};

class LocalBidRequest : public BidRequest {
  public:
    LocalBidRequest(LocalHeaderBidding& sdk, int id, BidRequestKind kind, std::string slotUuid,
                    int width, int height);

    BidRequestKind kind() const override { return kind_; }
    const std::string& slotUuid() const override { return slotUuid_; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    void PutCustomTarget(const std::string& key, const std::string& value) override;
    const std::map<std::string, std::string>& customTargets() const override { return targets_; }
    void AddSuccessHandler(std::function<void(const BidResponse&)> handler) override;
    void AddFailureHandler(std::function<void(const BidError&)> handler) override;
    void LoadAd() override;
    void DestroyFetchManager() override;

    int loads() const { return loads_; }
    bool fetchDestroyed() const { return fetchDestroyed_; }

  private:
    friend class LocalHeaderBidding;
    void Deliver();
    void Record(std::string_view call, std::vector<LogArg> args = {});

    LocalHeaderBidding* sdk_;  // cleared when the SDK goes
    int id_;
    BidRequestKind kind_;
    std::string slotUuid_;
    int width_;
    int height_;
    std::map<std::string, std::string> targets_;
    std::vector<std::function<void(const BidResponse&)>> onSuccess_;
    std::vector<std::function<void(const BidError&)>> onFailure_;
    std::optional<double> answerAt_;
    int loads_ = 0;
    bool fetchDestroyed_ = false;
};

}  // namespace Sdk
