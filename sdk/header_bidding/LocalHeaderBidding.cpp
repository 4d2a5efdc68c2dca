/*
 * Plays a header-bidding service from a script, so bids succeed, fail or stay unanswered without a
 * network. A request is created through the SDK object, which keeps a shared reference to it, and
 * LoadAd turns the slot's scripted delay into a due time on the game clock. Nothing is answered
 * inside LoadAd: Update finds the requests that are due and Deliver runs their success or failure
 * handlers. Handlers therefore have to be added before the Update that delivers the answer.
 */
#include "sdk/header_bidding/LocalHeaderBidding.h"

#include <algorithm>
#include <utility>

namespace Sdk {
namespace {

const char* Text(BidRequestKind kind) {
    return kind == BidRequestKind::Banner ? "banner" : "video";
}

}  // namespace

LocalHeaderBidding::LocalHeaderBidding(EventLog& log, Clock gameTime, HeaderBiddingScript script)
    : log_(log), gameTime_(std::move(gameTime)), script_(std::move(script)) {}

LocalHeaderBidding::~LocalHeaderBidding() {
    // Callers may still hold requests after this object is gone. With the pointer cleared, their
    // calls stop logging and LoadAd no longer looks up an outcome.
    for (auto& r : requests_) r->sdk_ = nullptr;
}

void LocalHeaderBidding::Initialize(const std::string& appId) {
    Record("initialize", {Secret("app_id", appId)});
    initialized_ = true;
}

void LocalHeaderBidding::SetMediationNetworkInfo(MediationNetwork) {
    // The argument is ignored; the log gets the same text whichever network is passed.
    Record("set_mediation_network_info", {{"network", "ad_mediation"}});
}

std::shared_ptr<BidRequest> LocalHeaderBidding::CreateBannerRequest(const std::string& slotUuid,
                                                                    int width, int height) {
    return Create(BidRequestKind::Banner, slotUuid, width, height);
}

std::shared_ptr<BidRequest> LocalHeaderBidding::CreateVideoRequest(const std::string& slotUuid,
                                                                   int width, int height) {
    return Create(BidRequestKind::Video, slotUuid, width, height);
}

std::shared_ptr<BidRequest> LocalHeaderBidding::Create(BidRequestKind kind,
                                                       const std::string& slotUuid, int width,
                                                       int height) {
    // Requests are never removed from the list, so its size gives unique ids counting from 1: with
    // two requests made, the next one is 3.
    int id = static_cast<int>(requests_.size()) + 1;
    Record("create_request", {{"request", id},
                              {"kind", Text(kind)},
                              {"slot_uuid", slotUuid},
                              {"width", width},
                              {"height", height}});
    auto request = std::make_shared<LocalBidRequest>(*this, id, kind, slotUuid, width, height);
    requests_.push_back(request);
    return request;
}

const BidOutcome& LocalHeaderBidding::OutcomeOf(const std::string& slotUuid) const {
    auto it = script_.bySlot.find(slotUuid);
    // A slot with its own entry uses that entry whole; the general outcome is not merged into it.
    // The reference points into script_, so it is good only while this object lives.
    return it != script_.bySlot.end() ? it->second : script_.outcome;
}

void LocalHeaderBidding::Update() {
    double now = gameTime_();
    // As in Deadline: frame steps of 0.1 s must add up to the moment asked for.
    constexpr double kEpsilon = 1e-6;
    // A handler may make and load a new request: walk a snapshot.
    auto snapshot = requests_;
    // A handler that loads a request later in the snapshot with zero delay gets that answer in
    // this same pass; one that reloads its own request waits for the next Update.
    for (auto& r : snapshot)
        if (r->answerAt_ && now + kEpsilon >= *r->answerAt_) r->Deliver();
}

LocalBidRequest::LocalBidRequest(LocalHeaderBidding& sdk, int id, BidRequestKind kind,
                                 std::string slotUuid, int width, int height)
    : sdk_(&sdk),
      id_(id),
      kind_(kind),
      slotUuid_(std::move(slotUuid)),
      width_(width),
      height_(height) {}

void LocalBidRequest::Record(std::string_view call, std::vector<LogArg> args) {
    if (!sdk_) return;
    // The id goes first, so log entries of different requests can be told apart; `args` is taken
    // by value to allow the insertion.
    args.insert(args.begin(), LogArg{"request", id_});
    sdk_->Record(call, args);
}

void LocalBidRequest::PutCustomTarget(const std::string& key, const std::string& value) {
    Record("put_custom_target", {{"key", key}, {"value", value}});
    targets_[key] = value;
}

void LocalBidRequest::AddSuccessHandler(std::function<void(const BidResponse&)> handler) {
    Record("add_success_handler");
    // An empty handler is logged but not kept, since calling an empty std::function throws.
    if (handler) onSuccess_.push_back(std::move(handler));
}

void LocalBidRequest::AddFailureHandler(std::function<void(const BidError&)> handler) {
    Record("add_failure_handler");
    if (handler) onFailure_.push_back(std::move(handler));
}

void LocalBidRequest::LoadAd() {
    Record("load_ad");
    // Counts attempts, including those that get no answer because the SDK is gone or the fetch
    // manager was destroyed.
    ++loads_;
    if (!sdk_ || fetchDestroyed_) return;
    const BidOutcome& outcome = sdk_->OutcomeOf(slotUuid_);
    // With game time 10 and a delay of 2.5 the answer is due at 12.5; a negative delay counts as
    // 0. Loading again before the answer replaces the due time, so one answer comes, not two.
    // Without a delay no due time is set.
    if (outcome.delay) answerAt_ = sdk_->gameTime_() + std::max(0.0, *outcome.delay);
}

void LocalBidRequest::DestroyFetchManager() {
    Record("destroy_fetch_manager");
    fetchDestroyed_ = true;
    // Drops an answer still pending; fetchDestroyed_ then keeps later LoadAd calls from setting a
    // new one.
    answerAt_.reset();
}

void LocalBidRequest::Deliver() {
    // Cleared before the handlers run, so that a handler calling LoadAd keeps the new due time it
    // sets.
    answerAt_.reset();
    if (!sdk_) return;
    const BidOutcome& outcome = sdk_->OutcomeOf(slotUuid_);
    if (outcome.success) {
        BidResponse response{{{"bid", "local"}, {"slot_uuid", slotUuid_}, {"request", id_}}};
        Record("on_success");
        // Iterates over a copy because a handler may add another one, which could reallocate the
        // vector mid-loop. The added handler first runs at the next answer.
        auto handlers = onSuccess_;
        for (auto& h : handlers) h(response);
    } else {
        BidError error{outcome.errorCode,
                       "no bid",
                       {{"code", outcome.errorCode}, {"slot_uuid", slotUuid_}, {"request", id_}}};
        Record("on_failure", {{"code", outcome.errorCode}});
        auto handlers = onFailure_;
        for (auto& h : handlers) h(error);
    }
}

}  // namespace Sdk
