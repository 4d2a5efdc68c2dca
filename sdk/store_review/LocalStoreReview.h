#pragma once
// The store's review service played locally: every call goes to the event log, and a test
// scripts how long a request and a launch take and how the request ends. Outcomes are delivered by
// Update(), on the game-time clock given here.
#include <memory>
#include <vector>

#include "sdk/common/Clock.h"
#include "sdk/common/EventLog.h"
#include "sdk/store_review/StoreReview.h"

namespace Sdk {

struct StoreReviewScript {
    double requestDelay = 0.5;  // game seconds until a request is done
    ReviewErrorCode requestError = ReviewErrorCode::NoError;
    double launchDelay = 1.0;  // game seconds until a launched flow is done
};

class LocalStoreReview : public StoreReview {
  public:
    static constexpr const char* kName = "store_review";

    // Records to `log`, which must outlive this; `gameTime` gives engine game seconds.
    LocalStoreReview(EventLog& log, Clock gameTime, StoreReviewScript script = {});

    ReviewOperationPtr RequestReviewFlow() override;
    ReviewOperationPtr LaunchReviewFlow(const ReviewInfo& info) override;
    void Update() override;

    // Operations not yet done.
    size_t pendingCount() const { return pending_.size(); }

  private:
    struct Pending {
        std::shared_ptr<ReviewOperation> op;
        double at = 0;
        bool request = false;
    };

    EventLog& log_;
    Clock gameTime_;
    StoreReviewScript script_;
    std::vector<Pending> pending_;
    int nextToken_ = 1;
};

}  // namespace Sdk
