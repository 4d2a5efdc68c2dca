#pragma once
// The store's in-app review service as the game sees it: ask for a review flow, then launch it
// with what the request returned. Both answer later, from Update(), never within the call.
#include <memory>
#include <optional>
#include <string>

namespace Sdk {

enum class ReviewErrorCode { NoError = 0, ServiceUnavailable = 1, RequestFailed = 2 };

// What a granted request hands to the launch.
struct ReviewInfo {
    int token = 0;
};

// One request or launch; the game polls it.
struct ReviewOperation {
    bool isDone = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    std::optional<ReviewInfo> result;  // set on a request that ended without an error
};
using ReviewOperationPtr = std::shared_ptr<const ReviewOperation>;

class StoreReview {
  public:
    virtual ~StoreReview() = default;

    // Asks the store whether a review flow may show.
    virtual ReviewOperationPtr RequestReviewFlow() = 0;
    // Shows the review flow of `info`; its end says nothing of what the player did.
    virtual ReviewOperationPtr LaunchReviewFlow(const ReviewInfo& info) = 0;

    // Delivers the service's outcomes that have come due; the host calls it once a frame.
    virtual void Update() {}
};

}  // namespace Sdk
