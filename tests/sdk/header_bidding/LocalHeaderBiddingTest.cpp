#include <gtest/gtest.h>

#include <optional>

#include "sdk/StandInHarness.h"
#include "sdk/header_bidding/LocalHeaderBidding.h"

namespace {

using Json = nlohmann::ordered_json;

using Harness = StandInHarness<Sdk::LocalHeaderBidding, Sdk::HeaderBiddingScript>;

// What a request's handlers heard.
struct Answers {
    // Both handlers hold this, so an Answers object must stay in place and alive for as long as
    // its request can still answer.
    explicit Answers(Sdk::BidRequest& r) {
        r.AddSuccessHandler([this](const Sdk::BidResponse& b) { success.push_back(b); });
        r.AddFailureHandler([this](const Sdk::BidError& e) { failure.push_back(e); });
    }
    std::vector<Sdk::BidResponse> success;
    std::vector<Sdk::BidError> failure;
};

TEST(SdkHeaderBidding, RequestsKeepKindSlotSizeAndTargetsForATest) {
    Harness h;
    auto banner = h.sdk.CreateBannerRequest("slot-b", 320, 50);
    auto video = h.sdk.CreateVideoRequest("slot-v", 320, 480);
    banner->PutCustomTarget("k", "1");
    banner->PutCustomTarget("k", "2");  // replaces
    ASSERT_EQ(h.sdk.requests().size(), 2u);
    // The list follows creation order: the banner is at 0 and the video at 1.
    const auto& first = *h.sdk.requests()[0];
    EXPECT_EQ(first.kind(), Sdk::BidRequestKind::Banner);
    EXPECT_EQ(first.slotUuid(), "slot-b");
    EXPECT_EQ(first.width(), 320);
    EXPECT_EQ(first.height(), 50);
    EXPECT_EQ(first.customTargets(), (std::map<std::string, std::string>{{"k", "2"}}));
    EXPECT_EQ(h.sdk.requests()[1]->kind(), Sdk::BidRequestKind::Video);
    EXPECT_TRUE(video->customTargets().empty());
}

TEST(SdkHeaderBidding, AnswersFollowTheScriptPerSlot) {
    struct Case {
        const char* slot;
        size_t success;
        size_t failure;
    };
    Sdk::HeaderBiddingScript script;
    script.bySlot["fails"] = {.success = false, .delay = 1.0, .errorCode = 3};
    // No answer time means neither handler runs. The slot "plain" has no entry here and gets the
    // script's default, a success.
    script.bySlot["never"] = {.delay = std::nullopt};
    for (const Case& c : {Case{"plain", 1, 0}, Case{"fails", 0, 1}, Case{"never", 0, 0}}) {
        SCOPED_TRACE(c.slot);
        Harness h(script);
        auto r = h.sdk.CreateBannerRequest(c.slot, 320, 50);
        Answers a(*r);
        r->LoadAd();
        EXPECT_TRUE(a.success.empty() && a.failure.empty());  // never within LoadAd
        // Five seconds pass the 1.0 scripted for "fails", so silence from "never" is not just an
        // answer still on its way.
        h.Step(5);
        EXPECT_EQ(a.success.size(), c.success);
        // Stops the test on a wrong count, before the element at 0 is read.
        ASSERT_EQ(a.failure.size(), c.failure);
        if (c.failure) {
            EXPECT_EQ(a.failure[0].code, 3);
        }
        if (c.success) {
            EXPECT_EQ(a.success[0].platformObject["slot_uuid"], c.slot);
        }
    }
}

TEST(SdkHeaderBidding, UnloadedOrDestroyedRequestsNeverAnswer) {
    Harness h;
    auto idle = h.sdk.CreateBannerRequest("a", 320, 50);
    auto stopped = h.sdk.CreateBannerRequest("b", 320, 50);
    Answers idleAnswers(*idle), stoppedAnswers(*stopped);
    stopped->LoadAd();
    stopped->DestroyFetchManager();
    h.Step(1);
    // Loading again after DestroyFetchManager must not revive the request, so a second step
    // follows to let a wrong answer show up.
    stopped->LoadAd();
    h.Step(1);
    EXPECT_TRUE(idleAnswers.success.empty());
    EXPECT_TRUE(stoppedAnswers.success.empty());
}

TEST(SdkHeaderBidding, AppIdIsMaskedAndARequestOutlivingTheSdkIsHarmless) {
    std::shared_ptr<Sdk::BidRequest> kept;
    {
        Harness h;
        h.sdk.Initialize("app-123");
        EXPECT_TRUE(h.sdk.initialized());
        EXPECT_EQ(h.log.Find(Sdk::LocalHeaderBidding::kName, "initialize").at(0)["app_id"], "***");
        kept = h.sdk.CreateVideoRequest("v", 320, 480);
    }
    kept->PutCustomTarget("k", "v");
    kept->LoadAd();
    EXPECT_EQ(kept->customTargets().at("k"), "v");
}

}  // namespace
