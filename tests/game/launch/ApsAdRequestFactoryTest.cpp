/*
 * Checks the header bidding requests that the factory builds for four ad formats, and the privacy
 * string put in their custom targets. The fixture's Services object provides the registry the
 * factory depends on; without one it returns null. The string follows the stored consent and the
 * platform's tracking prompt, so each row sets up both before it makes its requests.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/launch/ApsAdRequestFactory.h"
#include "game/launch/ApsAvailableChecker.h"
#include "game/launch/PrivacyTrackingConsentPrefs.h"
#include "sdk/common/EventLog.h"
#include "sdk/common/Services.h"
#include "sdk/header_bidding/LocalHeaderBidding.h"
#include "support/TestWorld.h"

namespace {

using Prefs = Zu::Kesh::PrivacyTrackingConsentPrefs;
using Zu::Kesh::ApsAdRequestFactory;

class ApsAdRequestFactoryTest : public TestSupport::TestWorld {
  protected:
    // Built on the base's world, which is constructed first.
    Sdk::Services sdk{world()};
};

TEST_F(ApsAdRequestFactoryTest, FourRequestsWithTheirKindsSizesAndSlots) {
    struct Case {
        std::shared_ptr<Sdk::BidRequest> request;
        Sdk::BidRequestKind kind;
        const char* slot;
        int width;
        int height;
    };
    world().platform().screenWidth = 2000;  // videos are 320 x 480 whatever the screen
    using K = Sdk::BidRequestKind;
    // The factory calls run while this list is built, so the screen width set above is already in
    // force for the two videos.
    for (const Case& c : {
             Case{ApsAdRequestFactory::CreateBannerAdRequest("b", 320, 50), K::Banner, "b", 320,
                  50},
             Case{ApsAdRequestFactory::CreateRectangleAdRequest("m", 300, 250), K::Banner, "m", 300,
                  250},
             Case{ApsAdRequestFactory::CreateInterstitialAdRequest("i"), K::Video, "i", 320, 480},
             Case{ApsAdRequestFactory::CreateRewardedAdRequest("r"), K::Video, "r", 320, 480},
         }) {
        SCOPED_TRACE(c.slot);
        ASSERT_NE(c.request, nullptr);
        EXPECT_EQ(c.request->kind(), c.kind);
        EXPECT_EQ(c.request->slotUuid(), c.slot);
        EXPECT_EQ(c.request->width(), c.width);
        EXPECT_EQ(c.request->height(), c.height);
        // The single target is the privacy string, whose value the next test checks.
        EXPECT_EQ(c.request->customTargets().size(), 1u);
    }
    // Made, not sent.
    EXPECT_TRUE(sdk.eventLog().Find(Sdk::LocalHeaderBidding::kName, "load_ad").empty());
}

TEST_F(ApsAdRequestFactoryTest, PrivacyStringFollowsTheStoredConsentAndThePrompt) {
    struct Case {
        const char* name;
        std::optional<int> approved;  // none: not stored
        bool settled;
        bool promptRequired;
        bool promptAuthorized;
        const char* privacy;
    };
    // The last character is N for approved and Y for refused, and the dashes stay until the
    // question is settled, so a stored 1 alone still gives 1--. In the settled rows a required
    // prompt overrides the store: a stored 0 with an authorised prompt gives 1YN.
    for (const Case& c : {
             Case{"nothing stored", std::nullopt, false, false, false, "1--"},
             Case{"approved, settled", 1, true, false, false, "1YN"},
             Case{"refused, settled", 0, true, false, false, "1YY"},
             Case{"approved alone", 1, false, false, false, "1--"},
             Case{"refused alone", 0, false, false, false, "1--"},
             Case{"settled, default answer", std::nullopt, true, false, false, "1YN"},
             Case{"prompt authorised over a refusal", 0, true, true, true, "1YN"},
             Case{"prompt refused over an approval", 1, true, true, false, "1YY"},
         }) {
        SCOPED_TRACE(c.name);
        // Removes the previous row's values, so that a row with no answer reads a missing key and
        // gets the approved default.
        world().prefs().DeleteAll();
        if (c.approved) world().prefs().SetInt(Prefs::TrackingApprovedPlayerPrefsKey, *c.approved);
        if (c.settled) Prefs::ActivateConsentDialogShown();
        world().platform().trackingPromptRequired = c.promptRequired;
        world().platform().trackingAuthorized = c.promptAuthorized;
        for (const auto& r : {ApsAdRequestFactory::CreateBannerAdRequest("b", 320, 50),
                              ApsAdRequestFactory::CreateRewardedAdRequest("r")})
            EXPECT_EQ(r->customTargets().at("aps_privacy"), c.privacy);
        // In these rows availability depends on the settled mark alone; neither the answer nor the
        // prompt changes it.
        EXPECT_EQ(Zu::Kesh::ApsAvailableChecker::Available(), !c.settled);
    }
}

// A plain TEST without the fixture, so no Services object exists when the factory is called.
TEST(ApsAdRequestFactoryNoSdk, GivesNoneWithoutARegistry) {
    EXPECT_EQ(ApsAdRequestFactory::CreateInterstitialAdRequest("i"), nullptr);
}

}  // namespace
