/*
 * Each call logs itself, queues an operation with the game time it falls due, and returns that
 * operation unfinished. Update takes the due ones off the queue and fills in the same shared
 * objects, which is how a polling caller sees the outcome. Only requests get an error or a token.
 */
#include "sdk/store_review/LocalStoreReview.h"

#include <nlohmann/json.hpp>

namespace Sdk {

LocalStoreReview::LocalStoreReview(EventLog& log, Clock gameTime, StoreReviewScript script)
    : log_(log), gameTime_(std::move(gameTime)), script_(script) {}

ReviewOperationPtr LocalStoreReview::RequestReviewFlow() {
    log_.Record(kName, "request_review_flow");
    auto op = std::make_shared<ReviewOperation>();
    pending_.push_back({op, gameTime_() + script_.requestDelay, true});
    return op;
}

ReviewOperationPtr LocalStoreReview::LaunchReviewFlow(const ReviewInfo& info) {
    log_.Record(kName, "launch_review_flow", {{"token", info.token}});
    auto op = std::make_shared<ReviewOperation>();
    pending_.push_back({op, gameTime_() + script_.launchDelay, false});
    return op;
}

void LocalStoreReview::Update() {
    if (pending_.empty()) return;
    const double now = gameTime_();
    // Frame steps of 0.1 s must add up to the delays they were asked for.
    constexpr double kEpsilon = 1e-6;
    std::vector<Pending> due;
    std::erase_if(pending_, [&](const Pending& p) {
        // Ten steps of 0.1 add up to 0.9999999999999999, which must still meet a delay of 1.0.
        if (now + kEpsilon < p.at) return false;
        due.push_back(p);
        return true;
    });
    for (Pending& p : due) {
        if (p.request) {
            p.op->error = script_.requestError;
            // A failed request uses up no token number.
            if (p.op->error == ReviewErrorCode::NoError) p.op->result = ReviewInfo{nextToken_++};
        }
        p.op->isDone = true;
    }
}

}  // namespace Sdk
