/*
 * Follows a store review from request to launch, using operation objects that are polled for
 * isDone. Both steps finish only in Update, once the clock reaches their scripted time, and the
 * launch needs the result of a granted request. The second test drives the same object through the
 * Services registry.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "sdk/common/Services.h"
#include "sdk/store_review/LocalStoreReview.h"

namespace {

using Sdk::ReviewErrorCode;

struct Clock {
    double now = 0;
    // The returned function reads now through this, so the Clock must outlive whatever holds it.
    Sdk::Clock fn() {
        return [this] { return now; };
    }
};

TEST(LocalStoreReviewTest, RequestAndLaunchAnswerOnlyFromUpdateOnTheGameClock) {
    struct Case {
        const char* name;
        ReviewErrorCode error;
        bool granted;
    };
    for (const Case c : {Case{"granted", ReviewErrorCode::NoError, true},
                         Case{"refused", ReviewErrorCode::ServiceUnavailable, false}}) {
        SCOPED_TRACE(c.name);
        Clock clock;
        Sdk::EventLog log("", clock.fn());
        Sdk::LocalStoreReview review(log, clock.fn(), {0.5, c.error, 1.0});
        auto request = review.RequestReviewFlow();
        review.Update();
        EXPECT_FALSE(request->isDone);  // never within the call, nor before its time
        // The request is due at exactly 0.5, and reaching that time is enough.
        clock.now = 0.5;
        review.Update();
        ASSERT_TRUE(request->isDone);
        EXPECT_EQ(request->error, c.error);
        EXPECT_EQ(request->result.has_value(), c.granted);
        // A refused request has no result, so there is nothing to launch with.
        if (!c.granted) continue;
        auto launch = review.LaunchReviewFlow(*request->result);
        // The launch began at 0.5 and takes 1.0, so it is due at 1.5; 1.4 is still too early.
        clock.now = 1.4;
        review.Update();
        EXPECT_FALSE(launch->isDone);
        clock.now = 1.5;
        review.Update();
        EXPECT_TRUE(launch->isDone);
        EXPECT_EQ(review.pendingCount(), 0u);
        EXPECT_EQ(log.Find("store_review", "request_review_flow").size(), 1u);
        EXPECT_EQ(log.Find("store_review", "launch_review_flow").size(), 1u);
    }
}

TEST(LocalStoreReviewTest, TheRegistryPumpsTheStandIn) {
    double now = 0;
    Sdk::Services sdk(
        "", [&] { return now; }, [&] { return now; });
    auto op = sdk.storeReview().RequestReviewFlow();
    now = 10;
    // The review object's own Update is not called here, so a finished operation shows that the
    // registry passes its update on.
    sdk.Update();
    EXPECT_TRUE(op->isDone);
}

}  // namespace
