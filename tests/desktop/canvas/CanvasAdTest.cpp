#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "desktop/canvas/CanvasFixture.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "sdk/ad_mediation/LocalAdMediation.h"
#include "sdk/common/Services.h"
#include "sdk/common/ServicesPump.h"

namespace {

using CanvasTesting::CanvasFixture;
using CanvasTesting::ColourNear;
using Reward = Sdk::AdFormatScript::Reward;

// The local stand-in on the portrait screen, its outcomes recorded in order.
struct CanvasAdTest : CanvasFixture {
    Sdk::Services sdk{world()};
    // This reference is obtained through `sdk`, so `sdk` must stay declared above it: members are
    // initialised in declaration order.
    Sdk::LocalAdMediation& ads = sdk.ScriptAdMediation({});
    std::vector<std::string> heard;
    // The close control's middle: the top-right corner of the screen.
    const glm::vec2 close{980, 1780};
    const glm::vec2 middle{540, 960};

    CanvasAdTest() {
        Make("events")->AddComponent<Engine::EventSystem>();
        Make("pump")->AddComponent<Sdk::ServicesPump>();
        for (Sdk::AdFormat f : {Sdk::AdFormat::Interstitial, Sdk::AdFormat::Rewarded}) {
            ads.formatScript(f).loadDelay = 0;
            ads.formatScript(f).timeOnScreen = 2;
            ads.AddInfoHandler(
                f, Sdk::AdEvent::Hidden,
                [this](const std::string&, const Sdk::AdInfo&) { heard.push_back("hidden"); });
        }
        ads.AddRewardHandler([this](const std::string&, const Sdk::AdReward&, const Sdk::AdInfo&) {
            heard.push_back("reward");
        });
        ads.ShowOnScreen(world());
    }
};

// The close control comes only after the time on screen, a press before it reaches nothing, and
// its press closes the advertisement with the outcomes in their scripted order.
TEST_F(CanvasAdTest, AFullScreenAdClosesOnThePressOfItsCloseControlAfterItsTime) {
    struct Case {
        Sdk::AdFormat format;
        Reward reward;
        std::vector<std::string> byTheTime, afterThePress;
    } cases[] = {
        {Sdk::AdFormat::Rewarded, Reward::BeforeClose, {"reward"}, {"reward", "hidden"}},
        {Sdk::AdFormat::Rewarded, Reward::AfterClose, {}, {"hidden", "reward"}},
        {Sdk::AdFormat::Interstitial, Reward::None, {}, {"hidden"}},
    };
    ASSERT_TRUE(ads.showsOnScreen());
    for (const Case& c : cases) {
        // The suffix tells the two rewarded cases apart in a failure message.
        SCOPED_TRACE(Sdk::ToString(c.format) + std::string(c.byTheTime.empty() ? "" : " first"));
        // The cases share one world and one list, so outcomes left from the case before would
        // spoil the comparison.
        heard.clear();
        ads.formatScript(c.format).reward = c.reward;
        ads.Load(c.format, "unit");
        Step(2);
        ASSERT_TRUE(ads.IsReady(c.format, "unit"));
        ads.Show(c.format, "unit");
        Step(2);
        Render("ad_showing");
        const glm::vec4 cover = Pixel(middle);
        EXPECT_THAT(cover, testing::Not(ColourNear(kBackground)));
        // The corner still has the colour of the middle, which shows that no close control is
        // drawn yet.
        EXPECT_THAT(Pixel(close), ColourNear(cover));
        // This press comes too early. Had it closed the advertisement, "hidden" would already be
        // in the list at the next comparison.
        Tap(close);
        // Together with the two frames stepped since Show, this passes the 2 seconds set as the
        // time on screen.
        StepSeconds(2.1f);
        Render(std::string("ad_close_") + Sdk::ToString(c.format));
        // With BeforeClose the list holds "reward" here and gains "hidden" after the press; with
        // AfterClose it is empty here and then receives "hidden" followed by "reward".
        EXPECT_EQ(heard, c.byTheTime);
        EXPECT_THAT(Pixel(close), testing::Not(ColourNear(cover)));
        StepSeconds(10);  // no press: it stays
        EXPECT_EQ(heard, c.byTheTime);
        Tap(close);
        Step(2);
        EXPECT_EQ(heard, c.afterThePress);
        Render();
        EXPECT_THAT(Pixel(middle), ColourNear(kBackground));
    }
}

TEST_F(CanvasAdTest, TheBannerStripShowsAtTheBottomWhileItsViewIsShown) {
    ads.CreateAdView(Sdk::AdFormat::Banner, "banner", Sdk::AdViewPosition::BottomCenter);
    ads.ShowAdView(Sdk::AdFormat::Banner, "banner");
    Step();
    Render("ad_banner");
    EXPECT_THAT(Pixel({540, 80}), testing::Not(ColourNear(kBackground)));
    // A point higher up keeps the background, so the banner is a strip and not a full cover.
    EXPECT_THAT(Pixel({540, 400}), ColourNear(kBackground));
    ads.HideAdView(Sdk::AdFormat::Banner, "banner");
    Step();
    Render();
    EXPECT_THAT(Pixel({540, 80}), ColourNear(kBackground));
}

}  // namespace
